/*
 * Paints the worksheet onto a paged device, and can write it to a byte sink as a PDF.
 * paintWorksheet computes the layout and the table blocks first, then paints the first page with
 * the views and the picture, and after that each block, turning pages as the blocks demand. Sheet
 * converts the page's millimetres to device units for all the painting helpers, which share its
 * painter along with the pen, brush and font last set on it. Steps gathers the work of the parts
 * into one progress count and is the way by which a cancel request reaches the painting.
 */
#include "viewer/WorksheetPainting.h"

#include "platform/text/ByteSinkDevice.h"
#include "viewer/PicturePainting.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace viewer {

namespace {

constexpr std::int64_t kUnitsPerStep = 1 << 14;
// Lines handed to the painter in one call. Four full batches make 16384 units, just enough for one
// progress report.
constexpr std::size_t kBatch = 4096;
// More point numbers than this at one place are cut short.
constexpr std::size_t kNamesAtOnePlace = 4;

const QString kTitle = QStringLiteral("Arbeitsblatt: Dreitafelprojektion");

// Work done of all, for the one bar of the progress dialog.
class Steps {
public:
    // A total of at least 1 keeps an empty object from reporting progress out of 0.
    Steps(platform::WorkProgress* progress, std::int64_t total)
        : progress_(progress), total_(std::max<std::int64_t>(total, 1)) {}
    void add(std::int64_t done) {
        done_ += done;
        // Reports once at least kUnitsPerStep units have gathered since the last report, not at
        // exact multiples, because the parts add amounts of different size.
        if (progress_ != nullptr && done_ - reported_ >= kUnitsPerStep) {
            reported_ = done_;
            progress_->step(done_, total_);
        }
    }
    // Lets a cancel request through where little or no work is counted, such as between empty
    // views or at a page change.
    void check() const {
        if (progress_ != nullptr) {
            progress_->checkCancelled();
        }
    }

private:
    platform::WorkProgress* progress_;
    std::int64_t total_;
    std::int64_t done_ = 0;
    std::int64_t reported_ = 0;
};

// The A4 page in millimetres, painted in the device's units.
class Sheet {
public:
    // The device is only measured here, but the painter is kept by reference and has to outlive
    // the sheet.
    Sheet(QPainter& painter, const QPaintDevice& device) : p(painter) {
        const double width = device.width();
        const double height = device.height();
        // The smaller ratio makes the whole page fit, and the offset centres it on the other side.
        // A device of 2100 by 3000 units gives ratios of 10 and 10.1, so k_ is 10 and 15 units
        // stay free above and below; the place (15, 42) mm then lies at (150, 435).
        k_ = std::min(width / WorksheetLayout::kPageWidth, height / WorksheetLayout::kPageHeight);
        offset_ = QPointF((width - WorksheetLayout::kPageWidth * k_) / 2,
                          (height - WorksheetLayout::kPageHeight * k_) / 2);
        // Points of a font as printed on the page, whatever the device's own resolution.
        fontScale_ = k_ * 25.4 / std::max(device.logicalDpiY(), 1);
    }

    QPointF at(double x, double y) const { return offset_ + QPointF(x, y) * k_; }
    QPointF at(const QPointF& mm) const { return at(mm.x(), mm.y()); }
    QRectF rect(const QRectF& mm) const { return {at(mm.topLeft()), at(mm.bottomRight())}; }
    double length(double mm) const { return mm * k_; }

    QFont font(double points, bool bold = false) const {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(points * fontScale_);
        f.setBold(bold);
        return f;
    }
    // Replaces the painter's font and pen and does not put the old ones back.
    void text(const QRectF& mm, int flags, const QString& text, const QFont& f) {
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(rect(mm), flags, text);
    }
    // The width is in millimetres of the page, so lines keep their proportion on devices of any
    // resolution.
    void pen(double mm, const QColor& color = Qt::black, Qt::PenStyle style = Qt::SolidLine) {
        p.setPen(QPen(color, length(mm), style, Qt::RoundCap, Qt::RoundJoin));
    }
    void line(double x0, double y0, double x1, double y1) { p.drawLine(at(x0, y0), at(x1, y1)); }

