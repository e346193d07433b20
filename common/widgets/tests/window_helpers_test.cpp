/*
 * Tests window helpers on real widgets: work run at the first show and after the first paint, the
 * reading of PNG files and the drawing of a group box's frame. The timing tests record each
 * callback while events are processed, then hide and show the window again to prove that nothing
 * runs twice. The frame test grabs the box as an image and finds the lines by comparing pixels
 * with the palette's background.
 */
#include "common/widgets/controls.h"
#include "common/widgets/first_event.h"
#include "common/widgets/pictures.h"

#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class WindowHelpersTest : public QObject {
    Q_OBJECT
private slots:
    void workRunsOnceAfterTheFirstPaint()
    {
        QWidget window;
        window.resize(120, 80);
        int runs = 0;
        bool paintedBefore = false;
        orv::afterFirstPaint(&window, [&] {
            ++runs;
            // Records whether the window is on show at the moment the work runs.
            paintedBefore = window.testAttribute(Qt::WA_WState_Visible);
        });
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0); // not before the window is shown
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // An exposed window may not have run the work yet, so the count is polled while events are
        // processed.
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintedBefore);
        window.repaint();
        window.hide();
        window.show();
        // Gives a second run, if one were queued, time to happen before the count is checked.
        QTest::qWait(50);
        QCOMPARE(runs, 1);
    }

    void showWorkRunsOnceBeforeThePaint()
    {
        QWidget window;
        window.resize(120, 80);
        QStringList seen;
        orv::onFirstShow(&window, [&] { seen.append(QStringLiteral("show")); });
        orv::afterFirstPaint(&window, [&] { seen.append(QStringLiteral("painted")); });
        QCOMPARE(seen, QStringList());
        window.show();
        // show() delivers the show event before it returns, so the first entry is there without
        // the event loop having run.
        QCOMPARE(seen, QStringList({"show"})); // while showing, before anything is drawn
        QTRY_COMPARE(seen, QStringList({"show", "painted"}));
        window.hide();
        window.show();
        QTest::qWait(50);
        QCOMPARE(seen, QStringList({"show", "painted"}));
    }

    void workIsDroppedWithAWindowNeverPainted()
    {
        int runs = 0;
        {
            // The inner scope destroys the window before it was ever shown; events are processed
            // afterwards so that work still queued would be counted.
            QWidget window;
            orv::afterFirstPaint(&window, [&] { ++runs; });
        }
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
    }

    void pngPicturesAreReadAndOtherFilesRefused()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // ARGB32 keeps colours unmultiplied, so the half-transparent fill can be compared exactly
        // after a round trip.
        QImage picture(3, 2, QImage::Format_ARGB32);
        picture.fill(QColor(10, 200, 30, 128));
        picture.setPixelColor(2, 1, Qt::blue);
        const QString png = dir.filePath(QStringLiteral("picture.png"));
        const QString pngNamedBmp = dir.filePath(QStringLiteral("png.bmp"));
        const QString bmpNamedPng = dir.filePath(QStringLiteral("bmp.png"));
        // The format argument decides the content, whatever the suffix: png.bmp holds PNG data and
        // bmp.png holds BMP data, so readPng has to go by content.
        QVERIFY(picture.save(png, "PNG") && picture.save(pngNamedBmp, "PNG"));
        QVERIFY(picture.save(bmpNamedPng, "BMP"));

        for (const QString &path : {png, pngNamedBmp}) {
            const QImage read = orv::readPng(path);
            QCOMPARE(read.size(), picture.size());
            QCOMPARE(read.pixelColor(2, 1), QColor(Qt::blue));
            QCOMPARE(read.pixelColor(0, 0), QColor(10, 200, 30, 128));
        }
        QVERIFY(orv::readPng(bmpNamedPng).isNull());
        QVERIFY(orv::readPng(dir.filePath(QStringLiteral("missing.png"))).isNull());
    }

    // A group box's frame: a dark line with a light one inside it, all round the box; with a
    // title, the top line runs through the middle of the title's line, broken for it.
    void groupBoxIsFramedThroughItsTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("titled") << QStringLiteral("Words");
        QTest::newRow("untitled") << QString();
    }

    void groupBoxIsFramedThroughItsTitle()
    {
        QFETCH(QString, title);
        QWidget window;
        window.resize(140, 80);
        QGroupBox *box =
            orv::makeGroupBox(&window, QStringLiteral("GroupBox1"), title, QRect(0, 0, 140, 80));
        const QImage image = box->grab().toImage();
        const QColor background = box->palette().color(QPalette::Window);
        // A dark pixel must be more than 20 below the background on the 0 to 255 lightness scale;
        // for a light one any difference is enough.
        const auto darker = [&](QPoint at) {
            return image.pixelColor(at).lightness() < background.lightness() - 20;
        };
        const auto lighter = [&](QPoint at) {
            return image.pixelColor(at).lightness() > background.lightness();
        };
        // Down the middle (right of any title) to the frame's top line.
        const int middle = 110;
        // Without a line the scan ends at the image's height, and the next check fails before a
        // pixel outside the image is read.
        int top = 0;
        while (top < image.height() && image.pixelColor(middle, top) == background) {
            ++top;
        }
        QVERIFY2(top < 30, "no frame across the top");
        QVERIFY(darker({middle, top}));
        QVERIFY(lighter({middle, top + 1}));
        if (title.isEmpty()) {
            QVERIFY(top <= 4);
        } else {
            const int line = box->fontMetrics().height();
            // With a font 16 pixels high, the line must lie 6 to 10 pixels down.
            QVERIFY2(qAbs(top - line / 2) <= 2, qPrintable(QString::number(top)));
            // The title is drawn 8 pixels in, past the frame's corner, and the line leaves it
            // out.
            const int titleWidth = box->fontMetrics().horizontalAdvance(title);
            // Starts at the image's width, so a title that left no dark pixel fails the range
            // check below.
            int titleLeft = image.width();
            for (int y = 0; y < line; ++y) {
                for (int x = 2; x < 8 + titleWidth; ++x) { // right of the frame's left line
                    // Dark pixels at x 2 to 7 in row top belong to the frame's line, not to the
                    // title.
                    if (darker({x, y}) && !(y == top && x < 8)) {
                        titleLeft = std::min(titleLeft, x);
                    }
                }
            }
            QVERIFY2(titleLeft >= 8 && titleLeft <= 10, qPrintable(QString::number(titleLeft)));
            QVERIFY(lighter({2, top + 1})); // the corner
            // Dark strokes of the title may cross this row, so only light pixels, which would be
            // the frame's inner line, are ruled out.
            for (int x = titleLeft; x < titleLeft + titleWidth; ++x) {
                QVERIFY2(!lighter({x, top + 1}), qPrintable(QString::number(x)));
            }
        }
        // Samples every fifth row of the left side, leaving out the two-pixel lines at top and
        // bottom.
        for (int y = top + 2; y < image.height() - 2; y += 5) {
            QVERIFY2(darker({0, y}) && lighter({1, y}), qPrintable(QString::number(y)));
        }
        QVERIFY(lighter({middle, image.height() - 1})); // the light line closes the bottom
        QVERIFY(darker({middle, image.height() - 2}));
        QCOMPARE(image.pixelColor(middle, top + 10), background); // the inside is left clear
    }
};

QTEST_MAIN(WindowHelpersTest)
#include "window_helpers_test.moc"
