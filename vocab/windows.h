#pragma once

#include <QString>

namespace tangora {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;

inline const QString applicationTitle = QStringLiteral("Tangora 2005");

// The program's five windows. They are created once, in a fixed order, live until the program
// ends and reach each other through this one object.
class Windows {
public:
    Windows();
    ~Windows();
    Windows(const Windows &) = delete;
    Windows &operator=(const Windows &) = delete;

    TForm4 *form4 = nullptr; // start window, the main window
    TForm5 *form5 = nullptr; // browse settings dialog
    TForm1 *form1 = nullptr; // browsing window, owner of the word store
    TForm2 *form2 = nullptr; // mini word bar
    TForm3 *form3 = nullptr; // word search window
};

} // namespace tangora
