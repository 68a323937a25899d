/*
 * Checks the main window from the outside, through its controls, and from the inside, through a
 * probe that reads and sets the form's fields. Each test gets a new window from init(), changes it
 * by key, click, action or direct call, and then compares control states, form values and the
 * number of canvas pixels in a given colour. Those counts carry most drawing tests: a known line
 * covers 200 pixels, so trails, recolouring and repainting show up as multiples of 200. User input
 * and selections set by the program are kept apart, because the form reacts to them differently.
 */
#include "ViewerWindow.h"

#include "platform/TickSlider.h"
#include "platform/UpDown.h"
#include "viewer/StatusHints.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

using drawing::Color;
using support::ScriptedDialogs;
using support::TVFormProbe;
using support::ViewerWindow;

namespace {

constexpr Color kBlack = ViewerWindow::kBlack;
constexpr Color kLightGreen = ViewerWindow::kLightGreen;
// The number of pixels on the whole canvas. A count equal to it proves that a single colour covers
// the display.
constexpr int kDisplayPixels = ViewerWindow::kWidth * ViewerWindow::kHeight;

// The only object most drawing tests need. Only the two X values are set, the rest keeps the
// defaults of TSegment. Drawn, it starts at column 107 in row 179 and counts as 200 pixels, one
// less than the 201 positions from -100 to 100.
geometry::TSegment horizontalLine() {
    geometry::TSegment s;
    s.X1 = -100;
    s.X2 = 100;
    return s;
}

}  // namespace

class TVFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerWindow> w_;

    // The probe is returned by value, yet what is set through it reaches the form: tests assign
    // Segments() and then see the lines on the display.
    TVFormProbe probe() { return w_->probe(); }
    // Finds a part of the window by its object name. The default type is enough for geometry, font
    // and focus; other tests name the class whose members they need, including menus, actions and
    // the timer.
    template <class W = QWidget>
    W* control(const char* name) {
        return w_->control<W>(name);
    }
    platform::PaintBox* display() { return w_->display(); }
    QAction* action(const char* name) { return control<QAction>(name); }
    int count(Color color) { return w_->count(color); }

