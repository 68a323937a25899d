/*
 * Runs the four output jobs on a picture that the caller has already taken. Each job asks its
 * questions in dialogs first, and only then gives the long work to platform::runWithProgress as a
 * callback. Its true result is the condition for the closing step of a save, a copy or a worksheet
 * file: committing the file or filling the clipboard. A print job ends inside the callback
 * instead, through the helper that owns the painter. The two dialog option members outlive a call,
 * so each dialog opens again in the folder used last.
 */
#include "viewer/PictureOutput.h"

#include "formats/ObjectTables.h"
#include "platform/ProgressRunner.h"
#include "platform/QtDialogs.h"
#include "platform/text/Errors.h"
#include "platform/text/FileSaving.h"
#include "viewer/PicturePainting.h"
#include "viewer/WorksheetDialog.h"
#include "viewer/WorksheetPainting.h"

#include <QClipboard>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>

namespace viewer {

namespace {

const QString kSavingPicture = QStringLiteral("Das Bild wird gespeichert …");
const QString kCopyingPicture = QStringLiteral("Das Bild wird kopiert …");
const QString kPrintingPicture = QStringLiteral("Das Bild wird gedruckt …");
const QString kMakingWorksheet = QStringLiteral("Das Arbeitsblatt wird erstellt …");

QString folderOf(const QString& fileName) {
    return QFileInfo(fileName).absolutePath();
}

// The dialog asked about the name it was given; a name that got its extension here is asked
// about again.
bool mayReplace(const QString& chosen, const QString& written) {
    // Tested from left to right: equal names end it, because the dialog's own overwrite question
    // covered them. If "bild" became "bild.png", the disk is looked at, and the question comes up
    // only when that file exists.
    return chosen == written || !QFileInfo::exists(written) ||
           platform::dialogs().warningYesNo(
               QStringLiteral("Die Datei %1 ist schon vorhanden.\rSoll sie ersetzt werden?")
                   .arg(platform::fullFileName(written)));
}

// Runs `paint` on the printer behind the progress dialog; a print called off is aborted.
void printBehindProgress(QWidget* window, const QString& label, QPrinter& printer,
                         const std::function<void(QPainter&, platform::WorkProgress&)>& paint) {
    platform::runWithProgress(window, label, [&](platform::WorkProgress& progress) {
        QPainter painter;
        // begin() opens the print job, so a printer that cannot be used shows here, before
        // anything is painted.
        if (!painter.begin(&printer)) {
            throw platform::Error(QStringLiteral("Der Drucker kann nicht benutzt werden"));
        }
        // Calling off arrives here as an exception too, thrown by a progress step inside `paint`.
        // The abort has to come before the painter goes out of scope, since its destructor would
        // end the painting normally and let the half-finished job through. Rethrowing tells the
        // runner how the work ended.
        try {
            paint(painter, progress);
        } catch (...) {
            printer.abort();
            throw;
        }
        // Ends the job while still behind the progress dialog, as this is where the last page is
        // handed over.
        painter.end();
    });
}

}  // namespace

void PictureOutput::save(const PictureLines& picture, const QImage& pixels) {
    pictureDialog_.filter = pictureFilters();
    pictureDialog_.extensionFromFilter = true;
    pictureDialog_.confirmOverwrite = true;
    const std::optional<platform::ChosenFile> chosen =
        platform::dialogs().saveFileName(pictureDialog_);
    if (!chosen) {
        return;
    }
    // Remembered as soon as a name is chosen, so the folder stays even if the replace question
    // below is answered with no.
    pictureDialog_.initialDirectory = folderOf(chosen->name);
    // The name's ending wins over the filter: "bild.svg" typed under the PNG filter is written as
    // SVG. From here on file.name and file.format count, not the chosen name.
    const PictureFile file = pictureFileFor(chosen->name, chosen->filterIndex);
    if (!mayReplace(chosen->name, file.name)) {
        return;
    }
    // Declared outside the callback because it is needed twice: written to during the work,
    // committed after it.
    platform::FileSaving saving(file.name);
    if (platform::runWithProgress(window_, kSavingPicture, [&](platform::WorkProgress& progress) {
            saving.write([&](const platform::ByteSink& sink) {
                // Only PNG uses the pixels, so only it can show a trail; SVG and PDF are written
                // from the stored lines. writePng takes no progress and therefore runs through
                // without a point at which it could be called off.
                switch (file.format) {
                    case PictureFormat::Png:
                        writePng(pixels, sink);
                        break;
                    case PictureFormat::Svg:
                        writeSvg(picture, sink, &progress);
                        break;
                    case PictureFormat::Pdf:
                        writePdf(picture, sink, &progress);
                        break;
                }
            });
        })) {
        // Reached only when the work ran to its end; without the commit an existing file keeps its
        // content.
        saving.commit();
    }
}

// Builds the complete SVG in memory before touching the clipboard, so a copy called off leaves the
// earlier clipboard content in place.
void PictureOutput::copy(const PictureLines& picture, const QImage& pixels) {
    QByteArray svg;
    if (!platform::runWithProgress(window_, kCopyingPicture, [&](platform::WorkProgress& progress) {
            writeSvg(
                picture,
                [&svg](std::string_view piece) {
                    // The length is passed along because a string_view need not end in a zero
                    // byte.
                    svg.append(piece.data(), static_cast<qsizetype>(piece.size()));
                },
                &progress);
        })) {
        return;
    }
    // Not deleted here: setMimeData hands the object over to the clipboard. Both formats go into
    // the one object, since a second setMimeData would replace the first.
    auto* data = new QMimeData;
    data->setImageData(pixels);
    data->setData(QStringLiteral("image/svg+xml"), svg);
    QGuiApplication::clipboard()->setMimeData(data);
}

void PictureOutput::print(const PictureLines& picture) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Gralon"));
    if (!platform::dialogs().choosePrinter(printer)) {
        return;
    }
    printBehindProgress(window_, kPrintingPicture, printer,
                        [&](QPainter& painter, platform::WorkProgress& progress) {
                            // Measured in the printer's device pixels with the origin at the
                            // printable area's corner, so paintOnPaper can scale straight to the
                            // printer's resolution.
                            const QRectF area(0, 0, printer.width(), printer.height());
                            paintOnPaper(painter, picture, area, &progress);
                        });
}

