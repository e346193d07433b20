/*
 * Asks for a colour with a modal Qt dialog, reached through current(), which prefers an installed
 * picker and otherwise returns the one built in here.
 */
#include "vocab/windows/colour_picker.h"

#include "common/widgets/fonts.h"
#include "common/widgets/window_reach.h"

#include <QColorDialog>

namespace tangora {
namespace {

class DialogColourPicker final : public ColourPicker {
public:
    std::optional<QColor> pick(QWidget *parent, const QColor &initial) override
    {
        QColorDialog dialog(initial, parent);
        dialog.setObjectName(QStringLiteral("CLDLG"));
        dialog.setFont(orv::fonts::qtTextFont()); // its texts are Qt's, translated
        orv::keepWithItsWindow(&dialog);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return dialog.selectedColor();
    }
};

DialogColourPicker realPicker;
ColourPicker *installed = nullptr;

} // namespace

ColourPicker &ColourPicker::current() { return installed ? *installed : realPicker; }

// The pointer is kept but not owned: the picker must outlive its installation, which lasts until
// the next call.
void ColourPicker::install(ColourPicker *picker) { installed = picker; }

} // namespace tangora
