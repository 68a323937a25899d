/*
 * Runs the viewer's window: it wires the controls and turns mouse, key and timer input into
 * changes of Segments, followed by a drawing. DrawObject replaces or keeps the previous picture by
 * means of the lines stored in the segments, while RepaintDisplay fills the display first. The
 * hold buttons and the demo share Timer1, so a press on a hold button or on the display ends the
 * demo. New objects come from the editor's tables, built either directly in the window or on
 * another thread and then swapped in.
 */
#include "viewer/Main.h"

#include "drawing/WireframeDrawing.h"
#include "editor/ObjectEditor.h"
#include "platform/AccessibleFaces.h"
#include "platform/Dialogs.h"
#include "platform/EdgedToolBar.h"
#include "platform/ErrorHandler.h"
#include "platform/FocusExitWatcher.h"
#include "platform/FontSubstitutes.h"
#include "platform/HoldButton.h"
#include "platform/InputGate.h"
#include "platform/KeyEventFilter.h"
#include "platform/MnemonicClicks.h"
#include "platform/MouseMoveRouter.h"
#include "platform/PaintBox.h"
#include "platform/Pictures.h"
#include "platform/ProgressRunner.h"
#include "platform/TickSlider.h"
#include "platform/WindowPlacement.h"
#include "platform/text/FileNames.h"
#include "platform/text/IntegerText.h"
#include "viewer/About.h"
#include "viewer/AutoDemo.h"
#include "viewer/ColorTable.h"
#include "viewer/DisplayInput.h"
#include "viewer/HoldActions.h"
#include "viewer/ObjectLoader.h"
#include "viewer/PicturePainting.h"
#include "viewer/RotationStepInput.h"
#include "viewer/StatusHints.h"
#include "viewer/TickDelay.h"
#include "viewer/ZoomFit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QStringView>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <string_view>

using platform::guarded;
using platform::guardedInput;

namespace {

const QString kBuildingObject = QStringLiteral("Das Objekt wird aufgebaut …");

// The one local file a drag carries; none for anything else.
std::optional<QString> droppedFile(const QMimeData* data) {
    // Several files, or an address that is not a local file, are turned down as a whole. The size
    // is tested before constFirst, which must not be called on an empty list.
    if (data == nullptr || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile()) {
        return std::nullopt;
    }
    return platform::localFileName(data->urls().constFirst());
}

QString text(std::u16string_view name) {
    return QStringView(name).toString();
}

}  // namespace

TVForm::TVForm(QWidget* parent) : QMainWindow(parent) {
    platform::installAccessibleFaces();
    setObjectName(QStringLiteral("VForm"));
    setWindowTitle(QStringLiteral("3D Gralon V1.0 "));
    setWindowIcon(platform::picture("gralon-icon.xpm"));
    // Fixed single border with system menu and minimise box, no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(platform::msSansSerif(9, true));
    setAcceptDrops(true);

    createMenu();
    createControls();
    chainTabOrder();
    // Connects the controls and actions through their pointers, so it can only run once they
    // exist.
    wireEvents();
    fixClientSize();
    YRotateLeft->setFocus();

    // Runs after the wiring. The selections it makes in the colour lists raise no activated
    // signal, so the colour handlers stay silent.
    platform::runGuarded([this] { FormCreate(this); });
}

TVForm::~TVForm() = default;

