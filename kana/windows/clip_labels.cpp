/*
 * Creates labels and ties their signals to one shared flash and one player, given or owned. The
 * hint carries the clip's name from creation to the click.
 */
#include "kana/windows/clip_labels.h"

#include "kana/clips/clips.h"
#include "kana/windows/label_flash.h"
#include "kana/windows/sound_label.h"

#include "common/sound/audio_output.h"
#include "common/sound/clip_player.h"

namespace pelomi {

ClipLabels::ClipLabels(orv::SoundPlayer *player, QObject *parent)
    : QObject(parent), player_(player), flash_(new LabelFlash(this))
{
    if (!player_) {
        // Stays null when a player was given, so only a player made here is deleted with this
        // object.
        ownPlayer_ =
            orv::ClipPlayer::forClips({clipDirectory(), signalDirectory()},
                                      orv::makeAudioOutput(QStringLiteral("pelomi"), clipFormat));
        player_ = ownPlayer_.get();
    }
}

ClipLabels::~ClipLabels() = default;

SoundLabel *ClipLabels::make(QWidget *parent, const QString &text, const QString &clip)
{
    auto *label = new SoundLabel(text, parent);
    label->setHint(clip);
    label->setReading(clip.toLower());
    flashWhilePressed(label);
    // The hint is read at the click, so a later setHint changes what plays.
    connect(label, &ClickableLabel::clicked, this,
            [this](ClickableLabel *clicked) { player_->play(clicked->hint()); });
    return label;
}

void ClipLabels::flashWhilePressed(ClickableLabel *label)
{
    connect(label, &ClickableLabel::pressed, flash_, &LabelFlash::press);
    connect(label, &ClickableLabel::released, flash_, &LabelFlash::release);
}

} // namespace pelomi
