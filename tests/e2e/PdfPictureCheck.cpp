// Checks pages that poppler drew from the program's PDF files against what they must show.
// Usage:
//   PdfPictureCheck worksheet PAGE.png DPI TASK POINTS LINES
//     each view's lines where its projection of the typed object puts them (TASK 0), or
//     nowhere (TASK 1); POINTS "x,y,z;x,y,z;...", LINES "a-b;a-b;..." as typed.
//   PdfPictureCheck picture RENDERED.png SAVED.png
//     the picture PDF, drawn at 72 dpi, shows the saved PNG's current picture: every pixel of
//     the object colour in either lies within one pixel of one in the other.

#include "viewer/Worksheet.h"

#include <QGuiApplication>
#include <QImage>
#include <QStringList>

#include <cmath>
#include <cstdio>

namespace {

// Places off the page count as not dark, so callers may probe past the edges, where QImage has no
// pixel to give. The limit of 90 on a scale of 0 to 255 takes black and dark grey as ink, but not
// a middle grey of 128.
bool dark(const QImage& page, int x, int y) {
    if (x < 0 || y < 0 || x >= page.width() || y >= page.height()) {
        return false;
    }
    return qGray(page.pixel(x, y)) < 90;
}

// Allows one pixel of error each way for rounding and line placement: (120.4, 79.6) rounds to
// 120,80, and columns 119 to 121 of rows 79 to 81 are searched.
bool darkAround(const QImage& page, QPointF at) {
    const int cx = static_cast<int>(std::lround(at.x()));
    const int cy = static_cast<int>(std::lround(at.y()));
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dark(page, cx + dx, cy + dy)) {
                return true;
            }
        }
    }
    return false;
}

// Returns the exit code, 0 for a pass. Both strings need at least one entry, with three fields for
// a point and two for a line, as the fields are indexed directly.
int checkWorksheet(const QImage& page, double dpi, bool task, const QString& points,
                   const QString& lines) {
    viewer::TypedObject object;
    for (const QString& p : points.split(u';')) {
        const QStringList c = p.split(u',');
        object.points.push_back({c[0].toInt(), c[1].toInt(), c[2].toInt()});
    }
    for (const QString& l : lines.split(u';')) {
        const QStringList c = l.split(u'-');
        object.lines.push_back({c[0].toInt(), c[1].toInt()});
    }
    // The layout depends on the ranges of the whole object, so all points and lines must be in
    // place before this call.
    const viewer::WorksheetLayout layout = viewer::worksheetLayout(viewer::rangesOf(object));
    const double pixelsPerMm = dpi / 25.4;
    int found = 0;
    int missing = 0;
    for (const viewer::View view :
         {viewer::View::Aufriss, viewer::View::Grundriss, viewer::View::Seitenriss}) {
        const viewer::ViewPlacement& placement = layout.placement(view);
        for (const viewer::TypedLine& line : object.lines) {
            // Typed point numbers count from 1, the vector from 0.
            const QPointF a = placement.place(
                viewer::viewPoint(view, object.points[static_cast<std::size_t>(line.from - 1)]));
            const QPointF b = placement.place(
                viewer::viewPoint(view, object.points[static_cast<std::size_t>(line.to - 1)]));
            // This also skips a line joining a point to itself. Without it, one and the same place
            // would be counted seven times.
            if (a == b) {
                continue;  // seen end-on in this view
            }
            // The middle of the line, away from the point numbers at its ends.
            for (int i = 2; i <= 8; ++i) {
                // Seven places from 20% to 80% of the line. At 254 dpi, 10 pixels to the
                // millimetre, a line from 10 mm to 20 mm is probed at pixels 120, 130 and so on to
                // 180.
                const QPointF mm = a + (b - a) * (i / 10.0);
                const bool ink = darkAround(page, mm * pixelsPerMm);
                found += ink ? 1 : 0;
                missing += ink ? 0 : 1;
            }
        }
    }
    std::printf("worksheet: %d places of lines inked, %d not\n", found, missing);
    if (task) {
        return found == 0 ? 0 : 1;
    }
    // Asking for at least one inked place keeps an object whose lines were all skipped from
    // passing with nothing checked.
    return missing == 0 && found > 0 ? 0 : 1;
}

int checkPicture(const QImage& rendered, const QImage& saved) {
    // Both images are read at the same coordinates below, so their sizes must agree.
    if (rendered.size() != saved.size()) {
        std::printf("picture: %dx%d drawn against %dx%d saved\n", rendered.width(),
                    rendered.height(), saved.width(), saved.height());
        return 1;
    }
    const QRgb object = 0xFF00FF00u;
    const auto near = [](const QImage& image, int x, int y, QRgb colour) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = x + dx;
                const int py = y + dy;
                if (px >= 0 && py >= 0 && px < image.width() && py < image.height() &&
                    image.pixel(px, py) == colour) {
                    return true;
                }
            }
        }
        return false;
    };
    int drawn = 0;
    int strays = 0;
    int background = 0;
    for (int y = 0; y < saved.height(); ++y) {
        for (int x = 0; x < saved.width(); ++x) {
            const bool inRendered = rendered.pixel(x, y) == object;
            const bool inSaved = saved.pixel(x, y) == object;
            drawn += inRendered ? 1 : 0;
            background += rendered.pixel(x, y) == 0xFF000000u ? 1 : 0;
            // Looks both ways, so a missing line counts as much as an extra one. A drawn pixel at
            // 50,20 is matched by a saved one at 51,21, but not by one at 52,20.
            strays += (inRendered && !near(saved, x, y, object)) ||
                              (inSaved && !near(rendered, x, y, object))
                          ? 1
                          : 0;
        }
    }
    std::printf("picture: %d pixels of the object colour, %d strays, %d of the background\n", drawn,
                strays, background);
    // The sum leaves no room for a third colour such as a blended edge: at 415 by 359, both counts
    // must add up to 148985. More than 100 drawn pixels are required, so an empty picture fails.
    return drawn > 100 && strays == 0 && drawn + background == saved.width() * saved.height() ? 0
                                                                                              : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 7 && args[1] == QLatin1String("worksheet")) {
        // RGB32 makes every pixel opaque, which the exact colour comparisons in checkPicture rely
        // on.
        const QImage page = QImage(args[2]).convertToFormat(QImage::Format_RGB32);
        return checkWorksheet(page, args[3].toDouble(), args[4] == QLatin1String("1"), args[5],
                              args[6]);
    }
    if (args.size() == 4 && args[1] == QLatin1String("picture")) {
        return checkPicture(QImage(args[2]).convertToFormat(QImage::Format_RGB32),
                            QImage(args[3]).convertToFormat(QImage::Format_RGB32));
    }
    std::fputs(
        "usage: PdfPictureCheck worksheet PAGE.png DPI TASK POINTS LINES\n"
        "       PdfPictureCheck picture RENDERED.png SAVED.png\n",
        stderr);
    // 2 tells a wrong call apart from a failed check, which gives 1.
    return 2;
}
