#pragma once

// What the four picture entries of the menu "&Datei" do once the handler has taken the
// picture of the moment: save it as PNG, SVG or PDF, copy it, print it, make the worksheet.
// Long work runs behind the progress dialog; a file is written as the editor's Save writes
// one, so "Abbrechen" or a failure leaves no file and an old one as it was.

#include "platform/Dialogs.h"
#include "viewer/PictureExport.h"

#include <QImage>
#include <QString>

class QWidget;

namespace formats {
class ObjectTables;
}  // namespace formats

namespace viewer {

class PictureOutput {
public:
    explicit PictureOutput(QWidget* window) : window_(window) {}

    // `pixels`: the display's pixels, trail included; `picture`: its current lines.
    void save(const PictureLines& picture, const QImage& pixels);
    // The pixels as an image, and the SVG as a second format of the same entry.
    void copy(const PictureLines& picture, const QImage& pixels);
    void print(const PictureLines& picture);
    // `tables`: the object as typed, none without an editor; `fileName`: the object file.
    void worksheet(const PictureLines& picture, const formats::ObjectTables* tables,
                   const QString& fileName);

private:
    QWidget* window_;
    platform::FileDialogOptions pictureDialog_;
    platform::FileDialogOptions worksheetDialog_;
};

}  // namespace viewer