void TVForm::wireEvents() {
    connect(Exit, &QAction::triggered, this, guardedInput(this, [this](bool) { ExitClick(Exit); }));
    connect(SavePicture, &QAction::triggered, this,
            guardedInput(this, [this](bool) { SavePictureClick(SavePicture); }));
    connect(CopyPicture, &QAction::triggered, this,
            guardedInput(this, [this](bool) { CopyPictureClick(CopyPicture); }));
    connect(PrintPicture, &QAction::triggered, this,
            guardedInput(this, [this](bool) { PrintPictureClick(PrintPicture); }));
    connect(Worksheet, &QAction::triggered, this,
            guardedInput(this, [this](bool) { WorksheetClick(Worksheet); }));
    connect(About, &QAction::triggered, this,
            guardedInput(this, [this](bool) { AboutClick(About); }));
    connect(Editor, &QPushButton::clicked, this,
            guardedInput(Editor, [this](bool) { EditorClick(Editor); }));
    connect(CreateNewObject, &QAction::triggered, this,
            guardedInput(this, [this](bool) { EditorClick(CreateNewObject); }));
    connect(Reset, &QPushButton::clicked, this,
            guardedInput(Reset, [this](bool) { ResetClick(Reset); }));
    connect(Display, &platform::PaintBox::paintRequested, this,
            guarded([this] { DisplayPaint(Display); }));
    // activated: the user's choice only; a selection set by the program runs no handler.
    connect(Farbauswahl, &QComboBox::activated, this,
            guardedInput(Farbauswahl, [this](int) { FarbauswahlChange(Farbauswahl); }));
    connect(Hintergrund, &QComboBox::activated, this,
            guardedInput(Hintergrund, [this](int) { HintergrundChange(Hintergrund); }));
    // toggled: every change of state, by the user or by the program.
    connect(Spur, &QCheckBox::toggled, this, guarded([this](bool) { SpurClick(Spur); }));
    connect(Autogroesse, &QCheckBox::toggled, this,
            guarded([this](bool) { AutogroesseClick(Autogroesse); }));

    for (platform::HoldButton* button : holdButtons_) {
        connect(button, &platform::HoldButton::mouseDown, this,
                guardedInput(button,
                             [this, button](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
                                 NewMouseDown(button, b, m, p.x(), p.y());
                             }));
        // Must get through even when other input is held back: NewMouseUp is what stops the timer
        // after a hold, and without it the object would go on moving.
        connect(button, &platform::HoldButton::mouseUp, this,
                guarded([this, button](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
                    NewMouseUp(button, b, m, p.x(), p.y());
                }));
    }
    // The zooming itself happens in the ticks while the button is held; the click only switches
    // auto-size off and marks a fit as due.
    connect(ZoomIn, &QPushButton::clicked, this,
            guardedInput(ZoomIn, [this](bool) { ZoomClick(ZoomIn); }));
    connect(ZoomOut, &QPushButton::clicked, this,
            guardedInput(ZoomOut, [this](bool) { ZoomClick(ZoomOut); }));
    // timeout carries a private tag argument, hence the variadic parameter list.
    connect(Timer1, &QTimer::timeout, this, guarded([this](auto&&...) { Timer1Timer(Timer1); }));
    connect(xSpiegel, &QPushButton::clicked, this,
            guardedInput(xSpiegel, [this](bool) { xSpiegelClick(xSpiegel); }));
    connect(ySpiegel, &QPushButton::clicked, this,
            guardedInput(ySpiegel, [this](bool) { ySpiegelClick(ySpiegel); }));
    connect(zSpiegel, &QPushButton::clicked, this,
            guardedInput(zSpiegel, [this](bool) { zSpiegelClick(zSpiegel); }));
    connect(Demo, &QPushButton::clicked, this,
            guardedInput(Demo, [this](bool) { DemoClick(Demo); }));
    connect(Stop, &QPushButton::clicked, this,
            guardedInput(Stop, [this](bool) { StopClick(Stop); }));

    // The key is handed over by reference, so DrehwinkelKeyPress can replace a character that does
    // not belong in the field.
    auto* keys = new platform::KeyEventFilter(Drehwinkel);
    keys->onKeyPress = guarded([this](char& Key) { DrehwinkelKeyPress(Drehwinkel, Key); });
    keys->onKeyUp = guarded(
        [this](int& Key, Qt::KeyboardModifiers Shift) { DrehwinkelKeyUp(Drehwinkel, Key, Shift); });
    auto* exit = new platform::FocusExitWatcher(Drehwinkel);
    connect(exit, &platform::FocusExitWatcher::exited, this,
            guarded([this] { DrehwinkelExit(Drehwinkel); }));
    connect(Winkel, &platform::UpDown::clicked, this,
            guardedInput(Winkel, [this](platform::UpDown::Button b) { WinkelClick(Winkel, b); }));
    connect(Tempo, &platform::TickSlider::userChanged, this,
            guardedInput(Tempo, [this] { TempoChange(Tempo); }));

    auto* moves = new platform::MouseMoveRouter(this);
    moves->watch(centralWidget(), this);  // the window's free area
    QWidget* const movers[] = {ToolBar1,     Editor,    GroupBox1,   Optionen,    YRotateLeft,
                               YRotateRight, xRotateUp, xRotateDown, zRotateLeft, zRotateRight,
                               ShiftUp,      ShiftDown, ShiftLeft,   ShiftRight,  ZoomIn,
                               ZoomOut,      xSpiegel,  ySpiegel,    zSpiegel,    Demo,
                               Stop,         Reset,     Drehwinkel,  Spur,        Autogroesse};
    for (QWidget* mover : movers) {
        // Each control is its own sender, because NewMouseMove picks the status line by the
        // sender's object name.
        moves->watch(mover, mover);
    }
    connect(moves, &platform::MouseMoveRouter::moved, this,
            guarded([this](QObject* sender, Qt::KeyboardModifiers m, QPoint p) {
                NewMouseMove(sender, m, p.x(), p.y());
            }));
    new platform::MnemonicClicks(this);
    wireDisplayInput();
}

bool TVForm::event(QEvent* event) {
    // Menus report their (empty) status tips on hover; the status line belongs to the hints.
    if (event->type() == QEvent::StatusTip) {
        // Reported as handled, so QMainWindow does not replace the current hint with the empty
        // tip.
        return true;
    }
    return QMainWindow::event(event);
}

void TVForm::showEvent(QShowEvent* event) {
    // Only the first show centres the window; later ones leave it where the user has put it.
    if (!shownBefore_) {
        shownBefore_ = true;
        platform::centreOnScreen(*this);
        YRotateLeft->setFocus();
    }
    QMainWindow::showEvent(event);
}

