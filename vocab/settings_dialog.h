#pragma once

#include <QColor>
#include <QDialog>

class QSlider;

namespace tangora {

class ReleaseCheckBox;
class Windows;

// Browse settings: the speed of both auto-browse timers, the colour of the browsing window's
// word lines and which of them are visible. Changes act at once and last for the run.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    static constexpr int millisecondsPerStep = 968;

    explicit TForm5(Windows &windows);

    void TBARChange(int position);
    void CheckBox1MouseUp();
    void CheckBox2MouseUp();
    void Button1Click(); // word colour
    void Button2Click(); // done

    QColor chosenColour() const { return colour_; }

    void done(int result) override;

private:
    Windows &windows_;
    QSlider *tbar_ = nullptr;
    ReleaseCheckBox *checkBox1_ = nullptr;
    ReleaseCheckBox *checkBox2_ = nullptr;
    QColor colour_ = Qt::black; // what the colour dialog opens on
};

} // namespace tangora
