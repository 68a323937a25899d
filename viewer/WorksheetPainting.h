#pragma once

// The worksheet painted on A4 pages: the three views of the object as typed, the picture as
// shown, and the two tables, onto a PDF file or a printer. Widget-free, so it runs on the
// progress runner's thread.

#include "platform/text/FileSaving.h"
#include "platform/text/WorkProgress.h"
#include "viewer/PictureExport.h"
#include "viewer/Worksheet.h"

#include <QDate>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace viewer {

struct WorksheetOptions {
    bool pointNumbers = true;  // P1 ... at the points of the views
    bool grid = true;
    bool task = false;  // "Aufgabe": the views empty but for grid and axes
};

struct WorksheetContent {
    TypedObject object;
    PictureLines picture;
    QString fileName;  // shown without its folder; empty: none
    QDate date;
};

// Paints every page on `device`, which `painter` paints on; the A4 page is fitted into the
// device's paint area. Reports progress; stops with WorkProgress::Cancelled once called off.
void paintWorksheet(QPainter& painter, QPagedPaintDevice& device, const WorksheetContent& content,
                    const WorksheetOptions& options, platform::WorkProgress* progress = nullptr);

// The worksheet as a PDF file of A4 pages.
void writeWorksheetPdf(const WorksheetContent& content, const WorksheetOptions& options,
                       const platform::ByteSink& sink, platform::WorkProgress* progress = nullptr);

}  // namespace viewer