// ---- Start values, colours and drawing ---------------------------------------------------

void TVForm::FormCreate(QObject* /*Sender*/) {
    HeldButtons.fill(false);
    DemoOn = false;
    // An extent of 0 stands for no object: Timer1Timer then stops the timer and makes no demo
    // move.
    Extent = 0.0;
    FitZoom = 0;
    for (std::u16string_view name : viewer::kObjectColorNames) {
        Farbauswahl->addItem(text(name));
    }
    for (std::u16string_view name : viewer::kBackgroundColorNames) {
        Hintergrund->addItem(text(name));
    }
    setStartOptions();
    // advanceDemo draws on this generator; a seed from the time of day lets the demo differ from
    // one start to the next.
    Random.seed(viewer::millisecondsSinceMidnightUtc());
    DemoNewMove = true;
    FitPending = true;
    DemoMove = 0;
    DemoStepCount = 0;
    DemoMoveSteps = 0;
}

void TVForm::setStartOptions() {
    Farbauswahl->setCurrentIndex(viewer::kObjectColorStartIndex);
    Hintergrund->setCurrentIndex(viewer::kBackgroundColorStartIndex);
    Winkel->setPosition(viewer::kMinRotationStep);
    // Read back from Winkel, so the field shows the position the control really has.
    Drehwinkel->setText(platform::IntToStr(Winkel->position()));
    // Selecting an entry from code raises no activated signal, so the two colours must be set by
    // hand to match the lists.
    ObjColor = viewer::kObjectStartColor;
    BackColor = viewer::kBackgroundStartColor;
}

// Which is 1 for the object list and 2 for the background list. A text that names no colour leaves
// `color` as it was, so callers put a usable value in first.
void TVForm::ColorFromList(drawing::Color& color, int Which) {
    QString selected;
    if (Which == 1) {
        selected = Farbauswahl->currentText();
    } else if (Which == 2) {
        selected = Hintergrund->currentText();
    }
    // QString holds UTF-16, so the name is compared in place without a copy; `selected` has to
    // live as long as the view.
    const QStringView view(selected);
    if (const auto value = viewer::colorOfName(std::u16string_view(view.utf16(), view.size()))) {
        color = *value;
    }
}

void TVForm::DrawObject(geometry::TSegmentArray& segments, drawing::Color NewColor,
                        drawing::Color EraseColor) {
    // For callers that have already changed the segments: the picture is drawn with no further
    // turn.
    DrawObject(segments, geometry::Turn(0, 0, 0), NewColor, EraseColor);
}

void TVForm::DrawObject(geometry::TSegmentArray& segments, const geometry::Turn& turn,
                        drawing::Color NewColor, drawing::Color EraseColor) {
    // The colour in which the lines of the last picture are drawn over; the background's colour
    // makes them vanish.
    drawing::Color previous = EraseColor;
    if (Spur->isChecked()) {
        // Trail: the previous picture is drawn again in the object colour and so stays.
        ColorFromList(NewColor, 1);
        // Taken after the list has been read, so the old and the new picture get the same colour.
        previous = NewColor;
    }
    // The drawing itself carries out the turn, so a caller that passes one must not have applied
    // it to the segments before.
    displayDrawing_->draw(Display->canvas(), segments, turn, previous, NewColor);
    Display->showChanges();
}

void TVForm::RepaintDisplay() {
    // BackColor is the fallback if the list's text names no colour.
    drawing::Color fill = BackColor;
    ColorFromList(fill, 2);
    drawing::Canvas& canvas = Display->canvas();
    canvas.setBrushSolid();
    canvas.setBrushColor(fill);
    // The outline, in whatever colour the pen last had, runs just outside the display.
    canvas.rectangle(-1, -1, canvas.width() + 1, canvas.height() + 1);
    // On the fresh fill, lines drawn over in the background colour leave no mark. In trail mode
    // the last picture comes back in the object colour, while older ones are gone.
    DrawObject(Segments, ObjColor, BackColor);
}

void TVForm::DisplayPaint(QObject* /*Sender*/) {
    RepaintDisplay();
    setDelayTicks();
}

void TVForm::setDelayTicks() {
    // Marks at 10, 20 and so on up to 90, in the milliseconds that TempoChange uses as the timer's
    // interval.
    for (int position = 10; position <= 90; position += 10) {
        Tempo->setTick(position);
    }
}

void TVForm::SpurClick(QObject* /*Sender*/) {
    // Switching the trail on needs no paint, as pictures stay from the next drawing on; switching
    // it off has to clear those left behind.
    if (!Spur->isChecked()) {
        RepaintDisplay();
    }
}

void TVForm::FarbauswahlChange(QObject* /*Sender*/) {
    ColorFromList(ObjColor, 1);
    RepaintDisplay();
}

void TVForm::HintergrundChange(QObject* /*Sender*/) {
    // Must be set along with the fill: later drawings erase in BackColor, and the old colour would
    // leave visible lines on the new background.
    ColorFromList(BackColor, 2);
    RepaintDisplay();
}

