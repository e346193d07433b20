#pragma once

#include <QWidget>

namespace tangora {

// The start window: the five banks with their rough sizes, Enter and Exit. Borderless, centred
// and above other programs' windows. Closing it ends the program.
class StartWindow : public QWidget {
    Q_OBJECT
public:
    StartWindow();

signals:
    void enterRequested();
    // Exit, or the window closed in any other way.
    void quitRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

} // namespace tangora
