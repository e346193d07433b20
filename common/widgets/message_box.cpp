/*
 * Puts up modal boxes and holds the process-wide choice between them and a replacement service;
 * current() looks that choice up at each call, so install() takes effect from the next call on.
 */
#include "common/widgets/message_box.h"

#include "common/widgets/fonts.h"

#include <QMessageBox>

namespace orv {
namespace {

class ModalMessageBox final : public MessageBoxService {
public:
    void inform(QWidget *parent, const QString &title, const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
        box.setObjectName(QStringLiteral("MessageBox"));
        box.setFont(fonts::qtTextFont()); // Qt's translated OK button as well as our text
        box.exec();
    }

    bool ask(QWidget *parent, const QString &title, const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No,
                        parent);
        box.setObjectName(QStringLiteral("MessageBox"));
        box.setDefaultButton(QMessageBox::No);
        box.setFont(fonts::qtTextFont());
        // Escape or the window's close button counts as No, the one button in the No role, so only
        // Yes itself gives true.
        return box.exec() == QMessageBox::Yes;
    }
};

ModalMessageBox realBox;
// Not owned: whoever installs a service keeps it alive until another, or nullptr, is installed.
MessageBoxService *installed = nullptr;

} // namespace

MessageBoxService &MessageBoxService::current() { return installed ? *installed : realBox; }

void MessageBoxService::install(MessageBoxService *service) { installed = service; }

} // namespace orv
