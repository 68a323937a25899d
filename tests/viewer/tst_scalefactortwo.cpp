// The main window and the editor on a screen of scale factor 2: every picture is drawn at
// twice the pixels rather than enlarged, and the display stays pixel-exact, each canvas pixel
// a whole 2 x 2 block.

#include "ViewerWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <optional>

using support::ViewerWindow;

namespace {

// Every size and block check below rests on this one factor, and main() hands the same number to
// Qt.
constexpr int kScale = 2;

// A missing picture ends the whole run. An empty image would have no pixel to compare, so find()
// would report a match at the first position. Converting to ARGB32 gives the later pixel
// comparisons a single format on both sides.
QImage picture(const QString& file) {
    QImage image(QStringLiteral(":/gralon/pictures/") + file);
    if (image.isNull()) {
        qFatal("no picture %s", qPrintable(file));
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The place where every opaque pixel of the picture appears in the shot, if any.
std::optional<QPoint> find(const QImage& shot, const QImage& wanted) {
    // The bounds keep the wanted picture wholly inside the shot: 40 pixels wanted in a row of 66
    // give left edges 0 to 26. A picture larger than the shot never enters the loops and yields
    // nullopt.
    for (int top = 0; top + wanted.height() <= shot.height(); ++top) {
        for (int left = 0; left + wanted.width() <= shot.width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < wanted.height(); ++y) {
                for (int x = 0; same && x < wanted.width(); ++x) {
                    const QRgb w = wanted.pixel(x, y);
                    // A transparent pixel matches anything, since the button's face shows through
                    // there. The first mismatch clears the flag, which ends both inner loops and
                    // moves on to the next position.
                    same = qAlpha(w) == 0 || shot.pixel(left + x, top + y) == w;
                }
            }
            if (same) {
                return QPoint(left, top);
            }
        }
    }
    return std::nullopt;
}

// grab() renders at the widget's device pixel ratio, so the image counts screen pixels, not layout
// units. Any ratio other than kScale ends the run, because the size comparisons of the tests would
// then mean nothing.
QImage shot(QWidget* widget) {
    const QPixmap pixmap = widget->grab();
    if (pixmap.devicePixelRatio() != kScale) {
        qFatal("the screen's scale factor is %g", pixmap.devicePixelRatio());
    }
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The 1x picture with each pixel made a 2 x 2 block: what an enlarged picture would show.
QImage enlarged(const QImage& image) {
    // The fast transformation repeats pixels without blending them. A smooth one would mix
    // neighbouring colours, and a merely enlarged picture would no longer compare equal to it.
    return image.scaled(image.size() * kScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

class ScaleFactorTwoTest : public QObject {
    Q_OBJECT

private slots:
    void buttonsShowTheirPicturesDrawnAtTwice_data() {
        QTest::addColumn<bool>("inEditor");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        const char* const hold[][2] = {
            {"YRotateLeft", "yrotate-left"}, {"YRotateRight", "yrotate-right"},
            {"xRotateUp", "xrotate-up"},     {"xRotateDown", "xrotate-down"},
            {"zRotateLeft", "zrotate-left"}, {"zRotateRight", "zrotate-right"},
            {"ShiftUp", "shift-up"},         {"ShiftDown", "shift-down"},
            {"ShiftLeft", "shift-left"},     {"ShiftRight", "shift-right"},
            {"ZoomIn", "zoom-in"},           {"ZoomOut", "zoom-out"},
        };
        // The object name serves both as the row's label and as the key for findChild(); the
        // second string is the file name without its ending.
        for (const auto& [button, file] : hold) {
            QTest::newRow(button) << false << button << file;
        }
        QTest::newRow("New") << true << "New"
                             << "editor-new";
        QTest::newRow("Open") << true << "Open"
                              << "editor-open";
        QTest::newRow("Save") << true << "Save"
                              << "editor-save";
    }

    void buttonsShowTheirPicturesDrawnAtTwice() {
        QFETCH(bool, inEditor);
        QFETCH(QString, button);
        QFETCH(QString, file);
        ViewerWindow w;
        // The cast gives both branches of the conditional one pointer type, as the editor and the
        // main form are different classes.
        QWidget* owner = inEditor ? static_cast<QWidget*>(&w.editor) : &w.form;
        auto* shown = owner->findChild<QAbstractButton*>(button);
        QVERIFY(shown != nullptr);

        const QImage single = picture(file + ".xpm");
        const QImage twice = picture(file + "@2x.xpm");
        // The size must hold before the next check, which compares the drawn 2x picture with the
        // enlarged 1x one.
        QCOMPARE(twice.size(), single.size() * kScale);
        QVERIFY2(twice != enlarged(single), "the 2x picture is only the 1x one enlarged");
        // The whole button is grabbed, frame included, so the picture is searched for and need not
        // sit at a fixed offset.
        const QImage buttonShot = shot(shown);
        QVERIFY2(find(buttonShot, twice).has_value(), "the button shows no 2x picture");
    }

    void windowIconsAreDrawnAtTwice_data() {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QString>("file");
        QTest::newRow("main window") << false << "gralon-icon";
        QTest::newRow("editor") << true << "editor-icon";
    }

    void windowIconsAreDrawnAtTwice() {
        QFETCH(bool, editor);
        QFETCH(QString, file);
        ViewerWindow w;
        const QIcon icon = editor ? w.editor.windowIcon() : w.form.windowIcon();
        const QImage single = picture(file + ".xpm");
        const QImage twice = picture(file + "@2x.xpm");
        QVERIFY(twice != enlarged(single));
        // The size asked for is in layout units, so at factor 2 the icon has to answer with twice
        // as many pixels in each direction.
        const QPixmap shown = icon.pixmap(single.size());
        QCOMPARE(shown.devicePixelRatio(), qreal(kScale));
        QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32), twice);
    }

    void displayShowsEveryCanvasPixelAsAWholeBlock() {
        ViewerWindow w;
        // A cube in perspective: square faces and slanted edges between them.
        w.load({{-90, -90, -90},
                {90, -90, -90},
                {90, 90, -90},
                {-90, 90, -90},
                {-90, -90, 90},
                {90, -90, 90},
                {90, 90, 90},
                {-90, 90, 90}},
               {{1, 2},
                {2, 3},
                {3, 4},
                {4, 1},
                {5, 6},
                {6, 7},
                {7, 8},
                {8, 5},
                {1, 5},
                {2, 6},
                {3, 7},
                {4, 8}});
        // Guards the comparison below: an empty display would also consist of perfect blocks,
        // without proving anything about lines.
        QVERIFY(w.count(ViewerWindow::kLightGreen) > 400);

        const drawing::Canvas& canvas = w.display()->canvas();
        const QImage image = shot(w.display());
        QCOMPARE(image.size(), QSize(canvas.width(), canvas.height()) * kScale);
        int wrong = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                // The canvas stores its own colour type, so the value is converted to the QRgb
                // word that the screenshot holds.
                const QRgb expected = drawing::pixelWord(canvas.pixel(x, y));
                for (int dy = 0; dy < kScale; ++dy) {
                    for (int dx = 0; dx < kScale; ++dx) {
                        // Canvas pixel (3, 5) must fill the shot's columns 6 and 7 in rows 10 and
                        // 11. Mismatches are summed, so a failure tells how many pixels differ.
                        wrong += image.pixel(x * kScale + dx, y * kScale + dy) != expected;
                    }
                }
            }
        }
        QCOMPARE(wrong, 0);
    }

    void savedPngHasTheScreensPixels() {
        ViewerWindow w;
        w.load({{-90, -90, 0}, {90, 60, 40}, {30, -80, -70}}, {{1, 2}, {2, 3}, {3, 1}});
        const QTemporaryDir dir;
        // The answer is queued before the key press, because the file name is needed while the
        // command runs.
        w.dialogs.fileAnswers.push_back(dir.filePath(QStringLiteral("bild.png")));
        w.form.activateWindow();
        // Qt delivers a shortcut only to the active window, so Ctrl+S would be lost if it were
        // sent earlier.
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        QTest::keyClick(&w.form, Qt::Key_S, Qt::ControlModifier);
        const QImage saved(dir.filePath(QStringLiteral("bild.png")));
        QCOMPARE(saved.size(), QSize(ViewerWindow::kWidth, ViewerWindow::kHeight) * kScale);
        QImage screen = shot(w.display());
        screen.setDevicePixelRatio(1);  // a file keeps pixels, not the screen's scale
        QCOMPARE(saved.convertToFormat(QImage::Format_ARGB32), screen);
    }
};

// Written out by hand because QTEST_MAIN creates the application itself and leaves no place to set
// the variable first.
int main(int argc, char** argv) {
    // Before the application exists, so that the screen and every picture load take it.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    QApplication app(argc, argv);
    ScaleFactorTwoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scalefactortwo.moc"
