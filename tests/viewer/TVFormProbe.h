#pragma once

// Tests' access to the main window's private state and operations.

#include "viewer/Main.h"

#include <QWidget>

class TVFormProbe {
public:
    explicit TVFormProbe(TVForm& form) : form_(form) {}

    geometry::TSegmentArray& Segments() { return form_.Segments; }
    double Extent() const { return form_.Extent; }
    std::int32_t FitZoom() const { return form_.FitZoom; }
    std::int32_t ZoomLevel() const { return form_.ZoomLevel; }
    platform::Color ObjColor() const { return form_.ObjColor; }
    platform::Color BackColor() const { return form_.BackColor; }
    const std::array<bool, 12>& HeldButtons() const { return form_.HeldButtons; }
    bool DemoOn() const { return form_.DemoOn; }
    bool DemoNewMove() const { return form_.DemoNewMove; }
    bool FitPending() const { return form_.FitPending; }
    std::int32_t DemoMove() const { return form_.DemoMove; }
    std::int32_t DemoMoveSteps() const { return form_.DemoMoveSteps; }
    std::int32_t DemoStepCount() const { return form_.DemoStepCount; }

    void ColorFromList(platform::Color& color, int which) { form_.ColorFromList(color, which); }
    // DrawObject as every caller calls it: the window's own object and colours.
    void DrawObject() { form_.DrawObject(form_.Segments, form_.ObjColor, form_.BackColor); }

    template <class W = QWidget>
    W* control(const char* name) const {
        return form_.findChild<W*>(QLatin1String(name));
    }

private:
    TVForm& form_;
};