    QPainter& p;

private:
    double k_ = 1.0;
    QPointF offset_;
    double fontScale_ = 1.0;
};

QString pointName(std::int64_t number) {
    return QStringLiteral("P%1").arg(number);
}

// The rule stands at 285 mm, below the 282 mm where the tables end. The page counts from 0 and is
// printed from 1.
void paintFooter(Sheet& sheet, int page, int pages) {
    const double top = WorksheetLayout::kPageHeight - 12.0;
    const double width = WorksheetLayout::kPageWidth - 2 * WorksheetLayout::kMargin;
    sheet.pen(0.2);
    sheet.line(WorksheetLayout::kMargin, top, WorksheetLayout::kMargin + width, top);
    const QFont small = sheet.font(7.5);
    const QRectF row(WorksheetLayout::kMargin, top + 1.0, width, 4.0);
    sheet.text(row, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Gralon – 3D-Drahtmodelle"),
               small);
    sheet.text(row, Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Seite %1 von %2").arg(page + 1).arg(pages), small);
}

QString objectLine(const WorksheetContent& content) {
    const QString counts = QStringLiteral("%1 Punkte, %2 Linien")
                               .arg(content.object.points.size())
                               .arg(content.object.lines.size());
    if (content.fileName.isEmpty()) {
        return QStringLiteral("Objekt: %1").arg(counts);
    }
    // Both texts go into one arg call, which replaces the markers in a single pass; with chained
    // calls, a file name containing "%2" would be taken for a marker. Only the name is shown,
    // without its folder.
    return QStringLiteral("Objekt: %1 (%2)").arg(QFileInfo(content.fileName).fileName(), counts);
}

// The rows are placed by hand and end at 36.5 mm, exactly where the titles of the upper frames
// begin, 5.5 mm above 42. Two texts share a row by being aligned to opposite ends of the same
// rectangle, so long texts could meet in the middle.
void paintFirstHeader(Sheet& sheet, const WorksheetContent& content,
                      const WorksheetOptions& options, const WorksheetLayout& layout) {
    const double left = WorksheetLayout::kMargin;
    const double width = WorksheetLayout::kPageWidth - 2 * left;
    sheet.text(QRectF(left, 10.0, width, 8.0), Qt::AlignLeft | Qt::AlignVCenter, kTitle,
               sheet.font(15, true));
    const QFont normal = sheet.font(10);
    sheet.text(QRectF(left, 19.0, width, 6.0), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Name: ______________________    Klasse: ________"), normal);
    sheet.text(QRectF(left, 19.0, width, 6.0), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Datum: %1").arg(content.date.toString(QStringLiteral("dd.MM.yyyy"))),
               normal);
    const QFont small = sheet.font(8.5);
    sheet.text(QRectF(left, 25.5, width, 5.0), Qt::AlignLeft | Qt::AlignVCenter,
               objectLine(content), small);
    sheet.text(QRectF(left, 25.5, width, 5.0), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Maßstab der drei Risse: %1").arg(scaleText(layout.scale)), small);
    sheet.pen(0.3);
    sheet.line(left, 31.0, left + width, 31.0);
    const QString task =
        options.task ? QStringLiteral(
                           "Aufgabe: Zeichne Aufriss, Grundriss und Seitenriss des Körpers "
                           "nach der Punkt- und der Linientabelle.")
                     : QStringLiteral(
                           "Aufriss, Grundriss und Seitenriss zeigen den Körper, wie er in den "
                           "Tabellen steht; die Perspektive zeigt ihn, wie er angezeigt wird.");
    sheet.text(QRectF(left, 31.5, width, 5.0), Qt::AlignLeft | Qt::AlignVCenter, task,
               sheet.font(8.5, options.task));
}

// Ends with a rule at 19.5 mm, which has to stay above kTablesTopLater, 26 mm, where the blocks of
// these pages start.
void paintLaterHeader(Sheet& sheet, const WorksheetContent& content) {
    const double left = WorksheetLayout::kMargin;
    const double width = WorksheetLayout::kPageWidth - 2 * left;
    sheet.text(QRectF(left, 11.0, width, 7.0), Qt::AlignLeft | Qt::AlignVCenter,
               kTitle + QStringLiteral(" – Tabellen"), sheet.font(11, true));
    sheet.text(QRectF(left, 11.0, width, 7.0), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Datum: %1").arg(content.date.toString(QStringLiteral("dd.MM.yyyy"))),
               sheet.font(9));
    sheet.pen(0.3);
    sheet.line(left, 19.5, left + width, 19.5);
}

struct AxisNames {
    QString across;
    QString up;
    bool downwards = false;  // the up axis named for what grows down the page
};

// Has to agree with viewPoint: there the Grundriss takes -z as up, so here its z axis is named and
// numbered as growing downwards.
AxisNames axisNames(View view) {
    switch (view) {
        case View::Aufriss:
            return {QStringLiteral("x"), QStringLiteral("y"), false};
        case View::Grundriss:
            return {QStringLiteral("x"), QStringLiteral("z"), true};
        case View::Seitenriss:
            return {QStringLiteral("z"), QStringLiteral("y"), false};
    }
    return {};
}

QString viewTitle(View view) {
    switch (view) {
        case View::Aufriss:
            return QStringLiteral("Aufriss (Vorderansicht)");
        case View::Grundriss:
            return QStringLiteral("Grundriss (Draufsicht)");
        case View::Seitenriss:
            return QStringLiteral("Seitenriss (Seitenansicht von links)");
    }
    return {};
}

// The direction must have length 1, since the head's 2.2 mm length and 1.6 mm width are multiples
// of it. A tip at (100, 50) pointing right, (1, 0), has its other corners at (97.8, 50.8) and
// (97.8, 49.2).
void arrowHead(Sheet& sheet, QPointF tip, QPointF direction) {
    const QPointF side(-direction.y(), direction.x());
    QPainterPath head;
    head.moveTo(sheet.at(tip));
    head.lineTo(sheet.at(tip - direction * 2.2 + side * 0.8));
    head.lineTo(sheet.at(tip - direction * 2.2 - side * 0.8));
    head.closeSubpath();
    sheet.p.fillPath(head, Qt::black);
}

void paintGridAndAxes(Sheet& sheet, const ViewPlacement& view, const WorksheetLayout& layout,
                      const AxisNames& names, bool grid) {
    const QRectF& frame = view.frame;
    const double step = WorksheetLayout::kGridStep * view.scale;
    // Grid line i lies at origin + i * step. Rounding the first index up and the last one down
    // keeps all lines within the frame: for a frame from 15 to 102, an origin at 38.5 and a step
    // of 10, the indices run from -2 to 6, at 18.5 to 98.5 mm.
    const auto firstIndex = [step](double from, double origin) {
        return static_cast<int>(std::ceil((from - origin) / step));
    };
    const int acrossFirst = firstIndex(frame.left(), view.origin.x());
    const int acrossLast = static_cast<int>(std::floor((frame.right() - view.origin.x()) / step));
    // These indices count down the page, so a positive one lies below the origin; the numbers
    // further down turn the sign where the axis grows upwards.
    const int upFirst = firstIndex(frame.top(), view.origin.y());
    const int upLast = static_cast<int>(std::floor((frame.bottom() - view.origin.y()) / step));
    if (grid) {
        sheet.pen(0.1, QColor(175, 175, 175));
        for (int i = acrossFirst; i <= acrossLast; ++i) {
            const double x = view.origin.x() + i * step;
            sheet.line(x, frame.top(), x, frame.bottom());
        }
        for (int i = upFirst; i <= upLast; ++i) {
            const double y = view.origin.y() + i * step;
            sheet.line(frame.left(), y, frame.right(), y);
        }
    }
    // The axes through the origin, each with its arrow and name at its growing end.
    const double ox = view.origin.x();
    const double oy = view.origin.y();
    sheet.pen(0.3);
    sheet.line(frame.left() + 1.0, oy, frame.right() - 1.0, oy);
    sheet.line(ox, frame.top() + 1.0, ox, frame.bottom() - 1.0);
    arrowHead(sheet, QPointF(frame.right() - 1.0, oy), QPointF(1, 0));
    // The arrow and the name move to the lower end when the named coordinate grows down the page,
    // while the axis line itself is the same in both cases.
    const double upTip = names.downwards ? frame.bottom() - 1.0 : frame.top() + 1.0;
    arrowHead(sheet, QPointF(ox, upTip), QPointF(0, names.downwards ? 1 : -1));
    const QFont name = sheet.font(9, true);
    sheet.text(QRectF(frame.right() - 6.0, oy - 5.5, 5.0, 4.5), Qt::AlignRight | Qt::AlignBottom,
               names.across, name);
    sheet.text(QRectF(ox + 1.5, names.downwards ? upTip - 5.0 : upTip, 5.0, 5.0),
               Qt::AlignLeft | Qt::AlignVCenter, names.up, name);

    // Numbers at every labelStep units, along both axes; 0 once, at the origin.
    const QFont number = sheet.font(6);
    // Turns the label step from object units into grid lines: 20 units are every second line, so
    // the indices -2, 0, 2 and 4 are numbered. Negative indices work too, as only a remainder of 0
    // is looked for.
    const int every = std::max(1, layout.labelStep / static_cast<int>(WorksheetLayout::kGridStep));
    sheet.pen(0.3);
    for (int i = acrossFirst; i <= acrossLast; ++i) {
        const double x = ox + i * step;
        // Leaves the right end free for the arrow and the axis name, whose box begins 6 mm before
        // the frame's edge.
        if (i % every != 0 || x > frame.right() - 7.0 || x < frame.left() + 2.0) {
            continue;
        }
        sheet.line(x, oy - 0.8, x, oy + 0.8);
        const int value = i * static_cast<int>(WorksheetLayout::kGridStep);
        // The 0 is set to the left of the vertical axis, its box ending 0.5 mm before it, because
        // centred under its tick it would be crossed by that axis. Other numbers are centred on
        // their ticks.
        sheet.text(QRectF(x - 5.0, oy + 0.9, i == 0 ? 4.5 : 10.0, 3.0),
                   (i == 0 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignTop,
                   QString::number(value).replace(u'-', u'−'), number);
    }
    for (int i = upFirst; i <= upLast; ++i) {
        const double y = oy + i * step;
        // The 0 already stands at the horizontal axis. The 6 mm at both ends keep clear of the
        // arrow and name, whichever end they are at.
        if (i == 0 || i % every != 0 || y < frame.top() + 6.0 || y > frame.bottom() - 6.0) {
            continue;
        }
        sheet.line(ox - 0.8, y, ox + 0.8, y);
        // For index 3, which is below the origin, the Grundriss shows 30 and the other two views
        // show −30.
        const int value = (names.downwards ? i : -i) * static_cast<int>(WorksheetLayout::kGridStep);
        sheet.text(QRectF(ox - 11.0, y - 1.5, 10.0, 3.0), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(value).replace(u'-', u'−'), number);
    }
}

// Draws the lines first and the points over them, relying on the caller's clip to hold everything
// within the frame. Both loops report to steps, which may end the painting early when the user
// cancels.
void paintViewObject(Sheet& sheet, View view, const ViewPlacement& placement,
                     const TypedObject& object, bool pointNumbers, Steps& steps) {
    const auto at = [&](const TypedPoint& point) {
        return sheet.at(placement.place(viewPoint(view, point)));
    };
    sheet.pen(0.35);
    std::vector<QLineF> batch;
    batch.reserve(kBatch);
    for (const TypedLine& line : object.lines) {
        // A line naming a point that does not exist is left out of the picture, though it still
        // appears in the line table. The check also guards the two index accesses below.
        if (joinsPoints(object, line)) {
            batch.emplace_back(at(object.points[static_cast<std::size_t>(line.from - 1)]),
                               at(object.points[static_cast<std::size_t>(line.to - 1)]));
        }
        if (batch.size() == kBatch) {
            sheet.p.drawLines(batch.data(), static_cast<int>(batch.size()));
            batch.clear();
            // Counts only lines that were drawn, so skipped ones leave the bar a little short of
            // its total.
            steps.add(kBatch);
        }
    }
    // The rest that did not fill a batch, possibly none.
    sheet.p.drawLines(batch.data(), static_cast<int>(batch.size()));
    steps.add(static_cast<std::int64_t>(batch.size()));
    if (!pointNumbers) {
        return;
    }
    // Points that fall on one place in this view are named together: "P1, P5".
    struct Named {
        double across;
        double up;
        std::size_t index;
    };
    std::vector<Named> named;
    named.reserve(object.points.size());
    for (std::size_t i = 0; i < object.points.size(); ++i) {
        const ViewPoint p = viewPoint(view, object.points[i]);
        named.push_back({p.across, p.up, i});
    }
    // Sorting by place brings points that coincide in this view next to each other, and the index
    // as last key puts their numbers in ascending order within one place.
    std::sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
        return std::tie(a.across, a.up, a.index) < std::tie(b.across, b.up, b.index);
    });
    const QFont font = sheet.font(6.5);
    sheet.p.setFont(font);
    const double dot = sheet.length(0.45);
    for (std::size_t first = 0; first < named.size();) {
        std::size_t end = first;
        QString names;
        // Comparing doubles exactly is sound here: viewPoint only multiplies 32-bit integers by 1
        // or -1, and a double holds those without rounding. The first point always matches itself,
        // so every pass of the outer loop moves on.
        while (end < named.size() && named[end].across == named[first].across &&
               named[end].up == named[first].up) {
            // Six points at one place, P1 to P6, give "P1, P2, P3, P4 …": the fifth adds the dots
            // and the sixth adds nothing, but both are passed over so that they get no label of
            // their own.
            if (end - first < kNamesAtOnePlace) {
                names += (end == first ? QString() : QStringLiteral(", ")) +
                         pointName(static_cast<std::int64_t>(named[end].index) + 1);
            } else if (end - first == kNamesAtOnePlace) {
                names += QStringLiteral(" …");
            }
            ++end;
        }
        const QPointF place = placement.place({named[first].across, named[first].up});
        sheet.p.setPen(Qt::NoPen);
        sheet.p.setBrush(Qt::black);
        sheet.p.drawEllipse(sheet.at(place), dot, dot);
        sheet.p.setPen(QColor(0, 0, 140));
        // The name starts 0.9 mm to the right of and above the point, clear of the dot's radius of
        // 0.45 mm.
        sheet.p.drawText(sheet.at(place + QPointF(0.9, -0.9)), names);
        steps.add(static_cast<std::int64_t>(end - first));
        first = end;
    }
    // The brush would otherwise stay black and fill shapes drawn later.
    sheet.p.setBrush(Qt::NoBrush);
}

void paintPanelTitle(Sheet& sheet, const QRectF& frame, const QString& title) {
    sheet.text(QRectF(frame.left(), frame.top() - 5.5, frame.width(), 5.0),
               Qt::AlignLeft | Qt::AlignVCenter, title, sheet.font(9.5, true));
}

void paintFrame(Sheet& sheet, const QRectF& frame) {
    sheet.pen(0.3);
    sheet.p.setBrush(Qt::NoBrush);
    sheet.p.drawRect(sheet.rect(frame));
}

void paintViews(Sheet& sheet, const WorksheetContent& content, const WorksheetOptions& options,
                const WorksheetLayout& layout, Steps& steps) {
    // With the task option, the views keep their frames, grid and axes but show no object; the
    // perspective below is painted either way.
    for (const View view : {View::Aufriss, View::Seitenriss, View::Grundriss}) {
        const ViewPlacement& placement = layout.placement(view);
        paintPanelTitle(sheet, placement.frame, viewTitle(view));
        sheet.p.save();
        // The clip cuts off whatever leaves the frame. Title and frame are painted outside the
        // save and restore pair, since the title lies above the frame and half the width of the
        // frame's line lies beyond it.
        sheet.p.setClipRect(sheet.rect(placement.frame));
        paintGridAndAxes(sheet, placement, layout, axisNames(view), options.grid);
        if (!options.task) {
            paintViewObject(sheet, view, placement, content.object, options.pointNumbers, steps);
        }
        sheet.p.restore();
        paintFrame(sheet, placement.frame);
        // Needed mainly for the task option, where the views count no work and so would not notice
        // a cancel request.
        steps.check();
    }
    paintPanelTitle(sheet, layout.perspective, QStringLiteral("Perspektive (wie angezeigt)"));
    sheet.p.save();
    sheet.p.setClipRect(sheet.rect(layout.perspective));
    // The picture is inset by 2 mm so that it does not touch the frame.
    paintOnPaper(sheet.p, content.picture, sheet.rect(layout.perspective.adjusted(2, 2, -2, -2)));
    sheet.p.restore();
    paintFrame(sheet, layout.perspective);
    // paintOnPaper is not given the steps, so the picture's lines are counted in one go after it
    // is done.
    steps.add(static_cast<std::int64_t>(content.picture.lines.size()));
}

struct Column {
    QString header;
    double width;
};

// Paints one block from top to bottom: title, shaded header, cells and, last, the rules. Rows are
// looked up by block.firstRow, so the block must come from flowTables with the sizes of this same
// object.
void paintTableBlock(Sheet& sheet, const TableBlock& block, const TypedObject& object,
                     Steps& steps) {
    const bool points = block.table == formats::Table::Points;
    // The 180 mm between the margins make four slots of 45 mm, so slot 2 starts at 105. The wider
    // table, the points with 44 mm, leaves 1 mm to its neighbour; wider columns would run into it.
    const double left = WorksheetLayout::kMargin +
                        block.slot * (WorksheetLayout::kPageWidth - 2 * WorksheetLayout::kMargin) /
                            WorksheetLayout::kSlotsPerPage;
    double top =
        block.page == 0 ? WorksheetLayout::kTablesTopFirst : WorksheetLayout::kTablesTopLater;
    const std::vector<Column> columns = points
                                            ? std::vector<Column>{{QStringLiteral("Punkt"), 14.0},
                                                                  {QStringLiteral("X"), 10.0},
                                                                  {QStringLiteral("Y"), 10.0},
                                                                  {QStringLiteral("Z"), 10.0}}
                                            : std::vector<Column>{{QStringLiteral("Linie"), 14.0},
                                                                  {QStringLiteral("Pa"), 10.0},
                                                                  {QStringLiteral("Pb"), 10.0}};
    double width = 0;
    for (const Column& c : columns) {
        width += c.width;
    }
    const QString title = points ? QStringLiteral("Punkttabelle") : QStringLiteral("Linientabelle");
    sheet.text(QRectF(left, top, 44.0, WorksheetLayout::kTableTitleHeight),
               Qt::AlignLeft | Qt::AlignVCenter,
               block.firstRow == 0 ? title : title + QStringLiteral(" (Forts.)"),
               sheet.font(9, true));
    top += WorksheetLayout::kTableTitleHeight;
    const double rowHeight = WorksheetLayout::kRowHeight;
    // Painted before the header texts, which it would otherwise cover.
    sheet.p.fillRect(sheet.rect(QRectF(left, top, width, rowHeight)), QColor(225, 225, 225));
    const QFont headerFont = sheet.font(7.5, true);
    const QFont cellFont = sheet.font(7.5);
    double x = left;
    for (const Column& c : columns) {
        sheet.text(QRectF(x + 1.0, top, c.width - 2.0, rowHeight),
                   (&c == &columns.front() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                   c.header, headerFont);
        x += c.width;
    }
    // Set once for all the cells, which are drawn directly on the painter; nothing in the loop
    // changes font or pen.
    sheet.p.setFont(cellFont);
    sheet.p.setPen(Qt::black);
    for (int r = 0; r < block.rows; ++r) {
        const int index = block.firstRow + r;
        // One row further down than r, because the header takes the first one. A full block of 15
        // rows on the first page ends at 214 + 5 + 16 * 3.8 = 279.8 mm.
        const double y = top + (r + 1) * rowHeight;
        QStringList cells;
        if (points) {
            const TypedPoint& p = object.points[static_cast<std::size_t>(index)];
            cells = {QStringLiteral("P%1").arg(index + 1), QString::number(p.x),
                     QString::number(p.y), QString::number(p.z)};
        } else {
            const TypedLine& l = object.lines[static_cast<std::size_t>(index)];
            cells = {QStringLiteral("L%1").arg(index + 1), QString::number(l.from),
                     QString::number(l.to)};
        }
        x = left;
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const Column& column = columns[static_cast<std::size_t>(c)];
            sheet.p.drawText(sheet.rect(QRectF(x + 1.0, y, column.width - 2.0, rowHeight)),
                             (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                             cells[c]);
            x += column.width;
        }
        steps.add(1);
    }
    // Rules: under the header and every fifth row, and the outline.
    sheet.pen(0.1, QColor(120, 120, 120));
    // The rule for r lies at the upper edge of row r, so 15 rows get rules after the fifth and the
    // tenth; the bottom edge is left to the outline.
    for (int r = 5; r < block.rows; r += 5) {
        const double y = top + (r + 1) * rowHeight;
        sheet.line(left, y, left + width, y);
    }
    sheet.pen(0.25);
    sheet.line(left, top + rowHeight, left + width, top + rowHeight);
    sheet.p.setBrush(Qt::NoBrush);
    sheet.p.drawRect(sheet.rect(QRectF(left, top, width, (block.rows + 1) * rowHeight)));
}

}  // namespace

// The painter must already be active on this very device, as pages are turned on the device while
// the painter goes on painting. The first page exists from the start, so newPage is called only
// between pages, and an object without rows still gets one complete page.
void paintWorksheet(QPainter& painter, QPagedPaintDevice& device, const WorksheetContent& content,
                    const WorksheetOptions& options, platform::WorkProgress* progress) {
    const TypedObject& object = content.object;
    const WorksheetLayout layout = worksheetLayout(rangesOf(object));
    const std::vector<TableBlock> blocks =
        flowTables(static_cast<std::int64_t>(object.points.size()),
                   static_cast<std::int64_t>(object.lines.size()), worksheetTableFlow());
    // The blocks are laid out before anything is painted because the first footer already states
    // the number of pages.
    const int pages = pageCount(blocks);
    const auto lines = static_cast<std::int64_t>(object.lines.size());
    const auto points = static_cast<std::int64_t>(object.points.size());
    // An upper limit: points and lines once for each of the three views, the picture's lines, and
    // one unit per table row. Switching off point numbers or choosing the task leaves part of it
    // unused.
    Steps steps(progress, 3 * (lines + points) +
                              static_cast<std::int64_t>(content.picture.lines.size()) + points +
                              lines);

    // Measured once for all pages, which therefore need to have the same size.
    Sheet sheet(painter, device);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFirstHeader(sheet, content, options, layout);
    paintViews(sheet, content, options, layout, steps);
    int page = 0;
    for (const TableBlock& block : blocks) {
        // Blocks arrive in page order, so pages only move forward. The footer goes first, since a
        // page cannot be painted on any more after newPage.
        while (block.page > page) {
            paintFooter(sheet, page, pages);
            device.newPage();
            ++page;
            paintLaterHeader(sheet, content);
            steps.check();
        }
        paintTableBlock(sheet, block, object, steps);
    }
    // The loop finishes a page only when a later block needs another, so the last page gets its
    // footer here.
    paintFooter(sheet, page, pages);
}

void writeWorksheetPdf(const WorksheetContent& content, const WorksheetOptions& options,
                       const platform::ByteSink& sink, platform::WorkProgress* progress) {
    platform::ByteSinkDevice device(sink);
    {
        // The inner block fixes the order of the ending: the painter, declared last, is destroyed
        // first and finishes the document, then the writer goes, while the device they write to
        // still exists. An exception from a cancelled painting unwinds in the same order.
        QPdfWriter writer(&device);
        writer.setCreator(QStringLiteral("Gralon"));
        writer.setTitle(kTitle);
        // Resolution and page layout are set before the painter starts, as Sheet takes its scale
        // from them: 600 dpi are about 23.62 units per millimetre. Without margins the device
        // covers the whole paper, so the sheet's millimetres count from the paper's corner.
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(), QPageLayout::Millimeter));
        QPainter painter(&writer);
        paintWorksheet(painter, writer, content, options, progress);
    }
    // Asked only after the block has closed, because the end of the PDF is written when painting
    // finishes, and asking sooner would miss an error in those last bytes.
    device.raiseSinkError();
}

}  // namespace viewer