void TVForm::ExitClick(QObject* /*Sender*/) {
    close();
}

// ---- The picture leaves the program -------------------------------------------------------

viewer::PictureLines TVForm::pictureNow() {
    // Made from the segments, so it knows nothing of the older pictures of a trail; those exist
    // only in the canvas that pixelsNow reads.
    return viewer::pictureOf(Segments, Display->width(), Display->height(), ObjColor, BackColor);
}

QImage TVForm::pixelsNow() {
    return viewer::displayImage(Display->canvas(), Display->devicePixelRatioF());
}

void TVForm::SavePictureClick(QObject* /*Sender*/) {
    pictureOutput_.save(pictureNow(), pixelsNow());
}

void TVForm::CopyPictureClick(QObject* /*Sender*/) {
    pictureOutput_.copy(pictureNow(), pixelsNow());
}

void TVForm::PrintPictureClick(QObject* /*Sender*/) {
    pictureOutput_.print(pictureNow());
}

void TVForm::WorksheetClick(QObject* /*Sender*/) {
    // Without an editor the worksheet gets no tables and an empty file name.
    pictureOutput_.worksheet(pictureNow(), EditorForm != nullptr ? &EditorForm->tables() : nullptr,
                             EditorForm != nullptr ? EditorForm->fileName() : QString());
}

void TVForm::AboutClick(QObject* /*Sender*/) {
    if (AboutForm == nullptr) {
        return;
    }
    AboutForm->loadPicture();
    AboutForm->show();
    // A box that is already open may lie behind the window, where show alone would not bring it
    // forward.
    AboutForm->raise();
    AboutForm->activateWindow();
}

// ---- Loading and resetting the object ------------------------------------------------

void TVForm::LoadObject(double& extent) {
    // Reset and the reload inside a fit come here; both build on the window's own thread, unlike
    // showAcceptedObject.
    if (EditorForm == nullptr) {
        return;  // no tables to build from
    }
    // Every cell is converted before anything changes: a table that does not load leaves
    // the object, its extent and the picture as they were.
    showLoadedObject(viewer::readObjectCoordinates(EditorForm->tables()), extent);
}

void TVForm::showLoadedObject(const viewer::ObjectCoordinates& object, double& extent) {
    viewer::applyObjectCoordinates(object, Segments);
    Display->setAccessibleDescription(
        viewer::displayDescription(object.usedPointCount, object.lines.size()));
    // Of the load's fills and drawings only the last fill and what follows reach the screen;
    // the one paint here leaves the same pixels and stored lines as all of them.
    const drawing::Canvas& canvas = Display->canvas();
    viewer::prepareLoadedPicture(Segments, canvas.width(), canvas.height(), Spur->isChecked());
    extent = object.extent;
    // The coordinates are those of the tables again, so zoom steps count from 0. FitPending and
    // FitZoom are left to the caller.
    ZoomLevel = 0;
    DisplayPaint(Display);
}

// Collects on the window's thread what the worker needs, since widgets must not be read from
// another one. The choices are those of RepaintDisplay and DrawObject, so the worker's picture
// looks as if the window had drawn it.
viewer::LoadColors TVForm::loadColors() {
    viewer::LoadColors colors;
    colors.trail = Spur->isChecked();
    colors.fill = BackColor;
    ColorFromList(colors.fill, 2);
    colors.object = ObjColor;
    if (colors.trail) {
        ColorFromList(colors.object, 1);
    }
    colors.previous = colors.trail ? colors.object : BackColor;
    return colors;
}

void TVForm::EditorClick(QObject* /*Sender*/) {
    // Leaving the editor any other way than by OK keeps the object on the display as it is.
    if (EditorForm == nullptr || EditorForm->exec() != QDialog::Accepted) {
        return;
    }
    showAcceptedObject();
}

void TVForm::showAcceptedObject() {
    // The tables are read, the segments built and the picture drawn on another thread, while
    // the current object goes on turning; the window changes only here, once all is done.
    const int width = Display->canvas().width();
    const int height = Display->canvas().height();
    const viewer::LoadColors colors = loadColors();
    // The work writes to these locals only, so when it does not finish, returning early leaves the
    // window untouched.
    viewer::ShownObject shown;
    double extent = 0.0;
    std::size_t usedPoints = 0;
    if (!platform::runWithProgress(this, kBuildingObject, [&](platform::WorkProgress& progress) {
            const viewer::ObjectCoordinates object =
                viewer::readObjectCoordinates(EditorForm->tables(), &progress);
            shown = viewer::buildShownObject(object, width, height, colors, &progress);
            extent = object.extent;
            usedPoints = object.usedPointCount;
        })) {
        return;
    }
    Display->setAccessibleDescription(
        viewer::displayDescription(usedPoints, shown.segments.size()));
    // Segments, canvas and drawing belong together: the drawing can only erase the picture it made
    // itself. All three change before control returns to the event loop, so no tick meets a
    // mixture, and the old segments and drawing are freed with `shown`.
    Segments.swap(shown.segments);
    Display->canvas() = std::move(shown.canvas);
    displayDrawing_.swap(shown.drawing);
    setDelayTicks();
    Display->showChanges();
    Extent = extent;
    ZoomLevel = 0;
    // Depends on the new Extent, so it has to follow that assignment.
    FitZoom = viewer::fitZoomFor(Extent, Display->width());
    // If the box was on, this calls AutogroesseClick, which does nothing for a box that is off.
    // FitPending then makes the next fit work on the new object.
    Autogroesse->setChecked(false);
    FitPending = true;
}

