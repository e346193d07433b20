#pragma once

#include <QLabel>

#include <memory>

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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QTextLayout &layout() const;

    // Laid out when drawn, not on every change of text: a timer may step many words between
    // two paints.
    mutable std::unique_ptr<QTextLayout> layout_;
    mutable QString laidOutText_;
    mutable QFont laidOutFont_;
    mutable QSize laidOutSize_;
};

} // namespace tangora
