/*
 * Gives tests a way to read, set and drive a TVForm from outside, which works only while TVForm
 * grants this class access to its private members. Getters read the live window, setters assign
 * its fields and do nothing more, and the remaining calls run the window's own methods.
 */
#pragma once

// Tests' access to the main window's private state and operations.

#include "platform/ErrorHandler.h"
#include "viewer/Main.h"

#include <QTimer>
#include <QWidget>

namespace support {

// Holds just a reference, so it can be made afresh for each use but must not outlive the form.
class TVFormProbe {
public:
    explicit TVFormProbe(TVForm& form) : form_(form) {}

    // The window's own array, open to changes; copy it to keep a state for later comparison.
    geometry::TSegmentArray& Segments() { return form_.Segments; }
    double Extent() const { return form_.Extent; }
    std::int32_t FitZoom() const { return form_.FitZoom; }
    std::int32_t ZoomLevel() const { return form_.ZoomLevel; }
    drawing::Color ObjColor() const { return form_.ObjColor; }
    drawing::Color BackColor() const { return form_.BackColor; }
    const viewer::HeldButtonFlags& HeldButtons() const { return form_.HeldButtons; }
    bool DemoOn() const { return form_.DemoOn; }
    bool DemoNewMove() const { return form_.DemoNewMove; }
    bool FitPending() const { return form_.FitPending; }
    std::int32_t DemoMove() const { return form_.DemoMove; }
    std::int32_t DemoMoveSteps() const { return form_.DemoMoveSteps; }
    std::int32_t DemoStepCount() const { return form_.DemoStepCount; }

    void setExtent(double extent) { form_.Extent = extent; }
    void setFitZoom(std::int32_t fitZoom) { form_.FitZoom = fitZoom; }
    void setZoomLevel(std::int32_t zoomLevel) { form_.ZoomLevel = zoomLevel; }
    void setFitPending(bool pending) { form_.FitPending = pending; }
    // An index out of range throws instead of writing past the flags.
    void setHeld(std::size_t index, bool held = true) { form_.HeldButtons.at(index) = held; }
    void setDemoMove(std::int32_t move, std::int32_t steps, std::int32_t count) {
        // Cleared along with the three values, so a test need not reset the flag itself.
        form_.DemoNewMove = false;
        form_.DemoMove = move;
        form_.DemoMoveSteps = steps;
        form_.DemoStepCount = count;
    }

    QTimer* Timer1() const { return form_.Timer1; }
    // One tick as the timer delivers it: an error ends it and is shown.
    void tick() {
        // Calls the handler directly, so a step runs at once, without waiting for the timer or
        // needing it to be active.
        platform::runGuarded([this] { form_.Timer1Timer(form_.Timer1); });
    }

    void ColorFromList(drawing::Color& color, int which) { form_.ColorFromList(color, which); }
    // DrawObject as every caller calls it: the window's own object and colours.
    void DrawObject() { form_.DrawObject(form_.Segments, form_.ObjColor, form_.BackColor); }

    template <class W = QWidget>
    W* control(const char* name) const {
        // Gives nullptr if no child has this name or the one that has it is not a W.
        return form_.findChild<W*>(QLatin1String(name));
    }

private:
    TVForm& form_;
};

}  // namespace support