// ---- A file given to the program or dropped on the window ---------------------------------

void TVForm::showFileSoon(const QString& fileName) {
    // Queued: the window shows first, and a drop ends before any box of the load opens.
    QTimer::singleShot(0, this, guardedInput(this, [this, fileName] { showFile(fileName); }));
}

void TVForm::showFile(const QString& fileName) {
    // When OK's check fails on the file, the editor opens on its tables after the check's
    // messages, so the user can correct them; its OK shows the object, "Abbrechen" leaves the
    // window as it was.
    if (EditorForm == nullptr || EditorForm->execOnFile(fileName) != QDialog::Accepted) {
        return;
    }
    showAcceptedObject();
}

void TVForm::dragEnterEvent(QDragEnterEvent* event) {
    // Not accepted while a modal window blocks this one, so no load can begin underneath an open
    // dialog.
    if (droppedFile(event->mimeData()) && !platform::blockedByModalWindow(this)) {
        event->acceptProposedAction();
    }
}

void TVForm::dropEvent(QDropEvent* event) {
    const std::optional<QString> fileName = droppedFile(event->mimeData());
    // Asked again, because a modal window may have opened since the drag entered.
    if (!fileName || platform::blockedByModalWindow(this)) {
        return;
    }
    event->acceptProposedAction();
    showFileSoon(*fileName);
}

void TVForm::ResetClick(QObject* /*Sender*/) {
    setStartOptions();
    // Only the thumb moves: the timer keeps its interval until the user moves the slider.
    Tempo->setPosition(viewer::kStartTickDelay);
    // If the trail was on, this already repaints the old object once, through SpurClick.
    Spur->setChecked(false);
    Autogroesse->setChecked(false);
    stopDemo();
    DemoNewMove = true;
    FitPending = true;
    DemoStepCount = 0;
    // Comes last, because the paint it ends in reads the colours and the trail box set above.
    LoadObject(Extent);
}

// ---- Hold buttons, mirrors and the tick --------------------------------------------------

void TVForm::enableTimer1() {
    // Starting a running QTimer begins its interval anew, so another press would put off the tick
    // that is due.
    if (!Timer1->isActive()) {
        Timer1->start();
    }
}

void TVForm::stopDemo() {
    DemoOn = false;
    // Stops the timer even while a button is held; endDemoByPress is the gentler way that looks at
    // the held flags first.
    Timer1->stop();
}

void TVForm::NewMouseDown(QObject* Sender, Qt::MouseButton /*Button*/,
                          Qt::KeyboardModifiers /*Shift*/, int /*X*/, int /*Y*/) {
    // The hold takes over from the demo. The timer is not stopped, since the hold needs it as
    // well.
    DemoOn = false;
    for (std::size_t i = 0; i < holdButtons_.size(); ++i) {
        // holdButtons_ and HeldButtons share the order of HeldButton, so the position found is
        // also the flag's index.
        if (Sender == holdButtons_[i]) {
            HeldButtons[i] = true;
        }
    }
    enableTimer1();
}

void TVForm::NewMouseUp(QObject* /*Sender*/, Qt::MouseButton /*Button*/,
                        Qt::KeyboardModifiers /*Shift*/, int /*X*/, int /*Y*/) {
    Timer1->stop();
    // Clears each flag whichever button was let go, so one release ends all holds, matching the
    // stopped timer.
    HeldButtons.fill(false);
}

void TVForm::Timer1Timer(QObject* /*Sender*/) {
    if (Extent == 0.0) {
        Timer1->stop();  // no object: this tick still runs to its end
    }
    // While only the demo runs, no flag is set and this changes nothing.
    viewer::performHeldButtonSteps(Segments, HeldButtons, Winkel->position(), ZoomLevel, FitZoom,
                                   FitPending, &displayDrawing_->sharedEnds());
    // Stays without effect unless the demo makes a move in this tick; the drawing at the end then
    // shows just what the held buttons did.
    geometry::Turn turn(0, 0, 0);
    if (DemoOn && Extent != 0.0) {
        // advanceDemo works on a copy of the four members. They are written back before DemoStep,
        // so the demo's state is kept even if a fit in there throws.
        viewer::DemoState demo{DemoNewMove, DemoMove, DemoMoveSteps, DemoStepCount};
        const viewer::DemoTick tick = viewer::advanceDemo(demo, Random, Winkel->position());
        DemoNewMove = demo.DemoNewMove;
        DemoMove = demo.DemoMove;
        DemoMoveSteps = demo.DemoMoveSteps;
        DemoStepCount = demo.DemoStepCount;
        if (tick.turns) {
            // May first fit the object, with drawings of its own. The turn it returns has not been
            // made yet; DrawObject makes it below.
            turn = DemoStep(Segments, ZoomLevel, Extent, FitPending, FitZoom, ObjColor, BackColor,
                            tick.move);
        }
    }
    DrawObject(Segments, turn, ObjColor, BackColor);
}

