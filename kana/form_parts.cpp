/*
 * Creates the frames, group boxes and buttons of a form from a parent, an object name and a
 * rectangle. The parent passed in owns and deletes each one, so the returned pointer must not be
 * deleted separately.
 */
#include "form_parts.h"

#include "window_helpers.h"

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

namespace pelomi {

QFrame *makePanel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *panel = new QFrame(parent);
    // The name goes through QLatin1String, so it has to be Latin-1 text, unlike the titles and
    // captions, which are QStrings.
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    // The rectangle is in the parent's coordinates, in pixels.
    panel->setGeometry(geometry);
    // The window itself is drawn in the caption colour; panels have the button face, which
    // everything on them inherits.
    orv::fillBackground(panel, buttonFace);
    return panel;
}

QGroupBox *makeGroupBox(QWidget *parent, const char *name, const QString &title,
                        const QRect &geometry)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    return box;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text,
                        const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

QString backButtonText() { return QStringLiteral("返 回"); }

} // namespace pelomi
