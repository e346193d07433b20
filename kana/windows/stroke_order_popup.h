#pragma once

#include <QString>
#include <QWidget>

namespace pelomi {

// One kana drawn large with its strokes numbered, in a small popup over the window that
// asked for it; Escape, a key that presses, or a click anywhere closes it.
class StrokeOrderPopup : public QWidget {
    Q_OBJECT

public:
    // The face that numbers the strokes, built into the program.
    static QString faceFamily();

    StrokeOrderPopup(const QString &kana, QWidget *over);

    QString kana() const { return kana_; }
    QFont kanaFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString kana_;
};

} // namespace pelomi
