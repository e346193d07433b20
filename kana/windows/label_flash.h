#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;

namespace pelomi {

// Paints a pressed label red and gives it back its own colour shortly after the release,
// wherever the release happens. Each label keeps its own saved colour, so fast presses on
// several labels, or on the same one again before it is restored, never leave a label red
// or in another label's colour. The window stays responsive meanwhile.
class LabelFlash : public QObject {
    Q_OBJECT

public:
    static constexpr int restoreDelayMs = 116;

    explicit LabelFlash(QObject *parent = nullptr);

    void press(QWidget *label);
    void release(QWidget *label);

private:
    struct Flash {
        QPointer<QWidget> label;
        QColor saved;
        QTimer *restore = nullptr; // a child of this object
    };

    void restore(const QWidget *label);

    QHash<const QWidget *, Flash> flashes_;
};

} // namespace pelomi
