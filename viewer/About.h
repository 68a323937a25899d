#pragma once

#include <QByteArray>
#include <QDialog>

class QLabel;

// The About box AboutForm: the program's title picture, shown beside the main window.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    // `picture` is the JPEG to show; by default the title picture built into the program.
    explicit TAboutForm(QWidget* parent = nullptr, QByteArray picture = titlePicture());

    static QByteArray titlePicture();

    // Decodes the picture the first time it is needed; raises platform::Error if the JPEG
    // cannot be decoded, and then tries again next time.
    void loadPicture();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* Image1 = nullptr;
    QByteArray jpeg_;
    bool loaded_ = false;
    bool shownBefore_ = false;
};
