/*
 * Makes a text label as a child of the given parent, which then owns it; word wrap stays off
 * unless the caller turns it on.
 */
#include "kana/windows/form_parts.h"

#include "kana/windows/em_line_label.h"

#include "common/widgets/controls.h"

namespace pelomi {

EmLineLabel *makeTextLabel(QWidget *parent, const char *name, const QString &text,
                           const QFont &font, const QColor &colour, const QRect &geometry)
{
    auto *label = new EmLineLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    orv::setFontColour(label, colour);
    label->setGeometry(geometry);
    return label;
}

} // namespace pelomi
