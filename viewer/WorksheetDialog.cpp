/*
 * Asks the user what the worksheet shows and where it goes, and returns the answer as a Choice.
 * The constructor builds the widgets and connects the buttons; choose() runs the dialog and reads
 * the check boxes after it has closed. The two output buttons store their kind in output_ before
 * they accept, so the stored value belongs to the button that ended the dialog. Check boxes and
 * output_ live as long as the dialog object.
 */
#include "viewer/WorksheetDialog.h"

#include "platform/ErrorHandler.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace viewer {

WorksheetDialog::WorksheetDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WorksheetForm"));
    setWindowTitle(QStringLiteral("Arbeitsblatt"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* about = new QLabel(
        QStringLiteral("Eine A4-Seite mit Aufriss, Grundriss und Seitenriss des Objekts, wie es\n"
                       "in den Tabellen steht, dem Bild, wie es angezeigt wird, und den Tabellen."),
        this);
    auto* content = new QGroupBox(QStringLiteral("Inhalt"), this);
    // The group box owns the check boxes and the dialog owns the group box, so the plain member
    // pointers need no deletion.
    pointNumbers_ = new QCheckBox(QStringLiteral("&Punktnummern (P1 ...)"), content);
    pointNumbers_->setObjectName(QStringLiteral("PointNumbers"));
    pointNumbers_->setChecked(true);
    grid_ = new QCheckBox(QStringLiteral("&Gitter (10 Einheiten)"), content);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setChecked(true);
    task_ = new QCheckBox(QStringLiteral("&Aufgabe: die drei Risse leer, nur Gitter und Achsen"),
                          content);
    task_->setObjectName(QStringLiteral("Task"));
    auto* options = new QVBoxLayout(content);
    options->addWidget(pointNumbers_);
    options->addWidget(grid_);
    options->addWidget(task_);

    auto* print = new QPushButton(QStringLiteral("&Drucken ..."), this);
    print->setObjectName(QStringLiteral("Print"));
    auto* pdf = new QPushButton(QStringLiteral("Als PDF &speichern ..."), this);
    pdf->setObjectName(QStringLiteral("SavePdf"));
    // Enter saves as PDF unless another button has the focus.
    pdf->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(pdf);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addWidget(content);
    layout->addLayout(buttons);
    // The window follows the size its contents ask for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(print, &QPushButton::clicked, this, platform::guarded([this](bool) {
                // Must come before accept(), which ends exec() in choose(), where output_ is read.
                output_ = Output::Print;
                accept();
            }));
    connect(pdf, &QPushButton::clicked, this, platform::guarded([this](bool) {
                output_ = Output::Pdf;
                accept();
            }));
    connect(cancel, &QPushButton::clicked, this, platform::guarded([this](bool) { reject(); }));
}

std::optional<WorksheetDialog::Choice> WorksheetDialog::choose() {
    // Escape and the title bar's close button reject the dialog as well, so they also give no
    // choice.
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The inner braces fill WorksheetOptions by position, so their order has to match its members.
    return Choice{{pointNumbers_->isChecked(), grid_->isChecked(), task_->isChecked()}, output_};
}

}  // namespace viewer
