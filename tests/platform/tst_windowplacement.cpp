/*
 * Runs platform::centreOnScreen on windows of fixed size, with and without a parent, and compares
 * the result with the available area of the primary screen.
 */
#include "platform/WindowPlacement.h"

#include <QScreen>
#include <QtTest>

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void aWindowGoesToTheCentreOfItsScreen_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("632 x 457") << QSize(632, 457) << false;
        QTest::newRow("349 x 347 dialog") << QSize(349, 347) << true;
        QTest::newRow("292 x 112") << QSize(292, 112) << false;
    }
    void aWindowGoesToTheCentreOfItsScreen() {
        QFETCH(QSize, size);
        QFETCH(bool, dialog);
        QWidget parent;
        // The parent is declared first so that the window dies first and leaves its list of
        // children; otherwise the parent would delete an object on the stack.
        QWidget window(dialog ? &parent : nullptr, dialog ? Qt::Dialog : Qt::Window);
        window.setFixedSize(size);
        platform::centreOnScreen(window);
        // The centre pixel of the window, from its top-left, lies on the screen's centre.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Halves are whole numbers: 349 x 347 gives the offset (174, 173).
        QCOMPARE(window.pos() + QPoint(size.width() / 2, size.height() / 2), screen.center());
        QVERIFY(screen.contains(window.geometry()));
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
