#pragma once

#include "drawing/Canvas.h"
#include "drawing/WireframeDrawing.h"
#include "geometry/Mathcalc.h"
#include "platform/UpDown.h"
#include "viewer/DisplayInput.h"
#include "viewer/HoldActions.h"
#include "viewer/LoadedPicture.h"
#include "viewer/ObjectLoader.h"
#include "viewer/PictureExport.h"
#include "viewer/PictureOutput.h"
#include "viewer/RandomGenerator.h"

#include <QMainWindow>
#include <QPoint>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTimer;

namespace platform {
class EdgedToolBar;
class FocusPanel;
class HoldButton;
class PaintBox;
class TickSlider;
}  // namespace platform

namespace editor {
class ObjectEditor;
}  // namespace editor

namespace support {
class TVFormProbe;
}  // namespace support

class TAboutForm;

// The main window VForm: the display, the controls that move the object, and the viewer's
// state. Handlers are thin; projection and drawing live in Projection and WireframeDrawing.
class TVForm : public QMainWindow {
    Q_OBJECT
    friend class support::TVFormProbe;  // tests read and set the private state

public:
    explicit TVForm(QWidget* parent = nullptr);
    ~TVForm() override;

    void setEditorForm(editor::ObjectEditor* editor) { EditorForm = editor; }
    void setAboutForm(TAboutForm* about) { AboutForm = about; }

    // Shows the file as the editor's Open and then "&Ok" would, once the events pending now
    // are handled: the file given to the program, or one dropped on the window. A file that
    // Open refuses gives Open's message and changes nothing.
    void showFileSoon(const QString& fileName);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenu();
    void createControls();
    void chainTabOrder();
    void fixClientSize();
    void wireEvents();
    void wireDisplayInput();

