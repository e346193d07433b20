#pragma once

#include <thread>

namespace orv::fonts {

// Loads the system's font configuration (fontconfig's files and the caches of the installed
// fonts, some 8 ms) on a thread of its own while the application object connects to the
// display, so that registering the first face finds it loaded. Make one before the
// application object and wait() for it once that object stands, before any text is measured:
// two threads loading the configuration at once would each do all the work. Where the system
// has no fontconfig (Windows, macOS) this does nothing.
class FontSetupPreload {
public:
    FontSetupPreload();
    ~FontSetupPreload();
    FontSetupPreload(const FontSetupPreload &) = delete;
    FontSetupPreload &operator=(const FontSetupPreload &) = delete;

    void wait();

private:
    std::thread loader_;
};

} // namespace orv::fonts
