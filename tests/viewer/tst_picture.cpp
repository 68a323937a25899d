// The picture leaves the program: saved as PNG, SVG or PDF, copied, printed, and put on a
// worksheet, through the menu "&Datei" and its keys.

#include "ViewerWindow.h"

#include "tests/support/ProgressDialogWatcher.h"
#include "viewer/PicturePainting.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using support::Line2;
using support::Point3;
using support::ProgressDialogWatcher;
using support::ScriptedDialogs;
using support::TVFormProbe;
using support::ViewerWindow;

namespace {

// A cube of 100 about the origin: 8 points, 12 lines.
const std::vector<Point3> kCube = {{-50, -50, -50}, {50, -50, -50}, {50, 50, -50}, {-50, 50, -50},
                                   {-50, -50, 50},  {50, -50, 50},  {50, 50, 50},  {-50, 50, 50}};
const std::vector<Line2> kCubeLines = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                                       {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};

constexpr std::size_t kYRotateRight = viewer::indexOf(viewer::HeldButton::YRotateRight);
constexpr std::size_t kxRotateUp = viewer::indexOf(viewer::HeldButton::xRotateUp);

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// against content that is not empty.
QByteArray bytesOf(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QImage rgb(const QImage& image) {
    // QImage's comparison also takes the format into account, so images from files, the clipboard
    // and the screen are brought to one format first. Its pixels have the alpha byte 0xFF.
    return image.convertToFormat(QImage::Format_RGB32);
}

// The lines an SVG file holds, with its size, background and stroke.
struct SvgContent {
    // The defaults remain when an element is missing, so such a file fails the comparisons with a
    // width of 0 or an empty colour.
    int width = 0;
    int height = 0;
    QString background;
    QString stroke;
    QString strokeWidth;
    QString linecap;
    std::vector<drawing::CanvasLine> lines;
};

SvgContent readSvg(const QByteArray& bytes) {
    SvgContent svg;
    // The reader goes through the file once, element by element. Lines are gathered in file order,
    // which lets the tests compare them with the segments by index; for a repeated rect or g the
    // last one counts.
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes a = xml.attributes();
        // A missing attribute or one that is not a whole number reads as 0.
        const auto number = [&](const char* name) { return a.value(QLatin1String(name)).toInt(); };
        if (xml.name() == u"svg") {
            svg.width = number("width");
            svg.height = number("height");
        } else if (xml.name() == u"rect") {
            svg.background = a.value(QLatin1String("fill")).toString();
        } else if (xml.name() == u"g") {
            svg.stroke = a.value(QLatin1String("stroke")).toString();
            svg.strokeWidth = a.value(QLatin1String("stroke-width")).toString();
            svg.linecap = a.value(QLatin1String("stroke-linecap")).toString();
        } else if (xml.name() == u"line") {
            svg.lines.push_back({number("x1"), number("y1"), number("x2"), number("y2")});
        }
    }
    // The loop also ends on malformed XML, so the error has to be asked for separately. The lines
    // gathered so far are dropped, so that half a file cannot pass for a short one.
    if (xml.hasError()) {
        qWarning("SVG: %s", qPrintable(xml.errorString()));
        return {};
    }
    return svg;
}

// Whether a rendered colour is nearer the object colour than the background.
double towardsObject(QRgb pixel, QRgb object, QRgb background) {
    // The shifts 0, 8 and 16 used below select blue, green and red; the alpha byte is left out.
    const auto channel = [](QRgb c, int shift) { return double((c >> shift) & 0xFF); };
    // Projects the pixel onto the straight path from background to object colour: 0 is the
    // background, 1 the object colour. For black on white, a grey of 64 gives (255 - 64) / 255,
    // about 0.75, so it counts as drawn at a threshold of 0.5.
    double along = 0;
    double span = 0;
    for (const int shift : {0, 8, 16}) {
        const double d = channel(object, shift) - channel(background, shift);
        along += (channel(pixel, shift) - channel(background, shift)) * d;
        span += d * d;
    }
    // With equal colours there is no path to measure along, and the division by 0 is avoided.
    return span == 0 ? 0 : along / span;
}

// Pixels where a rendering of the vector picture and the display are more than a pixel apart,
// leaving out those within one pixel of a line's ends: the display leaves the end pixel out,
// the vector line has round caps there. Within a line the two differ in which of two
// neighbouring pixels a step takes: the display's line rule against the exact line.
int strays(const QImage& rendered, const drawing::Canvas& display,
           const std::vector<drawing::CanvasLine>& lines, drawing::Color object,
           drawing::Color background) {
    // The canvas colour and QRgb have red and blue in opposite places: the canvas value 0xFF0000
    // is the blue that SVG writes as #0000ff. pixelWord converts before colours are compared.
    const QRgb objectWord = drawing::pixelWord(object);
    const QRgb backWord = drawing::pixelWord(background);
    const auto set = [&](int x, int y) {
        // The canvas holds unsmoothed lines, so an exact comparison is enough here, while the
        // rendering needs a threshold.
        return drawing::pixelWord(display.pixel(x, y)) == objectWord;
    };
    const auto drawn = [&](int x, int y) {
        // The range check is needed because around() also asks about neighbours outside the image,
        // such as x = -1 at the left edge.
        return x >= 0 && y >= 0 && x < rendered.width() && y < rendered.height() &&
               towardsObject(rendered.pixel(x, y), objectWord, backWord) >= 0.5;
    };
    const auto nearEnd = [&](int x, int y) {
        for (const drawing::CanvasLine& l : lines) {
            // Tests the 3 by 3 square round either end point.
            if ((std::abs(x - l.x0) <= 1 && std::abs(y - l.y0) <= 1) ||
                (std::abs(x - l.x1) <= 1 && std::abs(y - l.y1) <= 1)) {
                return true;
            }
        }
        return false;
    };
    const auto around = [](int x, int y, const auto& test) {
        // The square includes the pixel itself, so an exact hit counts as well as a shift by one.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (test(x + dx, y + dy)) {
                    return true;
                }
            }
        }
        return false;
    };
    int n = 0;
    for (int y = 0; y < display.height(); ++y) {
        for (int x = 0; x < display.width(); ++x) {
            // Checks both directions: a display pixel with no rendered one near it, and a rendered
            // pixel with no display one near it. The second alone lets line ends pass, because
            // there it is the rendering that has the extra pixels.
            const bool apart = (set(x, y) && !around(x, y, drawn)) ||
                               (drawn(x, y) && !around(x, y, set) && !nearEnd(x, y));
            n += apart ? 1 : 0;
        }
    }
    return n;
}

