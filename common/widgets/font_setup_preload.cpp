#include "common/widgets/font_setup_preload.h"

#include <system_error>

#if ORVALLE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace orv::fonts {

FontSetupPreload::FontSetupPreload()
{
#if ORVALLE_HAVE_FONTCONFIG
    try {
        loader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: Qt loads the configuration itself when it first needs it.
    }
#endif
}

FontSetupPreload::~FontSetupPreload() { wait(); }

void FontSetupPreload::wait()
{
    if (loader_.joinable()) {
        loader_.join();
    }
}

} // namespace orv::fonts
