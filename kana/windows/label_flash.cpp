#include "kana/windows/label_flash.h"

#include "common/widgets/colours.h"
#include "common/widgets/controls.h"

#include <QTimer>
#include <QWidget>

namespace pelomi {

LabelFlash::LabelFlash(QObject *parent) : QObject(parent) {}

void LabelFlash::press(QWidget *label)
{
    auto found = flashes_.find(label);
    if (found != flashes_.end() && !found->label) {
        // A destroyed label whose address came back: forget its flash, whose timer must not
        // fire on the new label.
        found->restore->stop();
        found->restore->deleteLater();
        flashes_.erase(found);
        found = flashes_.end();
    }
    if (found == flashes_.end()) {
        Flash flash;
        flash.label = label;
        flash.saved = orv::fontColour(label);
        flash.restore = new QTimer(this);
        flash.restore->setSingleShot(true);
        flash.restore->setInterval(restoreDelayMs);
        connect(flash.restore, &QTimer::timeout, this, [this, label] { restore(label); });
        found = flashes_.insert(label, flash);
    } else {
        // Pressed again before its colour came back: it is still red, and the colour to
        // restore is the one saved at the first press.
        found->restore->stop();
    }
    orv::setFontColour(label, orv::colours::red);
}

void LabelFlash::release(QWidget *label)
{
    const auto found = flashes_.constFind(label);
    if (found != flashes_.constEnd()) {
        found->restore->start();
    }
}

void LabelFlash::restore(const QWidget *label)
{
    const Flash flash = flashes_.take(label);
    if (flash.label) {
        orv::setFontColour(flash.label, flash.saved);
    }
    if (flash.restore) {
        flash.restore->deleteLater();
    }
}

} // namespace pelomi