// The text of a PDF file as pdftotext reads it.
QString pdfText(const QString& fileName) {
    QProcess process;
    // The dash sends the text to standard output, so no second file is made. The layout option
    // keeps table columns on one line, separated by runs of spaces.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    // The wait also fails when the tool could not be started. The empty text returned then makes
    // the searches for headings fail, with the warning giving the cause.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("pdftotext failed: %s", process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first page of a PDF file as pdftoppm draws it, `dpi` dots per inch, without smoothing.
QImage pdfPage(const QString& fileName, int dpi) {
    QProcess process;
    // With smoothing off, each pixel has one full colour, which lets a test count paper and ink
    // exactly and demand that there is nothing in between. Without an output name the PNG goes to
    // standard output.
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                   QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                   QStringLiteral("no"), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-l"), QStringLiteral("1"), fileName});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("pdftoppm failed: %s", process.readAllStandardError().constData());
        // A null image tells the caller that the page could not be drawn.
        return {};
    }
    return rgb(QImage::fromData(process.readAllStandardOutput(), "PNG"));
}

}  // namespace

// Tests take the picture out of the window by key or menu, with the dialogs' answers queued
// beforehand, and then read the result back: PNG through QImage, SVG through readSvg and Qt's
// renderer, PDF through external tools. The result is compared with the display or with the
// segments' stored screen coordinates. Each test has a window and a temporary folder of its own,
// so listing the folder shows exactly which files were written.
class PictureTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerWindow> w_;
    std::unique_ptr<QTemporaryDir> dir_;

    // Gives a path inside the temporary folder; it does not create the file.
    QString file(const char* name) const { return dir_->filePath(QLatin1String(name)); }

    // The cube, turned a little about two axes, with or without the trail of its turning.
    void showTurnedCube(bool trail) {
        ViewerWindow& w = *w_;
        w.load(kCube, kCubeLines);
        // The box is set before the ticks, so that the pictures of the turning are kept from the
        // first one on.
        w.control<QCheckBox>("Spur")->setChecked(trail);
        TVFormProbe p = w.probe();
        // The flags are set directly and the ticks run by hand, so the cube ends in the same
        // position each time: six steps about one axis, then six about the other.
        for (const std::size_t held : {kYRotateRight, kxRotateUp}) {
            p.setHeld(held);
            for (int i = 0; i < 6; ++i) {
                p.tick();
            }
            // The first hold is taken back before the second starts; otherwise the second round
            // would turn about both axes.
            p.setHeld(held, false);
        }
    }

    // A key with Ctrl on the main window, active again after the editor.
    void pressOnTheWindow(Qt::Key key) {
        // Shortcuts reach a window only while it is active. If it does not become active, QVERIFY
        // leaves this helper before the key is sent.
        w_->form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w_->form));
        QTest::keyClick(&w_->form, key, Qt::ControlModifier);
    }

    // "Bild speichern unter ..." by its key, answered with the name and the filter.
    void saveByKey(const QString& name, int filter = 0) {
        // Both answers must be queued before the key, because the dialog opens while the key is
        // being handled. The filter counts from 0: PNG, SVG, PDF.
        w_->dialogs.fileAnswers.push_back(name);
        w_->dialogs.saveFilterAnswers.push_back(filter);
        pressOnTheWindow(Qt::Key_S);
    }

