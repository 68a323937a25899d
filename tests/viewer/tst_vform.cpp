#include "TVFormProbe.h"

#include "platform/Canvas.h"
#include "platform/PaintBox.h"
#include "platform/TickSlider.h"
#include "platform/UpDown.h"
#include "tests/support/ScriptedDialogs.h"
#include "viewer/About.h"
#include "viewer/Main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <memory>

using platform::Color;
using support::ScriptedDialogs;

namespace {

constexpr Color kBlack = 0x000000;
constexpr Color kLightGreen = 0x00FF00;

geometry::TSegment horizontalLine() {
    geometry::TSegment s;
    s.X1 = -100;
    s.X2 = 100;
    return s;
}

// How many display pixels have the colour.
int count(platform::PaintBox* display, Color color) {
    const platform::Canvas& c = display->canvas();
    int n = 0;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            n += c.pixel(x, y) == color ? 1 : 0;
        }
    }
    return n;
}

}  // namespace

class TVFormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TVForm> form_;
    std::unique_ptr<TAboutForm> about_;

    TVFormProbe probe() { return TVFormProbe(*form_); }
    template <class W = QWidget>
    W* control(const char* name) {
        W* w = probe().control<W>(name);
        if (w == nullptr) {
            qFatal("no control %s", name);
        }
        return w;
    }
    platform::PaintBox* display() { return control<platform::PaintBox>("Display"); }
    QAction* action(const char* name) { return control<QAction>(name); }

    void showForm(QByteArray aboutPicture = TAboutForm::TitlePicture()) {
        form_ = std::make_unique<TVForm>();
        about_ = std::make_unique<TAboutForm>(nullptr, std::move(aboutPicture));
        form_->setAboutForm(about_.get());
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

private slots:
    void init() {
        dialogs_ = std::make_unique<ScriptedDialogs>();
        showForm();
    }
    void cleanup() {
        about_.reset();
        form_.reset();
        dialogs_.reset();
    }

    void startsWithTheStartValues() {
        TVFormProbe p = probe();
        QCOMPARE(p.Segments().size(), std::size_t{0});
        QCOMPARE(p.Extent(), 0.0);
        QCOMPARE(p.FitZoom(), 0);
        QCOMPARE(p.ZoomLevel(), 0);
        QCOMPARE(p.ObjColor(), Color{65280});
        QCOMPARE(p.BackColor(), Color{0});
        QCOMPARE(p.HeldButtons(), (std::array<bool, 12>{}));
        QVERIFY(!p.DemoOn());
        QVERIFY(p.DemoNewMove());
        QVERIFY(p.FitPending());
        QCOMPARE(p.DemoMove(), 0);
        QCOMPARE(p.DemoMoveSteps(), 0);
        QCOMPARE(p.DemoStepCount(), 0);

        QCOMPARE(control<QComboBox>("Farbauswahl")->currentText(), QStringLiteral("Hellgrün"));
        QCOMPARE(control<QComboBox>("Hintergrund")->currentText(), QStringLiteral("Schwarz"));
        QCOMPARE(control<QLineEdit>("Drehwinkel")->text(), QStringLiteral("1"));
        auto* winkel = control<platform::UpDown>("Winkel");
        QCOMPARE(winkel->position(), 1);
        QCOMPARE(winkel->minimum(), 1);
        QCOMPARE(winkel->maximum(), 90);
        auto* tempo = control<platform::TickSlider>("Tempo");
        QCOMPARE(tempo->position(), 1);
        QCOMPARE(tempo->minimum(), 1);
        QCOMPARE(tempo->maximum(), 100);
        QCOMPARE(tempo->singleStep(), 1);
        QCOMPARE(tempo->pageStep(), 2);
        QVERIFY(!control<QCheckBox>("Spur")->isChecked());
        QVERIFY(!control<QCheckBox>("Autogroesse")->isChecked());
        QVERIFY(control<QStatusBar>("StatusBar")->currentMessage().isEmpty());
        auto* timer = control<QTimer>("Timer1");
        QVERIFY(!timer->isActive());
        QCOMPARE(timer->interval(), 1);
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);

        // The first paint filled the display and set the slider's marks.
        QCOMPARE(count(display(), kBlack), 415 * 359);
        QCOMPARE(tempo->ticks(), (std::set<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
        QCOMPARE(QApplication::focusWidget(), control("YRotateLeft"));
    }

    void colourListsOfferTheirNames() {
        auto items = [](QComboBox* box) {
            QStringList names;
            for (int i = 0; i < box->count(); ++i) {
                names << box->itemText(i);
            }
            return names;
        };
        QCOMPARE(items(control<QComboBox>("Farbauswahl")),
                 (QStringList{"Blau", "Grau", "Grün", "Hellgrün", "Navy", "Rot", "Schwarz",
                              "Violett", "Weiss"}));
        QCOMPARE(items(control<QComboBox>("Hintergrund")),
                 (QStringList{"Blau", "Grau", "Grün", "Hellgrün", "Navy", "Rot", "Schwarz",
                              "Silber", "Violett", "Weiss"}));
        QVERIFY(!control<QComboBox>("Farbauswahl")->isEditable());
        QVERIFY(!control<QComboBox>("Hintergrund")->isEditable());
    }

    void colorFromListMapsTheSelectedName_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("index");
        QTest::addColumn<Color>("expected");
        QTest::newRow("object Hellgrün") << 1 << 3 << Color{0x00FF00};
        QTest::newRow("object Blau") << 1 << 0 << Color{0xFF0000};
        QTest::newRow("object Rot") << 1 << 5 << Color{0x0000FF};
        QTest::newRow("background Silber") << 2 << 7 << Color{0xC0C0C0};
        QTest::newRow("background Violett") << 2 << 8 << Color{0x800080};
        QTest::newRow("which 0 keeps") << 0 << 0 << Color{0x123456};
        QTest::newRow("which 3 keeps") << 3 << 0 << Color{0x123456};
    }
    void colorFromListMapsTheSelectedName() {
        QFETCH(int, which);
        QFETCH(int, index);
        QFETCH(Color, expected);
        control<QComboBox>(which == 2 ? "Hintergrund" : "Farbauswahl")->setCurrentIndex(index);
        Color color = 0x123456;
        probe().ColorFromList(color, which);
        QCOMPARE(color, expected);
    }

    void colorFromListKeepsTheColourForAnUnknownName() {
        auto* list = control<QComboBox>("Farbauswahl");
        list->addItem(QStringLiteral("hellgrün"));  // case matters
        list->setCurrentIndex(list->count() - 1);
        Color color = 0x123456;
        probe().ColorFromList(color, 1);
        QCOMPARE(color, Color{0x123456});
    }

    void controlsSitWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        const QString client = QStringLiteral("ClientArea");
        struct Row {
            const char* name;
            QString parent;
            QRect geometry;
        };
        const Row rows[] = {
            {"ToolBar1", client, {0, 0, 632, 30}},
            {"GroupBox1", client, {432, 34, 97, 367}},
            {"Optionen", client, {536, 34, 89, 367}},
            {"Panel1", client, {8, 40, 417, 361}},
            {"Editor", "ToolBar1", {0, 2, 89, 23}},
            {"Display", "Panel1", {1, 1, 415, 359}},
            {"YRotateLeft", "GroupBox1", {16, 22, 33, 33}},
            {"YRotateRight", "GroupBox1", {48, 22, 33, 33}},
            {"xRotateUp", "GroupBox1", {16, 54, 33, 33}},
            {"xRotateDown", "GroupBox1", {48, 54, 33, 33}},
            {"zRotateLeft", "GroupBox1", {16, 86, 33, 33}},
            {"zRotateRight", "GroupBox1", {48, 86, 33, 33}},
            {"ShiftUp", "GroupBox1", {16, 118, 33, 33}},
            {"ShiftDown", "GroupBox1", {48, 118, 33, 33}},
            {"ShiftLeft", "GroupBox1", {16, 150, 33, 33}},
            {"ShiftRight", "GroupBox1", {48, 150, 33, 33}},
            {"ZoomIn", "GroupBox1", {16, 182, 33, 33}},
            {"ZoomOut", "GroupBox1", {48, 182, 33, 33}},
            {"xSpiegel", "GroupBox1", {16, 215, 22, 25}},
            {"ySpiegel", "GroupBox1", {37, 215, 23, 25}},
            {"zSpiegel", "GroupBox1", {59, 215, 22, 25}},
            {"Demo", "GroupBox1", {16, 248, 65, 33}},
            {"Stop", "GroupBox1", {16, 284, 65, 33}},
            {"Reset", "GroupBox1", {16, 320, 65, 33}},
            {"Label1", "Optionen", {8, 20, 65, 13}},
            {"Farbauswahl", "Optionen", {8, 33, 73, 21}},
            {"Label3", "Optionen", {8, 67, 58, 13}},
            {"Hintergrund", "Optionen", {8, 80, 73, 21}},
            {"Label2", "Optionen", {8, 116, 56, 13}},
            {"Drehwinkel", "Optionen", {8, 129, 57, 21}},
            {"Winkel", "Optionen", {64, 128, 16, 24}},
            {"Label4", "Optionen", {8, 168, 63, 13}},
            {"Tempo", "Optionen", {2, 181, 83, 30}},
            {"Spur", "Optionen", {8, 301, 73, 17}},
            {"Autogroesse", "Optionen", {8, 334, 73, 17}},
        };
        for (const Row& r : rows) {
            QTest::newRow(r.name) << QString::fromLatin1(r.name) << r.parent << r.geometry;
        }
    }
    void controlsSitWhereTheLayoutPutsThem() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QWidget* w = control(name.toLatin1().constData());
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(w->geometry(), geometry);
        QVERIFY(w->isVisible());
    }

    void windowHasItsFixedClientAreaBelowTheMenu() {
        const int menu = control<QMenuBar>("MainMenu1")->height();
        QVERIFY(menu > 0);
        QCOMPARE(form_->windowTitle(), QStringLiteral("3D Gralon V1.0 "));
        QCOMPARE(form_->size(), QSize(632, menu + 434));
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        QCOMPARE(form_->centralWidget()->geometry(), QRect(0, menu, 632, 411));
        auto* status = control<QStatusBar>("StatusBar");
        QCOMPARE(status->geometry(), QRect(0, menu + 411, 632, 23));
        QVERIFY(!status->isSizeGripEnabled());
        QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    void captionsAndFonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Editor") << "Editor"
                                << "3D Editor" << false;
        QTest::newRow("GroupBox1") << "GroupBox1"
                                   << "Objekt Kontrolle:  " << false;
        QTest::newRow("Optionen") << "Optionen"
                                  << "Optionen" << false;
        QTest::newRow("xSpiegel") << "xSpiegel"
                                  << "X" << true;
        QTest::newRow("ySpiegel") << "ySpiegel"
                                  << "Y" << true;
        QTest::newRow("zSpiegel") << "zSpiegel"
                                  << "Z" << true;
        QTest::newRow("Demo") << "Demo"
                              << "Demo" << false;
        QTest::newRow("Stop") << "Stop"
                              << "Stop" << false;
        QTest::newRow("Reset") << "Reset"
                               << "Reset" << false;
        QTest::newRow("Label1") << "Label1"
                                << "Objektfarbe:" << false;
        QTest::newRow("Label3") << "Label3"
                                << "Hintergrund:" << false;
        QTest::newRow("Label2") << "Label2"
                                << "Drehwinkel:" << false;
        QTest::newRow("Label4") << "Label4"
                                << "Verzögerung:" << false;
        QTest::newRow("Spur") << "Spur"
                              << "Spur" << false;
        QTest::newRow("Autogroesse") << "Autogroesse"
                                     << "Autogrösse" << false;
        QTest::newRow("YRotateLeft") << "YRotateLeft"
                                     << "" << false;
        QTest::newRow("ZoomOut") << "ZoomOut"
                                 << "" << false;
    }
    void captionsAndFonts() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, bold);
        QWidget* w = control(name.toLatin1().constData());
        QString shown;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            shown = button->text();
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            shown = label->text();
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            shown = group->title();
        }
        QCOMPARE(shown, caption);
        QCOMPARE(w->font().bold(), bold);
        QCOMPARE(w->font().pixelSize(), 9);
        QCOMPARE(w->font().family(), QStringLiteral("MS Sans Serif"));
    }

    void windowFontIsBoldButMenuAndStatusLineKeepTheSystemFont() {
        QVERIFY(form_->font().bold());
        QCOMPARE(form_->font().pixelSize(), 9);
        QVERIFY(!control("StatusBar")->font().bold());
        QCOMPARE(control("StatusBar")->font(), QApplication::font(control("StatusBar")));
        QCOMPARE(control("MainMenu1")->font(), QApplication::font(control("MainMenu1")));
        // The substitute is a font that is really there.
        QVERIFY(QFontInfo(form_->font()).family() != QStringLiteral("MS Sans Serif"));
    }

    void menuHasItsThreeCommands() {
        auto* bar = control<QMenuBar>("MainMenu1");
        QStringList tops;
        for (QAction* a : bar->actions()) {
            tops << a->text();
        }
        QCOMPARE(tops, (QStringList{"&Datei", "&Editor", "&Hilfe"}));
        QCOMPARE(control<QMenu>("File1")->actions(), QList<QAction*>{action("Exit")});
        QCOMPARE(action("Exit")->text(), QStringLiteral("&Beenden"));
        QCOMPARE(control<QMenu>("Edit1")->actions(), QList<QAction*>{action("CreateNewObject")});
        QCOMPARE(action("CreateNewObject")->text(), QStringLiteral("&Editor"));
        QCOMPARE(control<QMenu>("Help1")->actions(), QList<QAction*>{action("About")});
        QCOMPARE(action("About")->text(), QStringLiteral("&Info"));
    }

    void holdButtonsShowTheirPictures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        const char* const band[] = {"YRotateLeft", "YRotateRight", "xRotateUp", "xRotateDown"};
        for (const char* n : band) {
            QTest::newRow(n) << n << QSize(20, 22);
        }
        QTest::newRow("zRotateLeft") << "zRotateLeft" << QSize(29, 27);
        QTest::newRow("zRotateRight") << "zRotateRight" << QSize(29, 27);
        const char* const triangles[] = {"ShiftUp", "ShiftDown", "ShiftLeft", "ShiftRight"};
        for (const char* n : triangles) {
            QTest::newRow(n) << n << QSize(20, 22);
        }
        QTest::newRow("ZoomIn") << "ZoomIn" << QSize(20, 20);
        QTest::newRow("ZoomOut") << "ZoomOut" << QSize(20, 20);
    }
    void holdButtonsShowTheirPictures() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        auto* button = control<QPushButton>(name.toLatin1().constData());
        QCOMPARE(button->icon().availableSizes(), QList<QSize>{size});
        QCOMPARE(button->iconSize(), size);
        QCOMPARE(button->icon().pixmap(size).toImage().pixelColor(0, 0), QColor(0xC0, 0xC0, 0xC0));
    }

    void tabWalksTheControlsInOrder() {
        const QStringList expected{
            "YRotateRight", "xRotateUp", "xRotateDown", "zRotateLeft", "zRotateRight",
            "ShiftUp",      "ShiftDown", "ShiftLeft",   "ShiftRight",  "ZoomIn",
            "ZoomOut",      "xSpiegel",  "ySpiegel",    "zSpiegel",    "Demo",
            "Stop",         "Reset",     "Farbauswahl", "Hintergrund", "Drehwinkel",
            "Tempo",        "Spur",      "Autogroesse", "Editor",      "YRotateLeft"};
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
    }

    void choosingAnObjectColourRedrawsTheObjectInIt() {
        TVFormProbe p = probe();
        p.Segments() = {horizontalLine()};
        p.DrawObject();
        QCOMPARE(count(display(), kLightGreen), 200);

        auto* list = control<QComboBox>("Farbauswahl");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);  // the user picks "Navy"
        QCOMPARE(list->currentText(), QStringLiteral("Navy"));
        QCOMPARE(p.ObjColor(), Color{0x800000});
        QCOMPARE(count(display(), 0x800000), 200);
        QCOMPARE(count(display(), kBlack), 415 * 359 - 200);
        QCOMPARE(display()->canvas().pixel(107, 179), Color{0x800000});
    }

    void choosingABackgroundFillsTheDisplayWithIt() {
        TVFormProbe p = probe();
        p.Segments() = {horizontalLine()};
        p.DrawObject();
        auto* list = control<QComboBox>("Hintergrund");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);  // "Silber"
        QCOMPARE(p.BackColor(), Color{0xC0C0C0});
        QCOMPARE(count(display(), 0xC0C0C0), 415 * 359 - 200);
        QCOMPARE(count(display(), kLightGreen), 200);
    }

    void aSelectionSetByTheProgramRunsNoHandler() {
        TVFormProbe p = probe();
        control<QComboBox>("Farbauswahl")->setCurrentIndex(0);
        control<QComboBox>("Hintergrund")->setCurrentIndex(9);
        QCOMPARE(p.ObjColor(), Color{65280});
        QCOMPARE(p.BackColor(), Color{0});
        QCOMPARE(count(display(), kBlack), 415 * 359);
    }

    void trailKeepsEveryPictureUntilItIsSwitchedOff() {
        TVFormProbe p = probe();
        p.Segments() = {horizontalLine()};
        p.DrawObject();
        auto* spur = control<QCheckBox>("Spur");
        QTest::mouseClick(spur, Qt::LeftButton);
        QVERIFY(spur->isChecked());
        QCOMPARE(count(display(), kLightGreen), 200);  // checking changes nothing at once

        geometry::ShiftObject(p.Segments(), 0, 50);
        p.DrawObject();
        geometry::ShiftObject(p.Segments(), 0, 50);
        p.DrawObject();
        QCOMPARE(count(display(), kLightGreen), 600);

        QTest::mouseClick(spur, Qt::LeftButton);  // off: only the current picture stays
        QVERIFY(!spur->isChecked());
        QCOMPARE(count(display(), kLightGreen), 200);
        QCOMPARE(display()->canvas().pixel(207, 79), kLightGreen);

        // Switched on and off by the program, the click handler runs as well.
        spur->setChecked(true);
        geometry::ShiftObject(p.Segments(), 0, -50);
        p.DrawObject();
        QCOMPARE(count(display(), kLightGreen), 400);
        spur->setChecked(false);
        QCOMPARE(count(display(), kLightGreen), 200);
    }

    void trailDrawsInTheColourSelectedInTheObjectList() {
        TVFormProbe p = probe();
        p.Segments() = {horizontalLine()};
        p.DrawObject();
        control<QCheckBox>("Spur")->setChecked(true);
        control<QComboBox>("Farbauswahl")->setCurrentIndex(5);  // "Rot", set by the program
        geometry::ShiftObject(p.Segments(), 0, 50);
        p.DrawObject();  // ObjColor is still light green, the trail takes the list's red
        QCOMPARE(count(display(), 0x0000FF), 400);
    }

    void aPaintRequestRepaintsTheDisplay() {
        TVFormProbe p = probe();
        p.Segments() = {horizontalLine()};
        platform::Canvas& canvas = display()->canvas();
        canvas.setPenColor(0xFFFFFF);
        canvas.moveTo(0, 0);
        canvas.lineTo(400, 300);
        control<platform::TickSlider>("Tempo")->clearTicks();
        display()->requestPaint();
        QCOMPARE(count(display(), 0xFFFFFF), 0);
        QCOMPARE(count(display(), kLightGreen), 200);
        QCOMPARE(control<platform::TickSlider>("Tempo")->ticks().size(), std::size_t{9});
    }

    void aboutShowsOneBoxBesideTheMainWindow() {
        action("About")->trigger();
        action("About")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
        int shownBoxes = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            shownBoxes += w->objectName() == QStringLiteral("AboutForm") && w->isVisible();
        }
        QCOMPARE(shownBoxes, 1);
        QVERIFY(!about_->isModal());
        QCOMPARE(about_->windowTitle(), QStringLiteral("Info"));
        QCOMPARE(about_->size(), QSize(292, 112));
        auto* image = about_->findChild<QLabel*>(QStringLiteral("Image1"));
        QVERIFY(image != nullptr);
        QCOMPARE(image->geometry(), QRect(0, 0, 300, 112));
        QCOMPARE(image->pixmap().size(), QSize(300, 112));

        // The main window goes on working while the box is open.
        auto* list = control<QComboBox>("Hintergrund");
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(probe().BackColor(), Color{0x0000FF});

        about_->close();
        QVERIFY(!about_->isVisible());
        action("About")->trigger();
        QVERIFY(about_->isVisible());
        QVERIFY(dialogs_->shown().isEmpty());
    }

    void anErrorInAHandlerIsShownAndTheProgramGoesOn() {
        showForm(QByteArray("this is not a JPEG picture"));
        action("About")->trigger();
        QCOMPARE(dialogs_->shown().size(), 1);
        const ScriptedDialogs::Shown& shown = dialogs_->shown().front();
        QCOMPARE(shown.kind, ScriptedDialogs::Kind::ErrorBox);
        QCOMPARE(shown.caption, QStringLiteral("Gralon"));
        QVERIFY2(shown.text.startsWith(QStringLiteral("Das JPEG-Bild kann nicht gelesen werden")),
                 qPrintable(shown.text));
        QVERIFY(!about_->isVisible());

        auto* list = control<QComboBox>("Hintergrund");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(probe().BackColor(), Color{0xC0C0C0});
        QCOMPARE(count(display(), 0xC0C0C0), 415 * 359);
    }

    void exitClosesTheMainWindow() {
        action("Exit")->trigger();
        QVERIFY(!form_->isVisible());
    }
};

QTEST_MAIN(TVFormTest)
#include "tst_vform.moc"
