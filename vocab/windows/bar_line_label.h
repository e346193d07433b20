#pragma once

#include <QLabel>

namespace tangora {

// The mini bar's line: its text on one line from the left, centred in height and cut at the
// label's right edge, as a plain label draws it, but with the meaning drawn in a face of its
// own, so that the Japanese parts keep their Japanese glyph forms and the Chinese meaning its
// Chinese ones. text() is the whole line.
class BarLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit BarLineLabel(QWidget *parent = nullptr);

    // The line, and where in it the meaning begins (its length: no meaning).
    void setLine(const QString &line, qsizetype meaningStart);
    void setMeaningFont(const QFont &font);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont meaningFont_;
    qsizetype meaningStart_ = 0;
};

} // namespace tangora