private slots:
    void init() {
        w_ = std::make_unique<ViewerWindow>();
        dir_ = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        // The window goes before the folder its files were written to.
        w_.reset();
        dir_.reset();
    }

    void theFileMenuOffersThePictureEntriesAboveBeenden() {
        QMenu* menu = w_->control<QMenu>("File1");
        QStringList captions;
        QStringList keys;
        for (QAction* action : menu->actions()) {
            // Separators have no caption or key and would put empty entries into both lists.
            if (!action->isSeparator()) {
                captions << action->text();
                keys << action->shortcut().toString();
            }
        }
        // Below "&Öffnen ...", which opens an object file.
        QCOMPARE(captions,
                 (QStringList{"&Öffnen ...", "Bild &speichern unter ...", "Bild &kopieren",
                              "&Drucken ...", "&Arbeitsblatt ...", "&Beenden"}));
        // The keys stand in the same order as the captions; the empty strings belong to the two
        // entries without a shortcut.
        QCOMPARE(keys, (QStringList{"Ctrl+O", "Ctrl+S", "Ctrl+C", "Ctrl+P", "", ""}));
    }

    void savedPngIsTheDisplay_data() {
        QTest::addColumn<bool>("trail");
        QTest::newRow("current picture") << false;
        QTest::newRow("with Spur") << true;
    }
    void savedPngIsTheDisplay() {
        QFETCH(bool, trail);
        showTurnedCube(trail);
        // Counted on the display before saving, so the file can be checked against a number that
        // does not come from the grab used below.
        const int objectPixels = w_->count(ViewerWindow::kLightGreen);
        saveByKey(file("bild.png"));

        const QImage saved = rgb(QImage(file("bild.png")));
        QCOMPARE(saved.size(), QSize(ViewerWindow::kWidth, ViewerWindow::kHeight));
        // The whole picture is compared pixel by pixel, including the trail where there is one.
        QCOMPARE(saved, rgb(w_->display()->grab().toImage()));
        int green = 0;
        for (int y = 0; y < saved.height(); ++y) {
            for (int x = 0; x < saved.width(); ++x) {
                // This is light green as an opaque RGB32 pixel, the colour the display was counted
                // for.
                green += saved.pixel(x, y) == 0xFF00FF00u ? 1 : 0;
            }
        }
        QCOMPARE(green, objectPixels);
        if (trail) {
            // The trail is in the pixels: more than the current picture alone would set.
            QVERIFY(objectPixels > w_->differingPixels(ViewerWindow::picture({})) / 2);
        }
        QVERIFY(w_->dialogs.texts().isEmpty());
    }

    void svgHoldsTheCurrentSegmentsAtTheirStoredPlaces_data() {
        QTest::addColumn<bool>("trail");
        QTest::newRow("current picture") << false;
        QTest::newRow("with Spur") << true;
    }
    void svgHoldsTheCurrentSegmentsAtTheirStoredPlaces() {
        QFETCH(bool, trail);
        showTurnedCube(trail);
        // Blue on silver, so that the colours are the lists' and not the start colours.
        w_->control<QComboBox>("Farbauswahl")->setCurrentIndex(0);  // Blau
        // Setting an index from code does not count as a choice by the user, so the keys below are
        // needed to make the colours take effect.
        w_->control<QComboBox>("Hintergrund")->setCurrentIndex(7);  // Silber
        TVFormProbe p = w_->probe();
        // As the user chooses them: the handlers run.
        QTest::keyClick(w_->control("Farbauswahl"), Qt::Key_Up);
        // Down and Up lead back to silver at index 7, now as a choice by the user. The first list
        // is at index 0, where Up has nowhere to go, so it gets a Down and an Up as well.
        QTest::keyClick(w_->control("Hintergrund"), Qt::Key_Down);
        QTest::keyClick(w_->control("Hintergrund"), Qt::Key_Up);
        QTest::keyClick(w_->control("Farbauswahl"), Qt::Key_Down);
        QTest::keyClick(w_->control("Farbauswahl"), Qt::Key_Up);
        p.tick();  // one more picture, so a trail has earlier pictures again
        saveByKey(file("bild.svg"), 1);

        const SvgContent svg = readSvg(bytesOf(file("bild.svg")));
        QCOMPARE(svg.width, ViewerWindow::kWidth);
        QCOMPARE(svg.height, ViewerWindow::kHeight);
        QCOMPARE(svg.background, QStringLiteral("#c0c0c0"));
        QCOMPARE(svg.stroke, QStringLiteral("#0000ff"));
        QCOMPARE(svg.strokeWidth, QStringLiteral("1"));
        QCOMPARE(svg.linecap, QStringLiteral("round"));
        // These are the whole-number screen coordinates held in the segments, so the comparison
        // with the file needs no tolerance.
        std::vector<drawing::CanvasLine> stored;
        for (const geometry::TSegment& s : p.Segments()) {
            stored.push_back({s.SX1, s.SY1, s.SX2, s.SY2});
        }
        // Twelve lines are expected in both rows: the SVG holds the current picture, not the
        // trail. The check also keeps the indexing below within range.
        QCOMPARE(svg.lines.size(), kCubeLines.size());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            QCOMPARE(svg.lines[i].x0, stored[i].x0);
            QCOMPARE(svg.lines[i].y0, stored[i].y0);
            QCOMPARE(svg.lines[i].x1, stored[i].x1);
            QCOMPARE(svg.lines[i].y1, stored[i].y1);
        }

        QSvgRenderer renderer(file("bild.svg"));
        QVERIFY(renderer.isValid());
        QImage rendered(ViewerWindow::kWidth, ViewerWindow::kHeight, QImage::Format_RGB32);
        // A new QImage has undefined content, so it is filled before the SVG is drawn over it.
        rendered.fill(Qt::white);
        QPainter painter(&rendered);
        renderer.render(&painter);
        // The painter has to be finished before the image's pixels are read.
        painter.end();
        // The current picture alone, as the display shows it without the trail.
        const drawing::Canvas current = ViewerWindow::picture({p.Segments()}, 0xFF0000, 0xC0C0C0);
        QCOMPARE(strays(rendered, current, stored, 0xFF0000, 0xC0C0C0), 0);
        // And the lines are there: as many pixels drawn as the display sets, within a tenth.
        int drawnPixels = 0;
        int setPixels = 0;
        for (int y = 0; y < rendered.height(); ++y) {
            for (int x = 0; x < rendered.width(); ++x) {
                const double t = towardsObject(rendered.pixel(x, y), drawing::pixelWord(0xFF0000),
                                               drawing::pixelWord(0xC0C0C0));
                drawnPixels += t >= 0.5 ? 1 : 0;
                setPixels += current.pixel(x, y) == 0xFF0000 ? 1 : 0;
            }
        }
        // Makes sure there is a real picture to compare; an almost empty one would make the check
        // for strays say little.
        QVERIFY(setPixels > 300);
        // Written with a multiplication to stay in whole numbers: with 1000 pixels set, the drawn
        // count may differ by less than 100.
        QVERIFY2(std::abs(drawnPixels - setPixels) * 10 < setPixels,
                 qPrintable(QStringLiteral("%1 against %2").arg(drawnPixels).arg(setPixels)));
    }

    void theTypedNameOrElseTheFilterChoosesTheFormat_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("bild.svg, PNG filter")
            << "bild.svg" << 0 << "bild.svg" << QByteArray("<?xml");
        // The extension decides whatever its case, and the name is written as it was typed.
        QTest::newRow("bild.PDF, SVG filter")
            << "bild.PDF" << 1 << "bild.PDF" << QByteArray("%PDF");
        QTest::newRow("bild, PDF filter") << "bild" << 2 << "bild.pdf" << QByteArray("%PDF");
        // The hex escape ends before the P, which is not a hex digit, so the bytes are 0x89
        // followed by the letters PNG.
        QTest::newRow("bild, PNG filter") << "bild" << 0 << "bild.png" << QByteArray("\x89PNG");
    }
    void theTypedNameOrElseTheFilterChoosesTheFormat() {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, start);
        w_->load(kCube, kCubeLines);
        saveByKey(dir_->filePath(typed), filter);
        QVERIFY(bytesOf(dir_->filePath(written)).startsWith(start));
        // Exactly one file may be there, so a stray file under the bare typed name would be
        // noticed too.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{written});
        const ScriptedDialogs::Shown& dialog = w_->dialogs.shown().constFirst();
        QCOMPARE(dialog.options.filter, QStringLiteral("PNG-Bild (*.png)|*.png|SVG-Grafik "
                                                       "(*.svg)|*.svg|PDF-Dokument (*.pdf)|*.pdf"));
        QVERIFY(dialog.options.confirmOverwrite);
    }

    void aNameThatGotItsExtensionIsAskedAboutBeforeItIsReplaced() {
        w_->load(kCube, kCubeLines);
        // The ending .txt names no picture format, so .png is added to it. The save dialog asked
        // about bild.txt, which does not exist, so the program has to ask about the longer name
        // itself.
        QFile old(file("bild.txt.png"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // The first answer is no and must leave the old bytes alone; the second attempt answers
        // yes and gets a PNG.
        w_->dialogs.yesNoAnswers = {false};
        saveByKey(file("bild.txt"));
        QCOMPARE(w_->dialogs.texts(),
                 QStringList{QStringLiteral("Die Datei %1 ist schon vorhanden.\rSoll sie ersetzt "
                                            "werden?")
                                 .arg(file("bild.txt.png"))});
        QCOMPARE(bytesOf(file("bild.txt.png")), QByteArray("old"));
        w_->dialogs.yesNoAnswers = {true};
        saveByKey(file("bild.txt"));
        QVERIFY(bytesOf(file("bild.txt.png")).startsWith("\x89PNG"));
    }

    void aFileThatCannotBeMadeGivesSavesMessage_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("no such folder") << "fehlt/bild.png";
        QTest::newRow("a folder") << "ordner.svg";
    }
    void aFileThatCannotBeMadeGivesSavesMessage() {
        QFETCH(QString, name);
        // A folder already has the name that the second row wants to save under, so no file can be
        // made there. The first row fails because its parent folder does not exist.
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("ordner.svg")));
        w_->load(kCube, kCubeLines);
        const QString full = dir_->filePath(name);
        saveByKey(full);
        QCOMPARE(w_->dialogs.texts(),
                 QStringList{QStringLiteral("Datei %1 kann nicht erstellt werden.").arg(full)});
        // The error box is the last dialog, after the save dialog that returned the name.
        QCOMPARE(w_->dialogs.shown().constLast().kind, ScriptedDialogs::Kind::ErrorBox);
    }

    void abbrechenLeavesNoFileAndAnOldOneAsItWas_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("existing");
        QTest::newRow("new PNG") << "neu.png" << false;
        QTest::newRow("SVG over an old file") << "alt.svg" << true;
        QTest::newRow("PDF over an old file") << "alt.pdf" << true;
    }
    void abbrechenLeavesNoFileAndAnOldOneAsItWas() {
        QFETCH(QString, name);
        QFETCH(bool, existing);
        w_->load(kCube, kCubeLines);
        const QString full = dir_->filePath(name);
        if (existing) {
            // The file object lives in this block, so the old content is closed and on disk before
            // the save begins.
            QFile old(full);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        {
            // The watcher has to exist before the save starts, because it answers the progress
            // dialog while saveByKey is still running.
            const ProgressDialogWatcher progress(ProgressDialogWatcher::Answer::Cancel);
            saveByKey(full);
            QCOMPARE(progress.shown().size(), 1);
            QCOMPARE(progress.shown().constFirst().label,
                     QStringLiteral("Das Bild wird gespeichert …"));
            QCOMPARE(progress.shown().constFirst().button, QStringLiteral("Abbrechen"));
        }
        QCOMPARE(QFileInfo::exists(full), existing);
        if (existing) {
            QCOMPARE(bytesOf(full), QByteArray("old"));
        }
        // Counts the files in the folder, so a partly written helper file left after the cancel
        // would be found as well.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files).size(), existing ? 1 : 0);
        // Cancelling is the user's own choice and brings no message.
        QVERIFY(w_->dialogs.texts().isEmpty());
    }

    void whileTheDemoTurnsTheSavedPictureIsThatOfTheMomentChosen() {
        w_->load(kCube, kCubeLines);
        QTest::mouseClick(w_->control("Demo"), Qt::LeftButton);
        // Gives the demo time for some ticks, so the cube is no longer in its loaded position.
        QTest::qWait(30);
        TVFormProbe p = w_->probe();
        std::vector<drawing::CanvasLine> atTheChoice;
        // The save dialog stays open a while, as a user's would; the demo goes on meanwhile.
        w_->dialogs.onShown = [&](const ScriptedDialogs::Shown& shown) {
            // The callback runs for other dialogs too; the segments are noted for the save dialog
            // alone.
            if (shown.kind != ScriptedDialogs::Kind::SaveFile) {
                return;
            }
            for (const geometry::TSegment& s : p.Segments()) {
                atTheChoice.push_back({s.SX1, s.SY1, s.SX2, s.SY2});
            }
            // The event loop runs during this wait, so the demo goes on turning after the segments
            // were noted.
            QTest::qWait(100);
        };
        saveByKey(file("bild.svg"));
        QVERIFY(p.DemoOn());
        // An edge the demo has turned end-on is a point on the screen: the file leaves it out.
        std::vector<drawing::CanvasLine> drawn;
        for (const drawing::CanvasLine& line : atTheChoice) {
            // A line counts as drawn when its ends differ in at least one coordinate. The order is
            // kept, so the file's lines can be compared by index.
            if (line.x0 != line.x1 || line.y0 != line.y1) {
                drawn.push_back(line);
            }
        }
        const SvgContent svg = readSvg(bytesOf(file("bild.svg")));
        QCOMPARE(svg.lines.size(), drawn.size());
        for (std::size_t i = 0; i < svg.lines.size(); ++i) {
            QCOMPARE(svg.lines[i].x0, drawn[i].x0);
            QCOMPARE(svg.lines[i].y0, drawn[i].y0);
            QCOMPARE(svg.lines[i].x1, drawn[i].x1);
            QCOMPARE(svg.lines[i].y1, drawn[i].y1);
        }
        // Without this check a demo standing still would pass: the moment of choice and the moment
        // of writing would give the same picture. One moved starting point is enough.
        bool moved = false;
        for (std::size_t i = 0; i < atTheChoice.size(); ++i) {
            moved = moved || p.Segments()[i].SX1 != atTheChoice[i].x0 ||
                    p.Segments()[i].SY1 != atTheChoice[i].y0;
        }
        QVERIFY2(moved, "the demo did not turn the object while the dialog was open");
    }

    void copyPutsThePixelsAndTheSvgOnTheClipboard() {
        showTurnedCube(true);
        // Cleared first, so that the checks cannot be met by something copied earlier.
        QGuiApplication::clipboard()->clear();
        pressOnTheWindow(Qt::Key_C);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        QVERIFY(data->hasImage());
        QCOMPARE(rgb(qvariant_cast<QImage>(data->imageData())),
                 rgb(w_->display()->grab().toImage()));
        // The object stands still between the copy and the save, so both must give the same SVG,
        // byte for byte. The name's extension selects SVG although the filter answer is PNG.
        saveByKey(file("bild.svg"));
        QCOMPARE(data->data(QStringLiteral("image/svg+xml")), bytesOf(file("bild.svg")));
    }

    void printPrintsThePictureBlackOnWhitePaper_data() {
        QTest::addColumn<int>("objectColour");  // index in Farbauswahl
        QTest::addColumn<QRgb>("printed");
        // Light green and white would be hard to see on paper and are expected as black, while red
        // keeps its colour.
        QTest::newRow("Hellgrün prints black") << 3 << QRgb(0xFF000000);
        QTest::newRow("Weiss prints black") << 8 << QRgb(0xFF000000);
        QTest::newRow("Rot prints red") << 5 << QRgb(0xFFFF0000);
    }
    void printPrintsThePictureBlackOnWhitePaper() {
        QFETCH(int, objectColour);
        QFETCH(QRgb, printed);
        w_->load(kCube, kCubeLines);
        QComboBox* colours = w_->control<QComboBox>("Farbauswahl");
        // The list starts one entry above the wanted one, so that a single Down reaches it: for 3
        // it starts at 2.
        colours->setCurrentIndex(objectColour == 0 ? 1 : objectColour - 1);
        QTest::keyClick(colours, Qt::Key_Down);  // the user's choice: its handler runs
        QCOMPARE(colours->currentIndex(), objectColour);
        // A file name as the answer sends the print job into a PDF, which can then be examined.
        w_->dialogs.printAnswers = {file("druck.pdf")};
        pressOnTheWindow(Qt::Key_P);
        QCOMPARE(w_->dialogs.shown().constLast().kind, ScriptedDialogs::Kind::Print);

        const QImage page = pdfPage(file("druck.pdf"), 40);
        QVERIFY(!page.isNull());
        int white = 0;
        int ink = 0;
        int other = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QRgb c = page.pixel(x, y);
                white += c == 0xFFFFFFFFu ? 1 : 0;
                ink += c == printed ? 1 : 0;
                // Pixels that are neither paper nor ink are counted, and none are allowed: a
                // printed background or a second line colour would show up here.
                other += c != 0xFFFFFFFFu && c != printed ? 1 : 0;
            }
        }
        // White paper: no background printed; the lines in their printed colour.
        QVERIFY2(white > page.width() * page.height() * 9 / 10, qPrintable(QString::number(white)));
        // Guards against an empty page, which would pass the check for white paper and the one for
        // other colours.
        QVERIFY(ink > 200);
        QCOMPARE(other, 0);
        // Centred and filling the width: ink near both side margins, as far from each.
        int left = page.width();
        int right = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (page.pixel(x, y) == printed) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // Compares the two side margins. For a page 331 wide with ink from 20 to 309, the left
        // margin is 20 and the right one 331 - 1 - 309 = 21. Three pixels are allowed for
        // rounding.
        QVERIFY(std::abs(left - (page.width() - 1 - right)) <= 3);
    }

    void printCancelledPrintsNothing() {
        w_->load(kCube, kCubeLines);
        // An empty optional stands for a print dialog that was cancelled.
        w_->dialogs.printAnswers = {std::nullopt};
        // The action is triggered directly, so the window need not be active for a key.
        w_->control<QAction>("PrintPicture")->trigger();
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files).size(), 0);
    }

    void worksheetIsSavedAsPdfWithTheChosenContent_data() {
        QTest::addColumn<bool>("task");
        QTest::addColumn<bool>("print");
        QTest::newRow("views drawn") << false << false;
        QTest::newRow("Aufgabe") << true << false;
        QTest::newRow("printed") << false << true;
    }
    void worksheetIsSavedAsPdfWithTheChosenContent() {
        QFETCH(bool, task);
        QFETCH(bool, print);
        w_->load(kCube, kCubeLines);
        if (print) {
            w_->dialogs.printAnswers.push_back(file("blatt.pdf"));
        } else {
            // The name is given without an extension, and the file is later read as blatt.pdf, so
            // the program has to add it.
            w_->dialogs.fileAnswers.push_back(file("blatt"));
        }
        // The click has to be queued before the dialog opens: trigger() does not return until the
        // dialog is closed, and the queued call runs in the dialog's own event loop.
        QTimer::singleShot(0, [task, print] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || dialog->windowTitle() != QStringLiteral("Arbeitsblatt")) {
                qWarning("no worksheet dialog");
                return;
            }
            if (task) {
                QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("Task")),
                                  Qt::LeftButton);
            }
            // Each button leads to its own further dialog, for which the matching answer was
            // queued above.
            QTest::mouseClick(dialog->findChild<QPushButton*>(print ? QStringLiteral("Print")
                                                                    : QStringLiteral("SavePdf")),
                              Qt::LeftButton);
        });
        w_->control<QAction>("Worksheet")->trigger();
        // The last dialog shown tells which way the worksheet went: a print dialog, or a save
        // dialog that offers PDF alone.
        if (print) {
            QCOMPARE(w_->dialogs.shown().constLast().kind, ScriptedDialogs::Kind::Print);
        } else {
            QCOMPARE(w_->dialogs.shown().constLast().options.filter,
                     QStringLiteral("PDF-Dokument (*.pdf)|*.pdf"));
        }
        const QString text = pdfText(file("blatt.pdf"));
        // These texts appear on the sheet with and without the task option; the option changes
        // what is drawn in the views.
        for (const char* heading : {"Arbeitsblatt: Dreitafelprojektion", "Aufriss", "Grundriss",
                                    "Seitenriss", "Perspektive", "Punkttabelle", "Linientabelle",
                                    "8 Punkte, 12 Linien", "Seite 1 von 1"}) {
            QVERIFY2(text.contains(QLatin1String(heading)), heading);
        }
        QVERIFY(text.contains(QStringLiteral("Datum: ") +
                              QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
        // In the Aufriss the back corners lie on the front ones: named together.
        QCOMPARE(text.contains(QLatin1String("P1, P5")), !task);
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("P7 +50 +50 +50"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("L12 +4 +8"))));
    }

    void abbrechenOfTheWorksheetLeavesNoFile() {
        w_->load(kCube, kCubeLines);
        w_->dialogs.fileAnswers.push_back(file("blatt.pdf"));
        // Queued for the same reason as in the test above: the worksheet dialog blocks the call
        // that opens it.
        QTimer::singleShot(0, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SavePdf")),
                              Qt::LeftButton);
        });
        {
            // The cancel comes after a file name was chosen, while the sheet is being made, so the
            // program already knows where it would have written.
            const ProgressDialogWatcher progress(ProgressDialogWatcher::Answer::Cancel);
            w_->control<QAction>("Worksheet")->trigger();
            QCOMPARE(progress.shown().size(), 1);
            QCOMPARE(progress.shown().constFirst().label,
                     QStringLiteral("Das Arbeitsblatt wird erstellt …"));
        }
        QVERIFY(!QFileInfo::exists(file("blatt.pdf")));
    }
};

// The generated .moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(PictureTest)
#include "tst_picture.moc"
