#pragma once

#include <QLabel>

#include <memory>
#include <optional>

class QTextLayout;

namespace tangora {

// A word line of the browsing window: a centred, wrapped label that draws every line of its
// text whole inside itself (see word_line_layout.h). Its font stays the size the learner chose;
// a text too large for it is drawn smaller only while it is shown.
class WordLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit WordLineLabel(QWidget *parent = nullptr);
    ~WordLineLabel() override;

    // The font the current text is drawn in.
    QFont drawnFont() const;

    // The accent type of the reading the line shows, drawn over it as a mark (see
    // word_line_layout.h); none for a line without one. Set with the text.
    void setAccentType(std::optional<int> type);
    std::optional<int> accentType() const { return accentType_; }
    // Whether the mark is drawn; the text is laid out the same either way, so that it does not
    // move when the mark comes and goes.
    void setAccentShown(bool shown);
    bool accentShown() const { return accentShown_; }
    // Whether a kana text without an accent is laid out as if it had one, so that the text
    // stands at the same place whether its accent is known or not.
    void setKeepsRoomForAccent(bool keeps);
    // The mark as drawn, in the label's coordinates; empty when none is drawn.
    QList<QRect> accentMark() const;

    // Whether the "≠中" badge stands at the end of the text (see word_line_layout.h), which a
    // click shows the tooltip of.
    void setNoteBadgeShown(bool shown);
    bool noteBadgeShown() const { return noteBadgeShown_; }
    // The badge as drawn, in the label's coordinates; empty when none is drawn.
    QRect noteBadge() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const QTextLayout &layout() const;

    // Laid out when drawn, not on every change of text: a timer may step many words between
    // two paints.
    mutable std::unique_ptr<QTextLayout> layout_;
    mutable QString laidOutText_;
    mutable QFont laidOutFont_;
    mutable QSize laidOutSize_;
    mutable std::optional<int> laidOutAccent_;
    mutable bool laidOutBadge_ = false;
    std::optional<int> accentType_;
    bool accentShown_ = true;
    bool keepsRoomForAccent_ = false;
    bool noteBadgeShown_ = false;
};

} // namespace tangora
