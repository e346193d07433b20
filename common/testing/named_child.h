#pragma once

#include <QObject>
#include <QString>

#include <cstdlib>

namespace orv {

// The object of that name and type below root, as a test finds a control by its objectName. A
// missing one ends the test run with both names, so that no test goes on with a null control.
template <typename T = QObject>
T &named(const QObject &root, const QString &name)
{
    T *found = root.findChild<T *>(name);
    if (!found) {
        qFatal("%s has no %s", qPrintable(root.objectName()), qPrintable(name));
    }
    return *found;
}

} // namespace orv
