#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace orv {
class SoundPlayer;
} // namespace orv

namespace pelomi {

class ClickableLabel;
class LabelFlash;
class SoundLabel;

// Makes the chart window's clickable labels and plays their clips. Every label it makes or
// is handed flashes red while pressed; a label it makes plays its clip, its hint, when clicked.
// All of them share one flash and one player.
class ClipLabels : public QObject {
    Q_OBJECT

public:
    // The player (not owned) replaces the sound card for tests; without one the labels play
    // through a player of their own on the platform's audio output, reached here, long
    // before anyone clicks.
    explicit ClipLabels(orv::SoundPlayer *player = nullptr, QObject *parent = nullptr);
    ~ClipLabels() override;

    orv::SoundPlayer &player() const { return *player_; }

    // A label showing the text that plays the clip when clicked; a screen reader reads the
    // clip's name after the text.
    SoundLabel *make(QWidget *parent, const QString &text, const QString &clip);
    // Only the flash, for a label whose click does something else.
    void flashWhilePressed(ClickableLabel *label);

private:
    std::unique_ptr<orv::SoundPlayer> ownPlayer_;
    orv::SoundPlayer *player_ = nullptr;
    LabelFlash *flash_ = nullptr;
};

} // namespace pelomi
