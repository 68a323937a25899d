// The main window's controls as the user sees them: the menu, each control's place, caption,
// font and picture, and the tab order. What the controls do is wired in Main.cpp.

#include "platform/EdgedToolBar.h"
#include "platform/FocusPanel.h"
#include "platform/FontSubstitutes.h"
#include "platform/HoldButton.h"
#include "platform/PaintBox.h"
#include "platform/Pictures.h"
#include "platform/TickSlider.h"
#include "platform/UpDown.h"
#include "viewer/DisplayInput.h"
#include "viewer/Main.h"
#include "viewer/RotationStepInput.h"
#include "viewer/StatusHints.h"
#include "viewer/TickDelay.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <limits>

namespace {

// The height covers the central area and the status bar but not the menu, whose height
// fixClientSize() adds. Of the 434 pixels the status bar takes 23, which leaves 411; both group
// boxes and the panel end at 401, so ten pixels stay free below them.
constexpr int kClientWidth = 632;
constexpr int kClientHeight = 434;
constexpr int kStatusBarHeight = 23;

// Left and top count from the parent's corner, not the window's, so the parent must be set in the
// constructor. The pointer comes back with its own type, which lets creation, naming and placing
// stand in one assignment to a member.
template <class W>
W* place(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// The system's font for this kind of widget, set so that the window's font does not reach it.
QFont systemFont(const QWidget* widget) {
    QFont font = QApplication::font(widget);
    // Qt fills each font attribute that is not marked as set from the parent widget. Marking all
    // of them stops that, even where the value came from the application's default.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

}  // namespace

// Must run before fixClientSize(), which measures MainMenu1. The entries get names and shortcuts
// here but no action.
void TVForm::createMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The menu keeps the system's menu font, not the window's.
    MainMenu1->setFont(systemFont(MainMenu1));

    File1 = MainMenu1->addMenu(QStringLiteral("&Datei"));
    File1->setObjectName(QStringLiteral("File1"));
    // Appends to File1, so File1 must exist first and the order of the calls is the order of the
    // entries. An empty key sequence, as for Worksheet, leaves the entry without a shortcut.
    const auto fileAction = [this](const char* name, const QString& caption,
                                   const QKeySequence& shortcut) {
        QAction* action = File1->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        return action;
    };
    OpenObject =
        fileAction("OpenObject", QStringLiteral("&Öffnen ..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    SavePicture = fileAction("SavePicture", QStringLiteral("Bild &speichern unter ..."),
                             QKeySequence(Qt::CTRL | Qt::Key_S));
    CopyPicture = fileAction("CopyPicture", QStringLiteral("Bild &kopieren"),
                             QKeySequence(Qt::CTRL | Qt::Key_C));
    PrintPicture = fileAction("PrintPicture", QStringLiteral("&Drucken ..."),
                              QKeySequence(Qt::CTRL | Qt::Key_P));
    Worksheet = fileAction("Worksheet", QStringLiteral("&Arbeitsblatt ..."), QKeySequence());
    File1->addSeparator();
    Exit = File1->addAction(QStringLiteral("&Beenden"));
    Exit->setObjectName(QStringLiteral("Exit"));

    Edit1 = MainMenu1->addMenu(QStringLiteral("&Editor"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    CreateNewObject = Edit1->addAction(QStringLiteral("&Editor"));
    CreateNewObject->setObjectName(QStringLiteral("CreateNewObject"));

    Help1 = MainMenu1->addMenu(QStringLiteral("&Hilfe"));
    Help1->setObjectName(QStringLiteral("Help1"));
    About = Help1->addAction(QStringLiteral("&Info"));
    About->setObjectName(QStringLiteral("About"));
}

// Each widget gets a parent, and Qt deletes it with that parent; the members are plain pointers
// that own nothing. A container must be created before the controls inside it.
void TVForm::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    // The main window lays this widget out between menu and status bar, so a top of 0 in it means
    // just below the menu.
    setCentralWidget(client);

    // Set on a group box, the regular font also reaches the children that set none of their own:
    // labels, lists, check boxes and most buttons. Only the exceptions need a setFont() call.
    const QFont regular = platform::msSansSerif(9, false);
    const QFont bold = platform::msSansSerif(9, true);

    // Created in tab order, so the focus chain follows it from the start.
    ToolBar1 = place(new platform::EdgedToolBar(client), "ToolBar1", 0, 0, 632, 30);
    Editor = place(new QPushButton(QStringLiteral("3D Editor"), ToolBar1), "Editor", 0, 2, 89, 23);
    Editor->setFont(regular);
    // Qt switches this off for buttons outside a dialog. With it on, Return presses the button
    // that has the focus, not just the space bar.
    Editor->setAutoDefault(true);

    GroupBox1 = place(new QGroupBox(QStringLiteral("Objekt Kontrolle:  "), client), "GroupBox1",
                      432, 34, 97, 367);
    GroupBox1->setFont(regular);
    struct HoldButtonSetting {
        // A reference to the form's member, so the loop below can store the new button straight
        // into it.
        platform::HoldButton*& button;
        const char* name;
        int left;
        int top;
        const char* picture;
    };
    // Columns lie at 16 and 48 and rows 32 apart, while a button is 33 wide and high: 16 + 33 =
    // 49, so neighbours overlap by one pixel. The row order is also the order of creation and of
    // holdButtons_. A new row needs a place in holdButtons_ and an entry in chainTabOrder().
    const HoldButtonSetting holdSettings[] = {
        {YRotateLeft, "YRotateLeft", 16, 22, "yrotate-left.xpm"},
        {YRotateRight, "YRotateRight", 48, 22, "yrotate-right.xpm"},
        {xRotateUp, "xRotateUp", 16, 54, "xrotate-up.xpm"},
        {xRotateDown, "xRotateDown", 48, 54, "xrotate-down.xpm"},
        {zRotateLeft, "zRotateLeft", 16, 86, "zrotate-left.xpm"},
        {zRotateRight, "zRotateRight", 48, 86, "zrotate-right.xpm"},
        {ShiftUp, "ShiftUp", 16, 118, "shift-up.xpm"},
        {ShiftDown, "ShiftDown", 48, 118, "shift-down.xpm"},
        {ShiftLeft, "ShiftLeft", 16, 150, "shift-left.xpm"},
        {ShiftRight, "ShiftRight", 48, 150, "shift-right.xpm"},
        {ZoomIn, "ZoomIn", 16, 182, "zoom-in.xpm"},
        {ZoomOut, "ZoomOut", 48, 182, "zoom-out.xpm"},
    };
    std::size_t index = 0;
    for (const HoldButtonSetting& s : holdSettings) {
        s.button = place(new platform::HoldButton(GroupBox1), s.name, s.left, s.top, 33, 33);
        const QIcon icon = platform::picture(s.picture);
        s.button->setIcon(icon);
        // Shows the picture at its own size instead of the style's icon size. For an icon without
        // sizes, value(0) gives an invalid QSize rather than reading past the list.
        s.button->setIconSize(icon.availableSizes().value(0));
        // A picture alone says nothing: its hint is its name for a screen reader and its
        // tooltip.
        s.button->setAccessibleName(viewer::accessibleNameFor(QString::fromLatin1(s.name)));
        s.button->setToolTip(s.button->accessibleName());
        holdButtons_[index++] = s.button;
    }
    // The window's default button; it has no click action of its own.
    YRotateLeft->setDefault(true);

    // The parent is fixed to GroupBox1, so the positions count from that box and its font applies.
    auto pushButton = [&](const char* name, const QString& caption, int left, int top, int width,
                          int height) {
        auto* button = place(new QPushButton(caption, GroupBox1), name, left, top, width, height);
        button->setAutoDefault(true);
        return button;
    };
    // The three buttons overlap by a pixel and together span 16 to 81, the same width as the hold
    // buttons above and the 65 pixel buttons below.
    xSpiegel = pushButton("xSpiegel", QStringLiteral("X"), 16, 215, 22, 25);
    ySpiegel = pushButton("ySpiegel", QStringLiteral("Y"), 37, 215, 23, 25);
    zSpiegel = pushButton("zSpiegel", QStringLiteral("Z"), 59, 215, 22, 25);
    for (QPushButton* mirror : {xSpiegel, ySpiegel, zSpiegel}) {
        mirror->setFont(bold);
    }
    Demo = pushButton("Demo", QStringLiteral("Demo"), 16, 248, 65, 33);
    Stop = pushButton("Stop", QStringLiteral("Stop"), 16, 284, 65, 33);
    Reset = pushButton("Reset", QStringLiteral("Reset"), 16, 320, 65, 33);

    Optionen =
        place(new QGroupBox(QStringLiteral("Optionen"), client), "Optionen", 536, 34, 89, 367);
    Optionen->setFont(regular);
    Label1 = place(new QLabel(QStringLiteral("Objektfarbe:"), Optionen), "Label1", 8, 20, 65, 13);
    Farbauswahl = place(new QComboBox(Optionen), "Farbauswahl", 8, 33, 73, 21);
    Farbauswahl->setMaxVisibleItems(9);
    Label3 = place(new QLabel(QStringLiteral("Hintergrund:"), Optionen), "Label3", 8, 67, 58, 13);
    Hintergrund = place(new QComboBox(Optionen), "Hintergrund", 8, 80, 73, 21);
    Hintergrund->setMaxVisibleItems(10);
    Label2 = place(new QLabel(QStringLiteral("Drehwinkel:"), Optionen), "Label2", 8, 116, 56, 13);
    Drehwinkel = place(new QLineEdit(Optionen), "Drehwinkel", 8, 129, 57, 21);
    // Without this call QLineEdit cuts the text off at 32767 characters.
    Drehwinkel->setMaxLength(std::numeric_limits<int>::max());  // no length limit
    Label4 = place(new QLabel(QStringLiteral("Verzögerung:"), Optionen), "Label4", 8, 168, 63, 13);
    Tempo = place(new platform::TickSlider(Optionen), "Tempo", 2, 181, 83, 30);
    Tempo->setRange(viewer::kMinTickDelay, viewer::kMaxTickDelay);
    // The timer below starts with the same constant; change both together, or the slider shows a
    // delay the timer does not use.
    Tempo->setPosition(viewer::kStartTickDelay);
    Tempo->setSingleStep(1);
    Tempo->setPageStep(2);
    Tempo->setTickInterval(1);
    // Each label names its control for a screen reader; no label has a mnemonic to act on.
    Label1->setBuddy(Farbauswahl);
    Label3->setBuddy(Hintergrund);
    Label2->setBuddy(Drehwinkel);
    Label4->setBuddy(Tempo);
    Spur = place(new QCheckBox(QStringLiteral("Spur"), Optionen), "Spur", 8, 301, 73, 17);
    Autogroesse =
        place(new QCheckBox(QStringLiteral("Autogrösse"), Optionen), "Autogroesse", 8, 334, 73, 17);
    // Sits against the right edge of Drehwinkel, which ends at 8 + 57 = 65, and overlaps it by one
    // pixel. Nothing here links the two controls or fills in the text field.
    Winkel = place(new platform::UpDown(Optionen), "Winkel", 64, 128, 16, 24);
    Winkel->setRange(viewer::kMinRotationStep, viewer::kMaxRotationStep);
    Winkel->setIncrement(1);
    Winkel->setPosition(viewer::kMinRotationStep);
    // Label2 can have only one buddy, the text field, so this control carries the same name
    // itself.
    Winkel->setAccessibleName(QStringLiteral("Drehwinkel"));

    Panel1 = place(new platform::FocusPanel(client), "Panel1", 8, 40, 417, 361);
    // Two pixels smaller than the panel each way and set in by one, which leaves a one pixel rim
    // of the panel visible on all sides.
    Display = place(new platform::PaintBox(Panel1), "Display", 1, 1, 415, 359);
    // Taken by a click and by Tab after the other controls; its focus shows on the bevel.
    Display->setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports mouse moves only while a button is held down.
    Display->setMouseTracking(true);
    Display->setCursor(Qt::OpenHandCursor);
    Display->setAccessibleName(QStringLiteral("Anzeige"));
    Display->setAccessibleDescription(viewer::displayDescription(0, 0));
    Panel1->watchFocusOf(Display);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    // The window gets a fixed size, so a grip would have nothing to do.
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setFixedHeight(kStatusBarHeight);
    StatusBar->setFont(systemFont(StatusBar));
    setStatusBar(StatusBar);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The delay counts in milliseconds. The timer is not started here.
    Timer1->setInterval(viewer::kStartTickDelay);
    // Qt's default coarse timer may be off by about five percent; the precise one aims at the
    // millisecond.
    Timer1->setTimerType(Qt::PreciseTimer);
}

// Needs every control from createControls() to exist. Each call puts one widget directly behind
// another, so the pairs must run from front to back: 26 entries make 25 calls. A control added to
// the form needs its place here too; Winkel is not part of the chain.
void TVForm::chainTabOrder() {
    QWidget* const chain[] = {
        Editor,     YRotateLeft, YRotateRight, xRotateUp,   xRotateDown, zRotateLeft, zRotateRight,
        ShiftUp,    ShiftDown,   ShiftLeft,    ShiftRight,  ZoomIn,      ZoomOut,     xSpiegel,
        ySpiegel,   zSpiegel,    Demo,         Stop,        Reset,       Farbauswahl, Hintergrund,
        Drehwinkel, Tempo,       Spur,         Autogroesse, Display};
    for (std::size_t i = 1; i < std::size(chain); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

void TVForm::fixClientSize() {
    // A main window's size includes its menu bar, so the menu's height is added to keep the area
    // below it constant. With a hint of 22 the window becomes 632 by 456. Call it after the menu
    // has its font and entries, because both change the hint.
    setFixedSize(kClientWidth, MainMenu1->sizeHint().height() + kClientHeight);
}
