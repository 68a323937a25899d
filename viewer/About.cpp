#include "viewer/About.h"

#include "platform/JpegDecoder.h"
#include "platform/Pictures.h"
#include "platform/WindowPlacement.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>

TAboutForm::TAboutForm(QWidget* parent, QByteArray picture)
    : QDialog(parent), jpeg_(std::move(picture)) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("Info"));
    // Fixed dialog frame with the close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(false);
    // Only the main window ends the program; closing the box just hides it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(292, 112);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 300, 112);
    // Natural size from the top-left: the right-most columns lie outside the box.
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setScaledContents(false);
    // The picture shows the program's name and version; a screen reader reads them here.
    Image1->setAccessibleName(QStringLiteral("Gralon"));
    Image1->setAccessibleDescription(QStringLiteral("Version " GRALON_VERSION));
}

QByteArray TAboutForm::titlePicture() {
    QFile file(platform::picturePath("about.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TAboutForm::loadPicture() {
    if (loaded_) {
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(platform::JpegDecoder::decode(jpeg_)));
    loaded_ = true;
}

void TAboutForm::showEvent(QShowEvent* event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        platform::centreOnScreen(*this);
    }
    QDialog::showEvent(event);
}