void TVForm::xSpiegelClick(QObject* /*Sender*/) {
    geometry::MirrorX(Segments);
    DrawObject(Segments, ObjColor, BackColor);
}

void TVForm::ySpiegelClick(QObject* /*Sender*/) {
    geometry::MirrorY(Segments);
    DrawObject(Segments, ObjColor, BackColor);
}

void TVForm::zSpiegelClick(QObject* /*Sender*/) {
    // Changes the coordinates and not the lines stored at the last drawing, so DrawObject can
    // still erase the old picture.
    geometry::MirrorZ(Segments);
    DrawObject(Segments, ObjColor, BackColor);
}

// ---- Auto demo and auto-size -------------------------------------------------------------

void TVForm::DemoClick(QObject* /*Sender*/) {
    DemoOn = true;
    enableTimer1();
}

void TVForm::StopClick(QObject* /*Sender*/) {
    stopDemo();
}

geometry::Turn TVForm::DemoStep(geometry::TSegmentArray& segments, std::int32_t& zoomLevel,
                                double& extent, bool& fitPending, std::int32_t fitZoom,
                                drawing::Color objColor, drawing::Color backColor,
                                std::int32_t move) {
    // A fit that is due runs to its end inside this tick, before the move, so the demo goes on
    // with an object of the fitted size.
    if (Autogroesse->isChecked() && fitPending) {
        FitObject(segments, zoomLevel, fitPending, extent, fitZoom, objColor, backColor);
        fitPending = false;
    }
    // Made by the tick's drawing, in the pass that projects each segment.
    return viewer::demoMoveTurn(move, Winkel->position());
}

void TVForm::FitObject(geometry::TSegmentArray& segments, std::int32_t& zoomLevel, bool& fitPending,
                       double& extent, std::int32_t fitZoom, drawing::Color objColor,
                       drawing::Color backColor) {
    // Each step is put on the screen at once: the whole animation runs inside one event.
    const auto drawStep = [&] {
        DrawObject(segments, objColor, backColor);
        Display->showChangesNow();
    };
    try {
        // The last function reloads the object when the fit asks for it. LoadObject writes to
        // Segments and ZoomLevel directly, so callers must pass these very members: with copies,
        // the fit would go on working on the object from before the reload.
        viewer::runFitObject(segments, zoomLevel, fitZoom, drawStep, [&] { LoadObject(extent); });
    } catch (...) {
        // A running demo would try the same fit on its next tick, inside the error box's
        // wait, and raise the message again: it stops before the message is shown.
        if (DemoOn) {
            stopDemo();
        }
        throw;
    }
    // Reached only when the fit has come to its end; after an exception it stays due.
    fitPending = false;
}

void TVForm::AutogroesseClick(QObject* /*Sender*/) {
    // Also called when the program changes the box. Switching it off, or on with no fit due, does
    // nothing.
    if (Autogroesse->isChecked() && FitPending) {
        FitObject(Segments, ZoomLevel, FitPending, Extent, FitZoom, ObjColor, BackColor);
    }
}

void TVForm::ZoomClick(QObject* /*Sender*/) {
    // With the box still on, the demo's next tick would fit the object and undo the size the user
    // has just chosen.
    Autogroesse->setChecked(false);
    FitPending = true;
}

// ---- Rotation step, delay and status hints -----------------------------------------------

void TVForm::DrehwinkelKeyPress(QObject* /*Sender*/, char& Key) {
    // A plain char may be signed; the cast keeps codes from 0x80 up between 128 and 255.
    if (!viewer::isRotationStepKey(QChar(static_cast<unsigned char>(Key)))) {
        Key = 0;
    }
}

void TVForm::DrehwinkelKeyUp(QObject* /*Sender*/, int& /*Key*/, Qt::KeyboardModifiers /*Shift*/) {
    const viewer::RotationStepEntry entry =
        viewer::rotationStepAfterKeyUp(Drehwinkel->text(), Winkel->position());
    if (entry.warning) {
        // Shown before the text is replaced, so the user still sees the entry the warning is
        // about.
        platform::dialogs().warningBox(*entry.warning);
    }
    if (entry.newText) {
        Drehwinkel->setText(*entry.newText);
    }
    // Set after every key, with or without a warning, so the next tick already turns by the step
    // that came out of the entry.
    Winkel->setPosition(entry.step);
}

