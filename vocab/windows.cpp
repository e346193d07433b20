#include "windows.h"

#include "main_window.h"
#include "mini_bar.h"
#include "search_window.h"
#include "settings_dialog.h"
#include "start_window.h"

#include <QCoreApplication>

namespace tangora {

Windows::Windows()
{
    form4 = new TForm4(*this);
    form5 = new TForm5(*this);
    // The name the desktop shows for the program, whichever window is up.
    QCoreApplication::setApplicationName(applicationTitle);
    form1 = new TForm1(*this);
    form2 = new TForm2(*this);
    form3 = new TForm3(*this);
}

Windows::~Windows()
{
    delete form3;
    delete form2;
    delete form1;
    delete form5;
    delete form4;
}

} // namespace tangora
