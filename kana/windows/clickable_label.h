#pragma once

#include <QLabel>

class QPainter;

namespace pelomi {

// A text label that the learner can press and click like a button. It carries the two pieces
// of data that the windows keep in their controls: a hint, which is its tooltip, and a tag.
//
// For one click the signals come in this order: pressed at the press, then at the release
// clicked (only for the left button released over the label) followed by released. While a
// button is held the label has the mouse grabbed, so released also comes when the pointer
// has left the label. A press that ends without a release reaching the label (it or its window
// is hidden or minimised, the window is deactivated, the button comes up over another program)
// is released then, without a click, and a release that turns up after that is ignored: every
// pressed is followed by one released.
//
// A fast series of clicks on one label (a double or triple click: each press within the
// double-click interval of the press before, by the window system's clock, and no press on
// another label between) is one click: every press of it is pressed and released, but only
// the first one clicks. Clicks on different labels are each a click, however fast they come.
//
// The keyboard works it like a button: Space, Enter or Return held down is a left-button press
// and coming up a click, through the same signals; focus lost meanwhile ends the press without
// a click. The labels of one parent form a grid: Tab stops at one of them (the one last
// focused) and the arrow keys move to the nearest label that way, so that a chart is one stop
// of the Tab chain. A mouse click does not take the focus. Assistive tools see a button named
// by its text and its reading, with a press action that clicks it.
class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget *parent = nullptr);
    explicit ClickableLabel(const QString &text, QWidget *parent = nullptr);

    QString hint() const { return toolTip(); }
    void setHint(const QString &hint) { setToolTip(hint); }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // What a screen reader says after the text; empty where the text is its own reading.
    QString reading() const { return reading_; }
    void setReading(const QString &reading) { reading_ = reading; }
    // The text and the reading: the name assistive tools give the label.
    QString spokenName() const;

    // Presses and releases the label as Space does, without its key: the press action of
    // assistive tools.
    void pressAndClick();

signals:
    void pressed(ClickableLabel *label, Qt::MouseButton button);
    void clicked(ClickableLabel *label);
    void released(ClickableLabel *label, Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

    // A frame inside the label's edge while it has the focus: subclasses that paint
    // themselves call it last.
    void paintFocusFrame(QPainter &painter) const;

private:
    void press(QMouseEvent *event);
    // Releases the held buttons among these whose release will not come here.
    void endPresses(Qt::MouseButtons buttons);
    void endKeyPress(bool click);
    // Makes this label its grid's one stop of the Tab chain.
    void becomeTabStop();
    ClickableLabel *neighbour(int key) const;

    QString reading_;
    int tag_ = 0;
    bool inSeries_ = false; // the press held continues a series of clicks
    Qt::MouseButtons held_;
    int heldKey_ = 0; // the key holding a keyboard press, or 0
};

} // namespace pelomi