void TVForm::DrehwinkelExit(QObject* /*Sender*/) {
    // Only an empty field needs filling here; other text has been dealt with in DrehwinkelKeyUp.
    if (Drehwinkel->text().isEmpty()) {
        Drehwinkel->setText(viewer::rotationStepTextOnExit(Drehwinkel->text()));
    }
}

void TVForm::WinkelClick(QObject* /*Sender*/, platform::UpDown::Button /*Button*/) {
    Drehwinkel->setText(platform::IntToStr(Winkel->position()));
}

void TVForm::TempoChange(QObject* /*Sender*/) {
    // Setting an interval restarts a running timer; the same delay must not hold it back.
    if (Timer1->interval() != Tempo->position()) {
        Timer1->setInterval(Tempo->position());
    }
    StatusBar->showMessage(platform::IntToStr(Tempo->position()) + QStringLiteral(" ms"));
}

void TVForm::NewMouseMove(QObject* Sender, Qt::KeyboardModifiers /*Shift*/, int /*X*/, int /*Y*/) {
    // A sender without a line of its own leaves the last message standing.
    if (const std::optional<QString> line =
            viewer::statusLineAfterMouseMove(Sender->objectName())) {
        StatusBar->showMessage(*line);
    }
}

// ---- The mouse, the wheel and the keys on the display; "Press"; "&Öffnen ..." -------------

void TVForm::wireDisplayInput() {
    connect(OpenObject, &QAction::triggered, this,
            guardedInput(this, [this](bool) { OpenObjectClick(OpenObject); }));
    connect(Display, &platform::PaintBox::mouseDown, this,
            guardedInput(Display, [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
                DisplayMouseDown(Display, b, m, p.x(), p.y());
            }));
    connect(Display, &platform::PaintBox::mouseMove, this,
            guardedInput(Display, [this](Qt::MouseButtons b, Qt::KeyboardModifiers m, QPoint p) {
                DisplayMouseMove(Display, b, m, p.x(), p.y());
            }));
    // A release always ends the drag, as it always ends a hold.
    connect(Display, &platform::PaintBox::mouseUp, this,
            guarded([this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
                DisplayMouseUp(Display, b, m, p.x(), p.y());
            }));
    connect(Display, &platform::PaintBox::wheelTurned, this,
            guardedInput(Display, [this](int angle, Qt::KeyboardModifiers m) {
                DisplayMouseWheel(Display, angle, m);
            }));
    Display->setKeyHandler([this](int key, Qt::KeyboardModifiers m) {
        // The display must learn whether the key was used, so the answer leaves the guarded call
        // through this variable. If the handler fails or does not run, it stays false and the key
        // counts as not taken.
        bool taken = false;
        guardedInput(Display, [&] { taken = DisplayKeyDown(Display, key, m); })();
        return taken;
    });
    connect(Display, &platform::PaintBox::keyReleased, this,
            guarded([this](int key, Qt::KeyboardModifiers m) { DisplayKeyUp(Display, key, m); }));
    for (platform::HoldButton* button : holdButtons_) {
        connect(button, &platform::HoldButton::stepRequested, this,
                guardedInput(button, [this, button] { NewPressAction(button); }));
    }
}

void TVForm::OpenObjectClick(QObject* /*Sender*/) {
    if (EditorForm == nullptr) {
        return;
    }
    if (const std::optional<QString> fileName = EditorForm->chooseFileToOpen()) {
        showFile(*fileName);
    }
}

void TVForm::endDemoByPress() {
    DemoOn = false;
    // A hold button pressed at the same time still needs the ticks, so the timer stops only when
    // no flag is set.
    if (std::find(HeldButtons.begin(), HeldButtons.end(), true) == HeldButtons.end()) {
        Timer1->stop();
    }
}

void TVForm::performStepsAndDraw(const viewer::ButtonSteps& steps, std::int32_t rotationStep) {
    // The steps are made first and drawn once, so several of them appear as a single movement.
    viewer::performButtonSteps(Segments, steps.button, steps.count, rotationStep, ZoomLevel,
                               FitZoom, FitPending, &displayDrawing_->sharedEnds());
    DrawObject(Segments, ObjColor, BackColor);
}

