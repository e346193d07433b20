#pragma once

#include <QWidget>

class QPushButton;

namespace tangora {

class Windows;

// The start window: the five banks with their rough sizes, Enter and Exit. Borderless, centred
// and above other programs' windows. Closing it ends the program.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(Windows &windows);

    void Button1Click(); // Enter
    void Button3Click(); // Exit

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Windows &windows_;
    bool placed_ = false;
};

} // namespace tangora
