/*
 * Tests orv::refuseStartWithoutTextCodec, which returns true when the program must not start. Both
 * tests create a RecordingMessageBox before the call and then read the titles and texts it has
 * collected.
 */
#include "common/widgets/start_checks.h"

#include "common/testing/recording_message_box.h"

#include <QApplication>
#include <QTest>

namespace {} // namespace

class StartChecksTest : public QObject {
    Q_OBJECT
private slots:
    void startsWhereCodePage936Decodes()
    {
        orv::RecordingMessageBox boxes;
        QVERIFY(!orv::refuseStartWithoutTextCodec(QStringLiteral("Tangora 2005")));
        QVERIFY(boxes.texts.isEmpty());
    }

    // As on a Qt built without ICU, where GBK is not there.
    void refusesWithAReasonWhereItDoesNot()
    {
        orv::RecordingMessageBox boxes;
        QVERIFY(orv::refuseStartWithoutTextCodec(QStringLiteral("Tangora 2005"), "no-such-codec"));
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Tangora 2005")});
        // value(0) gives an empty string when no box was recorded, so the check below fails
        // instead of reading past the end.
        const QString text = boxes.texts.value(0);
        QVERIFY2(text.contains(QLatin1String("GBK")) && text.contains(QLatin1String("ICU")) &&
                     text.contains(QStringLiteral("代码页 936")),
                 qPrintable(text));
    }
};

QTEST_MAIN(StartChecksTest)
#include "start_checks_test.moc"