private slots:
    // Qt Test runs this before each test function and before each data row, so no selection, trail
    // or colour carries over. cleanup() destroys the window again before the next one is built.
    void init() { w_ = std::make_unique<ViewerWindow>(); }
    void cleanup() { w_.reset(); }

    void startsWithTheStartValues() {
        TVFormProbe p = probe();
        QCOMPARE(p.Segments().size(), std::size_t{0});
        QCOMPARE(p.Extent(), 0.0);
        QCOMPARE(p.FitZoom(), 0);
        QCOMPARE(p.ZoomLevel(), 0);
        // 65280 is 0x00FF00, the same value that the name "Hellgrün" maps to, so the form's field
        // and the list's first selection agree.
        QCOMPARE(p.ObjColor(), Color{65280});
        QCOMPARE(p.BackColor(), Color{0});
        QCOMPARE(p.HeldButtons(), viewer::HeldButtonFlags{});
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
        QCOMPARE(count(kBlack), kDisplayPixels);
        QCOMPARE(tempo->ticks(), (std::set<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
        // tabWalksTheControlsInOrder() depends on this starting point, as its list begins with the
        // control after this one.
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
        // This list has no "Silber", so the positions part from index 7 on: "Violett" is 7 here
        // and 8 in the background list. Tests that select by index rely on this order.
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
        // Colours hold red in the low byte: "Rot" is 0x0000FF and "Blau" is 0xFF0000. The first
        // column picks the list, 1 for the object and 2 for the background.
        QTest::newRow("object Hellgrün") << 1 << 3 << Color{0x00FF00};
        QTest::newRow("object Blau") << 1 << 0 << Color{0xFF0000};
        QTest::newRow("object Rot") << 1 << 5 << Color{0x0000FF};
        QTest::newRow("background Silber") << 2 << 7 << Color{0xC0C0C0};
        QTest::newRow("background Violett") << 2 << 8 << Color{0x800080};
        // With any other number the colour passed in must survive. Index 0 selects "Blau", so
        // reading the list by mistake would give 0xFF0000 and not 0x123456.
        QTest::newRow("which 0 keeps") << 0 << 0 << Color{0x123456};
        QTest::newRow("which 3 keeps") << 3 << 0 << Color{0x123456};
    }
    void colorFromListMapsTheSelectedName() {
        QFETCH(int, which);
        QFETCH(int, index);
        QFETCH(Color, expected);
        control<QComboBox>(which == 2 ? "Hintergrund" : "Farbauswahl")->setCurrentIndex(index);
        // A start value that none of the rows expects from a list, so an untouched colour can be
        // told from a mapped one.
        Color color = 0x123456;
        probe().ColorFromList(color, which);
        QCOMPARE(color, expected);
    }

    void colorFromListKeepsTheColourForAnUnknownName() {
        auto* list = control<QComboBox>("Farbauswahl");
        list->addItem(QStringLiteral("hellgrün"));  // case matters
        // The added name is the tenth, so index 9 is selected. It differs from "Hellgrün" only in
        // its first letter and must find no colour.
        list->setCurrentIndex(list->count() - 1);
        Color color = 0x123456;
        probe().ColorFromList(color, 1);
        QCOMPARE(color, Color{0x123456});
    }

    // Where the user finds each control in the window below the menu: its rectangle there, and
    // a click at its centre reaches it (or, for a container, one of its controls).
    void controlsSitWhereTheUserFindsThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("area");
        const QString client = QStringLiteral("ClientArea");
        const QString holds = QStringLiteral("GroupBox1");
        const QString options = QStringLiteral("Optionen");
        struct Row {
            const char* name;
            QString container;
            QRect area;
        };
        // All rectangles are relative to the client area, also for nested controls: YRotateLeft at
        // x 448 lies 16 pixels inside GroupBox1, which starts at 432. Display sits one pixel
        // inside Panel1 on each side, so 417 x 361 leaves 415 x 359. Hold buttons are 33 wide but
        // 32 apart, so neighbours share one column of pixels.
        const Row rows[] = {
            {"ToolBar1", client, {0, 0, 632, 30}},
            {"Editor", "ToolBar1", {0, 2, 89, 23}},
            {"Panel1", client, {8, 40, 417, 361}},
            {"Display", "Panel1", {9, 41, 415, 359}},
            {"GroupBox1", client, {432, 34, 97, 367}},
            {"YRotateLeft", holds, {448, 56, 33, 33}},
            {"YRotateRight", holds, {480, 56, 33, 33}},
            {"xRotateUp", holds, {448, 88, 33, 33}},
            {"xRotateDown", holds, {480, 88, 33, 33}},
            {"zRotateLeft", holds, {448, 120, 33, 33}},
            {"zRotateRight", holds, {480, 120, 33, 33}},
            {"ShiftUp", holds, {448, 152, 33, 33}},
            {"ShiftDown", holds, {480, 152, 33, 33}},
            {"ShiftLeft", holds, {448, 184, 33, 33}},
            {"ShiftRight", holds, {480, 184, 33, 33}},
            {"ZoomIn", holds, {448, 216, 33, 33}},
            {"ZoomOut", holds, {480, 216, 33, 33}},
            {"xSpiegel", holds, {448, 249, 22, 25}},
            {"ySpiegel", holds, {469, 249, 23, 25}},
            {"zSpiegel", holds, {491, 249, 22, 25}},
            {"Demo", holds, {448, 282, 65, 33}},
            {"Stop", holds, {448, 318, 65, 33}},
            {"Reset", holds, {448, 354, 65, 33}},
            {"Optionen", client, {536, 34, 89, 367}},
            {"Label1", options, {544, 54, 65, 13}},
            {"Farbauswahl", options, {544, 67, 73, 21}},
            {"Label3", options, {544, 101, 58, 13}},
            {"Hintergrund", options, {544, 114, 73, 21}},
            {"Label2", options, {544, 150, 56, 13}},
            {"Drehwinkel", options, {544, 163, 57, 21}},
            {"Winkel", options, {600, 162, 16, 24}},
            {"Label4", options, {544, 202, 63, 13}},
            {"Tempo", options, {538, 215, 83, 30}},
            {"Spur", options, {544, 335, 73, 17}},
            {"Autogroesse", options, {544, 368, 73, 17}},
        };
        for (const Row& r : rows) {
            QTest::newRow(r.name) << QString::fromLatin1(r.name) << r.container << r.area;
        }
    }
    void controlsSitWhereTheUserFindsThem() {
        QFETCH(QString, name);
        QFETCH(QString, container);
        QFETCH(QRect, area);
        QWidget* clientArea = w_->form.centralWidget();
        QWidget* w = control(name.toLatin1().constData());
        QVERIFY(w->isVisible());
        QCOMPARE(w->parentWidget()->objectName(), container);
        // The position is mapped up through all parents, so a control moved within its group and a
        // group moved as a whole both show here.
        QCOMPARE(QRect(w->mapTo(clientArea, QPoint(0, 0)), w->size()), area);
        // childAt() returns the innermost visible widget. At the centre of Panel1 that is a
        // control inside it, which the ancestor test below accepts. A control covered by a sibling
        // fails, even if its own rectangle is right.
        QWidget* hit = clientArea->childAt(area.center());
        QVERIFY2(hit == w || w->isAncestorOf(hit),
                 qPrintable(hit != nullptr ? hit->objectName() : QStringLiteral("nothing")));
    }

    void windowHasItsFixedClientAreaBelowTheMenu() {
        // The menu's height depends on the system's font, so it is measured and every vertical
        // position is built on it.
        const int menu = control<QMenuBar>("MainMenu1")->height();
        QVERIFY(menu > 0);
        QCOMPARE(w_->form.windowTitle(), QStringLiteral("3D Gralon V1.0 "));
        // The 434 pixels below the menu are the client area's 411 and the status line's 23.
        QCOMPARE(w_->form.size(), QSize(632, menu + 434));
        // Equal limits are what keeps the user from resizing the window.
        QCOMPARE(w_->form.minimumSize(), w_->form.maximumSize());
        QCOMPARE(w_->form.centralWidget()->geometry(), QRect(0, menu, 632, 411));
        auto* status = control<QStatusBar>("StatusBar");
        QCOMPARE(status->geometry(), QRect(0, menu + 411, 632, 23));
        QVERIFY(!status->isSizeGripEnabled());
        QVERIFY(!(w_->form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w_->form.windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    void captionsAndFonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Editor") << "Editor"
                                << "3D Editor" << false;
        // The two trailing blanks belong to the caption and are compared as well.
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
        // Buttons that show a picture carry no text. The words for a screen reader are tested in
        // controlsHaveNamesToSpeak().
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
        // The caption sits behind a different getter in each class; check boxes count as buttons
        // here. A widget of some other class leaves the string empty and so fails unless its row
        // expects an empty caption.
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
        // font() tells the family that was asked for, not the one that is used for drawing, so
        // this holds on a system without that font.
        QCOMPARE(w->font().family(), QStringLiteral("MS Sans Serif"));
    }

    void windowFontIsBoldButMenuAndStatusLineKeepTheSystemFont() {
        QVERIFY(w_->form.font().bold());
        QCOMPARE(w_->form.font().pixelSize(), 9);
        QVERIFY(!control("StatusBar")->font().bold());
        // QApplication::font() with a widget returns the default for that widget's class, which
        // may differ from the general application font.
        QCOMPARE(control("StatusBar")->font(), QApplication::font(control("StatusBar")));
        QCOMPARE(control("MainMenu1")->font(), QApplication::font(control("MainMenu1")));
        // The substitute is a font that is really there.
        QVERIFY(QFontInfo(w_->form.font()).family() != QStringLiteral("MS Sans Serif"));
    }

    void menuHasItsThreeCommands() {
        auto* bar = control<QMenuBar>("MainMenu1");
        QStringList tops;
        for (QAction* a : bar->actions()) {
            tops << a->text();
        }
        QCOMPARE(tops, (QStringList{"&Datei", "&Editor", "&Hilfe"}));
        // "&Öffnen ..." first, then the picture's four entries; "&Beenden" stays last.
        QList<QAction*> file = control<QMenu>("File1")->actions();
        QCOMPARE(file.size(), 7);
        // The separator stands at index 5, just before "&Beenden". It has no name to look up, so
        // it is checked here and taken out before the remaining six entries are compared.
        QVERIFY(file[5]->isSeparator());
        file.removeAt(5);
        QCOMPARE(file, (QList<QAction*>{action("OpenObject"), action("SavePicture"),
                                        action("CopyPicture"), action("PrintPicture"),
                                        action("Worksheet"), action("Exit")}));
        QCOMPARE(action("OpenObject")->text(), QStringLiteral("&Öffnen ..."));
        QCOMPARE(action("OpenObject")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(action("Exit")->text(), QStringLiteral("&Beenden"));
        // Comparing the whole list also proves that the menu has no second entry.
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
        // Exactly one size must be offered. The icon size equals it, so the picture appears
        // without scaling.
        QCOMPARE(button->icon().availableSizes(), QList<QSize>{size});
        QCOMPARE(button->iconSize(), size);
        // The corner pixel has to be opaque grey. A picture whose background had become
        // transparent would fail here.
        QCOMPARE(button->icon().pixmap(size).toImage().pixelColor(0, 0), QColor(0xC0, 0xC0, 0xC0));
    }

    // What a screen reader says for a button that shows a picture only, and for the inputs
    // that their labels name.
    void controlsHaveNamesToSpeak_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spoken");
        // The input field speaks its label's text with the colon, while the arrows beside it have
        // a name of their own without one.
        const char* const rows[][2] = {
            {"YRotateLeft", "Y-Rotation links"},
            {"YRotateRight", "Y-Rotation rechts"},
            {"xRotateUp", "X-Rotation auf"},
            {"xRotateDown", "X-Rotation ab"},
            {"zRotateLeft", "Z-Rotation links"},
            {"zRotateRight", "Z-Rotation rechts"},
            {"ShiftUp", "Schiebt das Objekt nach oben"},
            {"ShiftDown", "Schiebt das Objekt nach unten"},
            {"ShiftLeft", "Schiebt das Objekt nach links"},
            {"ShiftRight", "Schiebt das Objekt nach rechts"},
            {"ZoomIn", "Zoom in das Objekt"},
            {"ZoomOut", "Zoom aus dem Objekt"},
            {"Drehwinkel", "Drehwinkel:"},
            {"Tempo", "Verzögerung:"},
            {"Winkel", "Drehwinkel"},
            {"ToolBar1", "Werkzeugleiste"},
        };
        for (const auto& row : rows) {
            // The spoken text goes through fromUtf8() because "Verzögerung:" has a letter outside
            // ASCII.
            QTest::newRow(row[0]) << row[0] << QString::fromUtf8(row[1]);
        }
    }
    void controlsHaveNamesToSpeak() {
        QFETCH(QString, name);
        QFETCH(QString, spoken);
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(control(name.toLatin1().constData()));
        QCOMPARE(accessible->text(QAccessible::Name), spoken);
    }

    // The hint of a hold button is its tooltip as well, and what a screen reader describes.
    void holdButtonsShowTheirHintAsATooltip_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        for (const char* name : {"YRotateLeft", "YRotateRight", "xRotateUp", "xRotateDown",
                                 "zRotateLeft", "zRotateRight", "ShiftUp", "ShiftDown", "ShiftLeft",
                                 "ShiftRight", "ZoomIn", "ZoomOut"}) {
            // The expected text is the status line's hint without its first character. The result
            // is dereferenced at once, so each name in this list needs a hint.
            QTest::newRow(name) << name << viewer::statusHintFor(QString::fromLatin1(name))->mid(1);
        }
    }
    void holdButtonsShowTheirHintAsATooltip() {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        QWidget* button = control(name.toLatin1().constData());
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description),
                 hint);
    }

    // Drehwinkel's arrows as a screen reader works them: each action is a click on an arrow,
    // so the field follows the step, and at a limit neither changes.
    void theRotationStepArrowsActAsTheirClicksForAScreenReader() {
        QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(control("Winkel"));
        QCOMPARE(spin->role(), QAccessible::SpinBox);
        auto* field = control<QLineEdit>("Drehwinkel");
        auto* arrows = control<platform::UpDown>("Winkel");
        const QString increase = QAccessibleActionInterface::increaseAction();
        const QString decrease = QAccessibleActionInterface::decreaseAction();
        // From the start value 1 this step leads to 2, and the field must follow without any key
        // press in it.
        spin->actionInterface()->doAction(increase);
        QCOMPARE(arrows->position(), 2);
        QCOMPARE(field->text(), QStringLiteral("2"));
        // The field's old text must not survive a change of the arrows: "050" gives way to "90".
        field->setText(QStringLiteral("050"));
        spin->valueInterface()->setCurrentValue(90);
        QCOMPARE(arrows->position(), 90);
        QCOMPARE(field->text(), QStringLiteral("90"));
        field->clear();
        // At the maximum of 90 the step does nothing. The field was cleared first, so a handler
        // that ran all the same would write "90" into it.
        spin->actionInterface()->doAction(increase);
        QCOMPARE(arrows->position(), 90);
        QCOMPARE(field->text(), QString());
        // A step that does change the position fills the empty field again: 90 becomes 89.
        spin->actionInterface()->doAction(decrease);
        QCOMPARE(arrows->position(), 89);
        QCOMPARE(field->text(), QStringLiteral("89"));
        // Neither the cleared field nor the step at the limit may bring up a message.
        QVERIFY(w_->dialogs.shown().isEmpty());
    }

    void tabWalksTheControlsInOrder() {
        // The 26 names form a closed ring: the walk starts on YRotateLeft, which has the focus in
        // a new window, and the last Tab returns to it. The arrows of Winkel are missing because
        // Tab does not stop there.
        const QStringList expected{"YRotateRight", "xRotateUp",   "xRotateDown", "zRotateLeft",
                                   "zRotateRight", "ShiftUp",     "ShiftDown",   "ShiftLeft",
                                   "ShiftRight",   "ZoomIn",      "ZoomOut",     "xSpiegel",
                                   "ySpiegel",     "zSpiegel",    "Demo",        "Stop",
                                   "Reset",        "Farbauswahl", "Hintergrund", "Drehwinkel",
                                   "Tempo",        "Spur",        "Autogroesse", "Display",
                                   "Editor",       "YRotateLeft"};
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            // The focus widget is asked for anew in each round, since the key has to go to the
            // control that the previous Tab reached.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
    }

    void choosingAnObjectColourRedrawsTheObjectInIt() {
        TVFormProbe p = probe();
        // The segments are put straight into the form, so nothing appears until DrawObject() runs.
        p.Segments() = {horizontalLine()};
        p.DrawObject();
        QCOMPARE(count(kLightGreen), 200);

        auto* list = control<QComboBox>("Farbauswahl");
        list->setFocus();
        // A key press counts as the user's choice and runs the handler, unlike setCurrentIndex().
        // One step down from "Hellgrün" at index 3 is index 4.
        QTest::keyClick(list, Qt::Key_Down);  // the user picks "Navy"
        QCOMPARE(list->currentText(), QStringLiteral("Navy"));
        QCOMPARE(p.ObjColor(), Color{0x800000});
        QCOMPARE(count(0x800000), 200);
        // The 200 navy pixels and the black ones add up to the whole canvas, so no light green
        // pixel is left behind.
        QCOMPARE(count(kBlack), kDisplayPixels - 200);
        QCOMPARE(display()->canvas().pixel(107, 179), Color{0x800000});
    }

    void choosingABackgroundFillsTheDisplayWithIt() {
        TVFormProbe p = probe();
        p.Segments() = {horizontalLine()};
        p.DrawObject();
        auto* list = control<QComboBox>("Hintergrund");
        list->setFocus();
        // One step down from "Schwarz" at index 6 reaches index 7.
        QTest::keyClick(list, Qt::Key_Down);  // "Silber"
        QCOMPARE(p.BackColor(), Color{0xC0C0C0});
        QCOMPARE(count(0xC0C0C0), kDisplayPixels - 200);
        // The fill covers the old picture, so a full count shows that the object was drawn again
        // on the new background.
        QCOMPARE(count(kLightGreen), 200);
    }

    void aSelectionSetByTheProgramRunsNoHandler() {
        TVFormProbe p = probe();
        // Index 0 is "Blau" and index 9 of the background list is "Weiss". The lists change, while
        // the form's colours and the canvas stay as they were.
        control<QComboBox>("Farbauswahl")->setCurrentIndex(0);
        control<QComboBox>("Hintergrund")->setCurrentIndex(9);
        QCOMPARE(p.ObjColor(), Color{65280});
        QCOMPARE(p.BackColor(), Color{0});
        QCOMPARE(count(kBlack), kDisplayPixels);
    }

    void trailKeepsEveryPictureUntilItIsSwitchedOff() {
        TVFormProbe p = probe();
        p.Segments() = {horizontalLine()};
        p.DrawObject();
        auto* spur = control<QCheckBox>("Spur");
        QTest::mouseClick(spur, Qt::LeftButton);
        QVERIFY(spur->isChecked());
        QCOMPARE(count(kLightGreen), 200);  // checking changes nothing at once

        // A positive second argument moves the line up: from row 179 to 129, then to 79. The three
        // rows do not touch, so the trail counts 3 x 200 = 600 pixels.
        geometry::ShiftObject(p.Segments(), 0, 50);
        p.DrawObject();
        geometry::ShiftObject(p.Segments(), 0, 50);
        p.DrawObject();
        QCOMPARE(count(kLightGreen), 600);

        QTest::mouseClick(spur, Qt::LeftButton);  // off: only the current picture stays
        QVERIFY(!spur->isChecked());
        QCOMPARE(count(kLightGreen), 200);
        // Row 79 is the last position after both shifts, so the picture that stays is the current
        // one and not the first.
        QCOMPARE(display()->canvas().pixel(207, 79), kLightGreen);

        // Switched on and off by the program, the click handler runs as well.
        spur->setChecked(true);
        // The line goes back down to row 129. With the trail on, the one at row 79 stays, which
        // makes 400 pixels.
        geometry::ShiftObject(p.Segments(), 0, -50);
        p.DrawObject();
        QCOMPARE(count(kLightGreen), 400);
        spur->setChecked(false);
        QCOMPARE(count(kLightGreen), 200);
    }

    void trailDrawsInTheColourSelectedInTheObjectList() {
        TVFormProbe p = probe();
        p.Segments() = {horizontalLine()};
        p.DrawObject();
        control<QCheckBox>("Spur")->setChecked(true);
        // Selecting by program leaves ObjColor alone, so the form's field and the list now name
        // different colours. That difference is what this test needs.
        control<QComboBox>("Farbauswahl")->setCurrentIndex(5);  // "Rot", set by the program
        geometry::ShiftObject(p.Segments(), 0, 50);
        p.DrawObject();  // ObjColor is still light green, the trail takes the list's red
        // Only one line is new, so 400 red pixels mean that the earlier line, first drawn in light
        // green, has turned red too.
        QCOMPARE(count(0x0000FF), 400);
    }

    void aPaintRequestRepaintsTheDisplay() {
        TVFormProbe p = probe();
        // The object is stored but not drawn, so the light green pixels counted below can only
        // come from the paint request.
        p.Segments() = {horizontalLine()};
        drawing::Canvas& canvas = display()->canvas();
        // A white line drawn past the form, straight onto the canvas, stands for content that a
        // repaint has to remove.
        canvas.setPenColor(0xFFFFFF);
        canvas.moveTo(0, 0);
        canvas.lineTo(400, 300);
        control<platform::TickSlider>("Tempo")->clearTicks();
        // The counts follow directly, with no event loop in between, so the request has to be
        // carried out before it returns.
        display()->requestPaint();
        QCOMPARE(count(0xFFFFFF), 0);
        QCOMPARE(count(kLightGreen), 200);
        // The marks were cleared above and all nine, 10 to 90, are back. Painting the display sets
        // them each time and not only at the start.
        QCOMPARE(control<platform::TickSlider>("Tempo")->ticks().size(), std::size_t{9});
    }

    void aboutShowsOneBoxBesideTheMainWindow() {
        action("About")->trigger();
        // The second call comes while the box is already open and must not produce another one.
        action("About")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&w_->about));
        int shownBoxes = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The condition adds 1 for each visible window of that name, so hidden top-level
            // windows are not counted.
            shownBoxes += w->objectName() == QStringLiteral("AboutForm") && w->isVisible();
        }
        QCOMPARE(shownBoxes, 1);
        QVERIFY(!w_->about.isModal());
        QCOMPARE(w_->about.windowTitle(), QStringLiteral("Info"));
        QCOMPARE(w_->about.size(), QSize(292, 112));
        auto* image = w_->about.findChild<QLabel*>(QStringLiteral("Image1"));
        QVERIFY(image != nullptr);
        // The picture is 300 pixels wide in a box of 292, so its last 8 columns lie outside the
        // window.
        QCOMPARE(image->geometry(), QRect(0, 0, 300, 112));
        QCOMPARE(image->pixmap().size(), QSize(300, 112));
        // The picture's name and version, for a screen reader.
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(image);
        QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Gralon"));
        QCOMPARE(picture->text(QAccessible::Description), QStringLiteral("Version 1.0"));

        // The main window goes on working while the box is open.
        auto* list = control<QComboBox>("Hintergrund");
        // One step up from "Schwarz" at index 6 is "Rot" at index 5, which is 0x0000FF. The
        // handler running at all shows that the box does not block the main window.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(probe().BackColor(), Color{0x0000FF});

        w_->about.close();
        QVERIFY(!w_->about.isVisible());
        // Closing only hides the box. It is a member of the window fixture, so the same object has
        // to open again.
        action("About")->trigger();
        QVERIFY(w_->about.isVisible());
        QVERIFY(w_->dialogs.shown().isEmpty());
    }

    void anErrorInAHandlerIsShownAndTheProgramGoesOn() {
        // The window made by init() has to go first. Assigning alone would build the new one while
        // the old one still exists.
        w_.reset();
        // These bytes take the place of the box's picture. They are not read as a JPEG until the
        // command runs, so building the window succeeds.
        w_ = std::make_unique<ViewerWindow>(QByteArray("this is not a JPEG picture"));
        action("About")->trigger();
        QCOMPARE(w_->dialogs.shown().size(), 1);
        const ScriptedDialogs::Shown& shown = w_->dialogs.shown().front();
        QCOMPARE(shown.kind, ScriptedDialogs::Kind::ErrorBox);
        QCOMPARE(shown.caption, QStringLiteral("Gralon"));
        // Only the start of the message is fixed here, so more detail may follow it.
        QVERIFY2(shown.text.startsWith(QStringLiteral("Das JPEG-Bild kann nicht gelesen werden")),
                 qPrintable(shown.text));
        // The error strikes before the box appears, so no half-filled window is left on the
        // screen.
        QVERIFY(!w_->about.isVisible());

        // After the error the event handling must still work: the next choice sets the field and
        // fills the whole display, as no object is loaded.
        auto* list = control<QComboBox>("Hintergrund");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(probe().BackColor(), Color{0xC0C0C0});
        QCOMPARE(count(0xC0C0C0), kDisplayPixels);
    }

    void exitClosesTheMainWindow() {
        // The action is triggered directly, so this test needs neither an open menu nor an active
        // window.
        action("Exit")->trigger();
        QVERIFY(!w_->form.isVisible());
    }
};

// Creates the application and runs the slots in the order of their declaration. The class is
// declared in a source file, so its generated meta-object code is included right after this line.
QTEST_MAIN(TVFormTest)
#include "tst_vform.moc"
