#pragma once

// The main window with its editor and its About box, shown on the offscreen platform, and
// what the viewer's widget tests share: filling the editor's tables, loading through the
// editor's OK, and pictures to compare the display with.

#include "TVFormProbe.h"

#include "drawing/Canvas.h"
#include "drawing/WireframeDrawing.h"
#include "editor/Editor.h"
#include "geometry/Mathcalc.h"
#include "platform/PaintBox.h"
#include "tests/support/EditorFormProbe.h"
#include "tests/support/ScriptedDialogs.h"
#include "viewer/About.h"

#include <QByteArray>
#include <QCheckBox>
#include <QExposeEvent>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <array>
#include <memory>
#include <vector>

namespace support {

struct Point3 {
    int x;
    int y;
    int z;
};

struct Line2 {
    int a;
    int b;
};

class ViewerWindow {
public:
    static constexpr drawing::Color kBlack = 0x000000;
    static constexpr drawing::Color kLightGreen = 0x00FF00;
    static constexpr int kWidth = 415;
    static constexpr int kHeight = 359;

    // `aboutPicture` is the JPEG the About box shows; by default the program's own.
    explicit ViewerWindow(QByteArray aboutPicture = TAboutForm::titlePicture())
        : about(nullptr, std::move(aboutPicture)) {
        form.setEditorForm(&editor);
        form.setAboutForm(&about);
        form.show();
        if (!QTest::qWaitForWindowActive(&form)) {
            qFatal("the main window did not become active");
        }
    }

    TVFormProbe probe() { return TVFormProbe(form); }

    template <class W = QWidget>
    W* control(const char* name) {
        W* w = probe().control<W>(name);
        if (w == nullptr) {
            qFatal("no control %s", name);
        }
        return w;
    }
    platform::PaintBox* display() { return control<platform::PaintBox>("Display"); }
    support::EditorFormProbe editorProbe() { return support::EditorFormProbe(editor); }
    platform::StringGridModel& points() { return editorProbe().points(); }
    platform::StringGridModel& lines() { return editorProbe().lines(); }

    // What the main window shows of its object: for checks that an action left it as it was.
    struct Shown {
        geometry::TSegmentArray segments;
        double extent;
        std::int32_t fitZoom;
        std::int32_t zoomLevel;
        bool fitPending;
        bool autoSize;
        std::vector<std::uint32_t> pixels;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() {
        TVFormProbe p = probe();
        const drawing::Canvas& canvas = display()->canvas();
        return {p.Segments(),
                p.Extent(),
                p.FitZoom(),
                p.ZoomLevel(),
                p.FitPending(),
                control<QCheckBox>("Autogroesse")->isChecked(),
                std::vector<std::uint32_t>(canvas.bits(), canvas.bits() + kWidth * kHeight)};
    }

    // The tables as if typed and confirmed: the entered rows and an empty input row.
    void setTables(const std::vector<Point3>& pts, const std::vector<Line2>& lns) {
        points().setRowCount(static_cast<int>(pts.size()) + 2);
        for (int r = 1; r < points().rowCount(); ++r) {
            for (int c = 1; c <= 3; ++c) {
                points().setCell(c, r, QString());
            }
        }
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            points().setCell(1, row, QString::number(pts[i].x));
            points().setCell(2, row, QString::number(pts[i].y));
            points().setCell(3, row, QString::number(pts[i].z));
        }
        lines().setRowCount(static_cast<int>(lns.size()) + 2);
        for (int r = 1; r < lines().rowCount(); ++r) {
            lines().setCell(1, r, QString());
            lines().setCell(2, r, QString());
        }
        for (std::size_t i = 0; i < lns.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            lines().setCell(1, row, QString::number(lns[i].a));
            lines().setCell(2, row, QString::number(lns[i].b));
        }
    }

    // Opens the editor by a click on "3D Editor" and closes it with OK or "Abbrechen".
    void runEditor(bool ok = true) {
        QTimer::singleShot(0, &editor, [this, ok] {
            if (!editor.isVisible()) {
                qWarning("the editor is not shown");
            }
            (ok ? editorProbe().Button3() : editorProbe().Button1())->click();
        });
        QTest::mouseClick(control("Editor"), Qt::LeftButton);
    }

    // The window system shows the main window again after another window covered it.
    void expose() {
        QExposeEvent exposed(QRegion(QRect(QPoint(), form.size())));
        QCoreApplication::sendEvent(form.windowHandle(), &exposed);
    }

    void load(const std::vector<Point3>& pts, const std::vector<Line2>& lns) {
        setTables(pts, lns);
        runEditor(true);
    }

    // The model coordinates of the lines as loaded: z negated.
    static geometry::TSegmentArray loaded(const std::vector<Point3>& pts,
                                          const std::vector<Line2>& lns) {
        geometry::TSegmentArray segments;
        for (const Line2& l : lns) {
            const Point3& a = pts[static_cast<std::size_t>(l.a - 1)];
            const Point3& b = pts[static_cast<std::size_t>(l.b - 1)];
            geometry::TSegment s;
            s.X1 = a.x;
            s.Y1 = a.y;
            s.Z1 = -a.z;
            s.X2 = b.x;
            s.Y2 = b.y;
            s.Z2 = -b.z;
            segments.push_back(s);
        }
        return segments;
    }

    // Only the model coordinates, for comparing objects whatever was drawn last.
    static std::vector<std::array<double, 6>> model(const geometry::TSegmentArray& segments) {
        std::vector<std::array<double, 6>> coords;
        for (const geometry::TSegment& s : segments) {
            coords.push_back({s.X1, s.Y1, s.Z1, s.X2, s.Y2, s.Z2});
        }
        return coords;
    }

    // A display-sized picture of the background with each object drawn on it in turn, the
    // earlier ones kept as the trail keeps them.
    static drawing::Canvas picture(const std::vector<geometry::TSegmentArray>& objects,
                                   drawing::Color object = kLightGreen,
                                   drawing::Color background = kBlack) {
        drawing::Canvas canvas(kWidth, kHeight);
        canvas.setBrushColor(background);
        canvas.setPenColor(background);
        canvas.rectangle(-1, -1, kWidth + 1, kHeight + 1);
        for (geometry::TSegmentArray segments : objects) {
            for (geometry::TSegment& s : segments) {
                s.SX1 = s.SY1 = s.SX2 = s.SY2 = 0;  // no earlier picture of its own
            }
            drawing::drawWireframe(canvas, segments, object, object);
        }
        return canvas;
    }

    // How many pixels differ between the display and a picture.
    int differingPixels(const drawing::Canvas& expected) {
        const drawing::Canvas& shown = display()->canvas();
        int n = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                n += shown.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
            }
        }
        return n;
    }

    int count(drawing::Color color) {
        const drawing::Canvas& c = display()->canvas();
        int n = 0;
        for (int y = 0; y < c.height(); ++y) {
            for (int x = 0; x < c.width(); ++x) {
                n += c.pixel(x, y) == color ? 1 : 0;
            }
        }
        return n;
    }

    support::ScriptedDialogs dialogs;
    TEditorForm editor;
    TVForm form;
    TAboutForm about;
};

}  // namespace support