void PictureOutput::worksheet(const PictureLines& picture, const formats::ObjectTables* tables,
                              const QString& fileName) {
    WorksheetDialog dialog(window_);
    const std::optional<WorksheetDialog::Choice> choice = dialog.choose();
    if (!choice) {
        return;
    }
    // The object starts empty and is filled by `read` below. The date is fixed here, before any
    // printer or file dialog is open.
    WorksheetContent content{{}, picture, fileName, QDate::currentDate()};
    // Shared by both outputs and called inside their callbacks, so that reading a large object
    // also runs behind the progress dialog. With null tables the object stays empty. It fills the
    // local `content`, which must therefore be read before it is painted.
    const auto read = [&](platform::WorkProgress& progress) {
        if (tables != nullptr) {
            content.object = readTypedObject(*tables, &progress);
        }
    };
    if (choice->output == WorksheetDialog::Output::Print) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("Arbeitsblatt"));
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Puts the origin at the corner of the paper instead of the printable area, so coordinates
        // on the sheet count from its edge.
        printer.setFullPage(true);
        if (!platform::dialogs().choosePrinter(printer)) {
            return;
        }
        printBehindProgress(window_, kMakingWorksheet, printer,
                            [&](QPainter& painter, platform::WorkProgress& progress) {
                                read(progress);
                                paintWorksheet(painter, printer, content, choice->options,
                                               &progress);
                            });
        return;
    }
    worksheetDialog_.filter = QStringLiteral("PDF-Dokument (*.pdf)|*.pdf");
    worksheetDialog_.defaultExtension = QStringLiteral("pdf");
    worksheetDialog_.confirmOverwrite = true;
    const std::optional<platform::ChosenFile> chosen =
        platform::dialogs().saveFileName(worksheetDialog_);
    if (!chosen) {
        return;
    }
    worksheetDialog_.initialDirectory = folderOf(chosen->name);
    // The name written can differ from the one the dialog asked about, hence the second look by
    // mayReplace.
    const QString written = platform::withDefaultExtension(chosen->name, QStringLiteral("pdf"));
    if (!mayReplace(chosen->name, written)) {
        return;
    }
    platform::FileSaving saving(written);
    if (platform::runWithProgress(window_, kMakingWorksheet, [&](platform::WorkProgress& progress) {
            // Read before the file is written, so a failure in reading ends the work before any
            // output is produced.
            read(progress);
            saving.write([&](const platform::ByteSink& sink) {
                writeWorksheetPdf(content, choice->options, sink, &progress);
            });
        })) {
        saving.commit();
    }
}

}  // namespace viewer