    // Event handlers.
    void FormCreate(QObject* Sender);
    void ExitClick(QObject* Sender);
    void SavePictureClick(QObject* Sender);
    void CopyPictureClick(QObject* Sender);
    void PrintPictureClick(QObject* Sender);
    void WorksheetClick(QObject* Sender);
    void AboutClick(QObject* Sender);
    void EditorClick(QObject* Sender);
    void ResetClick(QObject* Sender);
    void DisplayPaint(QObject* Sender);
    void FarbauswahlChange(QObject* Sender);
    void HintergrundChange(QObject* Sender);
    void SpurClick(QObject* Sender);
    void NewMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                      int Y);
    void NewMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                    int Y);
    void Timer1Timer(QObject* Sender);
    void xSpiegelClick(QObject* Sender);
    void ySpiegelClick(QObject* Sender);
    void zSpiegelClick(QObject* Sender);
    void DemoClick(QObject* Sender);
    void StopClick(QObject* Sender);
    void AutogroesseClick(QObject* Sender);
    void ZoomClick(QObject* Sender);
    // Key is the typed character; setting it to 0 discards it.
    void DrehwinkelKeyPress(QObject* Sender, char& Key);
    void DrehwinkelKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void DrehwinkelExit(QObject* Sender);
    void WinkelClick(QObject* Sender, platform::UpDown::Button Button);
    void TempoChange(QObject* Sender);
    void NewMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);

    // The mouse, the wheel and the keys on the display, the screen reader's "Press" on a hold
    // button, and "&Öffnen ..." of the menu: each gesture is steps of the hold buttons, made
    // and drawn as ticks make and draw them.
    void OpenObjectClick(QObject* Sender);
    void DisplayMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                          int X, int Y);
    void DisplayMouseMove(QObject* Sender, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift,
                          int X, int Y);
    void DisplayMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                        int Y);
    void DisplayMouseWheel(QObject* Sender, int Angle, Qt::KeyboardModifiers Shift);
    // Whether the key was the display's.
    bool DisplayKeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    void DisplayKeyUp(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    void NewPressAction(QObject* Sender);

    // Private operations; the state they work on is passed in.
    void ColorFromList(drawing::Color& color, int Which);
    void DrawObject(geometry::TSegmentArray& segments, drawing::Color NewColor,
                    drawing::Color EraseColor);
    // The same after turning the object by `turn`, the drawing turning each segment as it
    // projects it.
    void DrawObject(geometry::TSegmentArray& segments, const geometry::Turn& turn,
                    drawing::Color NewColor, drawing::Color EraseColor);
    void RepaintDisplay();
    // DisplayPaint's second step: the delay slider's tick marks.
    void setDelayTicks();
    void LoadObject(double& extent);
    // LoadObject's second half: the object read from the tables becomes Segments and shows.
    void showLoadedObject(const viewer::ObjectCoordinates& object, double& extent);
    // What follows the editor's OK: load, FitZoom, zoom count, auto-size off.
    void showAcceptedObject();
    // The colours the load's drawing takes, as DrawObject and RepaintDisplay would choose them.
    viewer::LoadColors loadColors();
    void showFile(const QString& fileName);
    // Returns the tick's turn, which the tick's DrawObject makes.
    geometry::Turn DemoStep(geometry::TSegmentArray& segments, std::int32_t& zoomLevel,
                            double& extent, bool& fitPending, std::int32_t fitZoom,
                            drawing::Color objColor, drawing::Color backColor, std::int32_t move);
    void FitObject(geometry::TSegmentArray& segments, std::int32_t& zoomLevel, bool& fitPending,
                   double& extent, std::int32_t fitZoom, drawing::Color objColor,
                   drawing::Color backColor);

    // The display's current lines and colours, taken now.
    viewer::PictureLines pictureNow();
    // The display's pixels as the screen shows them, trail included.
    QImage pixelsNow();

    // The colour lists, the colours and the rotation step as at start.
    void setStartOptions();
    // Starts Timer1 unless it runs already; starting a running QTimer would restart it.
    void enableTimer1();
    // Ends the demo and stops Timer1.
    void stopDemo();
    // A press on the display or a screen reader's press ends the demo as a hold button's
    // press does; the timer stops unless a hold button is held.
    void endDemoByPress();
    // The steps of one hold button, then the picture, as a tick draws it.
    void performStepsAndDraw(const viewer::ButtonSteps& steps, std::int32_t rotationStep);
    // The pointer over the display: what a drag would do, or does.
    void showDragCursor(Qt::KeyboardModifiers modifiers);

    // Components.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* OpenObject = nullptr;
    QAction* SavePicture = nullptr;
    QAction* CopyPicture = nullptr;
    QAction* PrintPicture = nullptr;
    QAction* Worksheet = nullptr;
    QAction* Exit = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* CreateNewObject = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About = nullptr;

    platform::EdgedToolBar* ToolBar1 = nullptr;
    QPushButton* Editor = nullptr;

    QGroupBox* GroupBox1 = nullptr;
    platform::HoldButton* YRotateLeft = nullptr;
    platform::HoldButton* YRotateRight = nullptr;
    platform::HoldButton* xRotateUp = nullptr;
    platform::HoldButton* xRotateDown = nullptr;
    platform::HoldButton* zRotateLeft = nullptr;
    platform::HoldButton* zRotateRight = nullptr;
    platform::HoldButton* ShiftUp = nullptr;
    platform::HoldButton* ShiftDown = nullptr;
    platform::HoldButton* ShiftLeft = nullptr;
    platform::HoldButton* ShiftRight = nullptr;
    platform::HoldButton* ZoomIn = nullptr;
    platform::HoldButton* ZoomOut = nullptr;
    QPushButton* xSpiegel = nullptr;
    QPushButton* ySpiegel = nullptr;
    QPushButton* zSpiegel = nullptr;
    QPushButton* Demo = nullptr;
    QPushButton* Stop = nullptr;
    QPushButton* Reset = nullptr;

    QGroupBox* Optionen = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* Farbauswahl = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Hintergrund = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Drehwinkel = nullptr;
    platform::UpDown* Winkel = nullptr;
    QLabel* Label4 = nullptr;
    platform::TickSlider* Tempo = nullptr;
    QCheckBox* Spur = nullptr;
    QCheckBox* Autogroesse = nullptr;

    platform::FocusPanel* Panel1 = nullptr;
    platform::PaintBox* Display = nullptr;
    QStatusBar* StatusBar = nullptr;
    QTimer* Timer1 = nullptr;

    // The hold buttons in the order of their HeldButtons flags.
    std::array<platform::HoldButton*, viewer::kHeldButtonCount> holdButtons_{};

    editor::ObjectEditor* EditorForm = nullptr;
    TAboutForm* AboutForm = nullptr;

    // State; all zero until FormCreate sets the start values.
    geometry::TSegmentArray Segments;
    double Extent = 0.0;
    std::int32_t FitZoom = 0;
    std::int32_t ZoomLevel = 0;
    drawing::Color ObjColor = 0;
    drawing::Color BackColor = 0;
    viewer::HeldButtonFlags HeldButtons{};
    bool DemoOn = false;
    bool DemoNewMove = false;
    bool FitPending = false;
    std::int32_t DemoMove = 0;
    std::int32_t DemoMoveSteps = 0;
    std::int32_t DemoStepCount = 0;
    // The demo's random moves; seeded once by FormCreate.
    viewer::RandomGenerator Random;
    // Draws the object on the display, remembering what it left there.
    // Replaced, with the canvas, by the drawing that made a picture built apart.
    std::unique_ptr<drawing::WireframeDrawing> displayDrawing_ =
        std::make_unique<drawing::WireframeDrawing>();
    // Saves, copies and prints the picture; remembers the folders of its dialogs.
    viewer::PictureOutput pictureOutput_{this};

    bool shownBefore_ = false;

    // The drag under way on the display, with the button that began it and where the
    // pointer last was; the wheel's angle not yet a whole notch.
    std::optional<viewer::DragState> drag_;
    Qt::MouseButton dragButton_ = Qt::NoButton;
    QPoint dragLast_;
    int wheelRest_ = 0;
};
