#pragma once

// The dialog of the worksheet: what the page shows, and whether it is printed or saved as a
// PDF file.

#include "viewer/WorksheetPainting.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QPushButton;

namespace viewer {

class WorksheetDialog : public QDialog {
    Q_OBJECT
public:
    enum class Output { Print, Pdf };
    struct Choice {
        WorksheetOptions options;
        Output output = Output::Pdf;
    };

    explicit WorksheetDialog(QWidget* parent = nullptr);

    // Shows the dialog modally; nothing when the user closed it with "Abbrechen".
    std::optional<Choice> choose();

private:
    QCheckBox* pointNumbers_;
    QCheckBox* grid_;
    QCheckBox* task_;
    Output output_ = Output::Pdf;
};

}  // namespace viewer
