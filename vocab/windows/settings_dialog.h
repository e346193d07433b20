#pragma once

#include <QDialog>

class QSlider;

namespace tangora {

class BrowseSession;
class ReleaseCheckBox;

// Browse settings: the speed of both step timers, the colour of the browsing window's word
// lines and which of them are visible. Changes act at once and last for the run. Ending the
// dialog in any way emits finished(). Each opening shows it at the centre of the screen.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // A window of its own on screen, owned by (and kept with) the window it is opened from.
    SettingsDialog(BrowseSession &session, QWidget *owner);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void changeSpeed(int position);
    void applyMeaningBox();
    void applyWordsBox();
    void pickWordColour();

private:
    BrowseSession &session_;
    QSlider *speedSlider_ = nullptr;
    ReleaseCheckBox *meaningBox_ = nullptr;
    ReleaseCheckBox *wordsBox_ = nullptr;
};

} // namespace tangora