void TVForm::showDragCursor(Qt::KeyboardModifiers modifiers) {
    // A drag keeps the kind it began with, so Shift pressed halfway changes neither the movement
    // nor the cursor. Without a drag the cursor shows what a left press would start.
    const viewer::DragKind kind = drag_ ? drag_->kind : viewer::dragKindShown(modifiers);
    if (kind == viewer::DragKind::Shift) {
        Display->setCursor(Qt::SizeAllCursor);
    } else {
        Display->setCursor(drag_ ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    }
}

void TVForm::DisplayMouseDown(QObject* /*Sender*/, Qt::MouseButton Button,
                              Qt::KeyboardModifiers Shift, int X, int Y) {
    // Done for each press, even with a button that starts no drag.
    endDemoByPress();
    if (drag_) {
        return;  // a second button while dragging changes nothing
    }
    if (const std::optional<viewer::DragKind> kind = viewer::dragKindFor(Button, Shift)) {
        // A new state with both rests at 0, so no pixels carry over from an earlier drag.
        drag_ = viewer::DragState{*kind};
        dragButton_ = Button;
        // Movement is measured from this point; left out, the first move would jump by the
        // distance from where the last drag ended.
        dragLast_ = QPoint(X, Y);
    }
    showDragCursor(Shift);
}

void TVForm::DisplayMouseMove(QObject* /*Sender*/, Qt::MouseButtons /*Buttons*/,
                              Qt::KeyboardModifiers Shift, int X, int Y) {
    if (!drag_) {
        showDragCursor(Shift);
        return;
    }
    const QPoint at(X, Y);
    const QPoint moved = at - dragLast_;
    // Moves on even if no step results, because the pixels not used are kept in drag_. A turning
    // drag from x 10 to 13 makes one degree and keeps 1 pixel.
    dragLast_ = at;
    const std::array<viewer::ButtonSteps, 2> steps =
        viewer::dragSteps(*drag_, moved.x(), moved.y());
    // Saves a drawing when the movement only went into the rest.
    if (steps[0].count == 0 && steps[1].count == 0) {
        return;
    }
    // One degree a step, whatever the rotation step: the object follows the pointer.
    for (const viewer::ButtonSteps& step : steps) {
        viewer::performButtonSteps(Segments, step.button, step.count, 1, ZoomLevel, FitZoom,
                                   FitPending, &displayDrawing_->sharedEnds());
    }
    DrawObject(Segments, ObjColor, BackColor);
}

void TVForm::DisplayMouseUp(QObject* /*Sender*/, Qt::MouseButton Button,
                            Qt::KeyboardModifiers Shift, int /*X*/, int /*Y*/) {
    // Only the button that began the drag ends it. The state is cleared before the cursor is
    // chosen, so the closed hand opens again.
    if (drag_ && Button == dragButton_) {
        drag_.reset();
        dragButton_ = Qt::NoButton;
    }
    showDragCursor(Shift);
}

void TVForm::DisplayMouseWheel(QObject* /*Sender*/, int Angle, Qt::KeyboardModifiers /*Shift*/) {
    // Parts of a notch add up in wheelRest_ from one event to the next, and nothing is drawn until
    // a whole one is reached.
    const viewer::ButtonSteps steps = viewer::wheelSteps(wheelRest_, Angle);
    if (steps.count > 0) {
        performStepsAndDraw(steps, Winkel->position());
    }
}

bool TVForm::DisplayKeyDown(QObject* /*Sender*/, int Key, Qt::KeyboardModifiers Shift) {
    if (Key == Qt::Key_Shift) {
        // The event of the Shift key itself may not report Shift as held yet, so it is added here;
        // DisplayKeyUp removes it for the same reason.
        showDragCursor(Shift | Qt::ShiftModifier);
        return false;
    }
    const std::optional<viewer::DisplayKeyAction> action = viewer::displayKeyAction(Key, Shift);
    if (!action) {
        return false;
    }
    // Must come before the action: DemoOn still tells whether Space will start or stop the demo,
    // and afterwards the hint would name the other button.
    if (const std::optional<QString> hint =
            viewer::statusHintFor(viewer::controlOfKeyAction(*action, DemoOn))) {
        StatusBar->showMessage(*hint);
    }
    switch (action->command) {
        case viewer::DisplayCommand::Step:
            // Keys turn by the step set in Winkel, unlike a drag, which turns by one degree a
            // step.
            performStepsAndDraw({action->button, 1}, Winkel->position());
            break;
        case viewer::DisplayCommand::MirrorX:
            // Takes the button's own handler, so that key and click cannot drift apart; the other
            // commands below do likewise.
            xSpiegelClick(xSpiegel);
            break;
        case viewer::DisplayCommand::MirrorY:
            ySpiegelClick(ySpiegel);
            break;
        case viewer::DisplayCommand::MirrorZ:
            zSpiegelClick(zSpiegel);
            break;
        case viewer::DisplayCommand::DemoOnOff:
            if (DemoOn) {
                StopClick(Stop);
            } else {
                DemoClick(Demo);
            }
            break;
        case viewer::DisplayCommand::Reset:
            ResetClick(Reset);
            break;
    }
    return true;
}

void TVForm::DisplayKeyUp(QObject* /*Sender*/, int Key, Qt::KeyboardModifiers Shift) {
    if (Key == Qt::Key_Shift) {
        // On release Shift may still be reported as held, which would leave the wrong cursor.
        showDragCursor(Shift & ~Qt::ShiftModifier);
    }
}

void TVForm::NewPressAction(QObject* Sender) {
    // The step below is made at once, without the held flags or the timer, so no release has to
    // follow. The demo ends first, as with any other press.
    endDemoByPress();
    for (std::size_t i = 0; i < holdButtons_.size(); ++i) {
        if (Sender == holdButtons_[i]) {
            performStepsAndDraw({static_cast<viewer::HeldButton>(i), 1}, Winkel->position());
        }
    }
}
