#include "editor/AcceptanceCheck.h"

namespace editor {

namespace {

struct TableTexts {
    QString name;          // "Punkt" or "Linie"
    QString firstMissing;  // the input row is the first row
    QString lastMissing;   // the input row follows entered rows
};

const TableTexts kPointTexts{
    QStringLiteral("Punkt"),
    QStringLiteral("Punkt1 wurde nicht richtig eingegeben.\r"
                   "Bitte alle 3 Koordinaten des Punktes richtig und mit Enter bestätigt,\r"
                   "oder gar nichts eingeben!"),
    QStringLiteral("Der letzte Punkt wurde nicht richtig eingegeben.\r"
                   "Bitte alle 3 Koordinaten des Punktes richtig und mit Enter bestätigt,\r"
                   "oder gar nichts eingeben!"),
};

const TableTexts kLineTexts{
    QStringLiteral("Linie"),
    QStringLiteral("Linie1 wurde nicht richtig eingegeben.\r"
                   "Bitte Punkte für die Linie richtig und mit Enter bestätigt,\r"
                   "oder gar nichts eingeben!"),
    QStringLiteral("Die letzte Linie wurde nicht richtig eingegeben.\r"
                   "Bitte die Punkte für die Linie richtig und mit Enter bestätigt,\r"
                   "oder gar nichts eingeben!"),
};

bool isFaulty(const platform::StringGridModel& table, int col, int row) {
    return table.cellIsEmpty(col, row) || table.cellEquals(col, row, u"-");
}

// A table of fewer than two rows (only a file gives one) has nothing entered: it passes.
bool checkTable(const platform::StringGridModel& table, const TableTexts& texts,
                const AcceptanceReport& report) {
    const int rows = table.rowCount();
    const int lastCol = table.colCount() - 1;
    if (rows < 2) {
        return true;
    }
    bool passed = true;
    if (table.anyText(1, rows - 1, lastCol, rows - 1)) {
        report({AcceptanceMessage::Form::WarningBox,
                rows == 2 ? texts.firstMissing : texts.lastMissing});
        passed = false;
    }
    if (lastCol < 1) {
        return passed;
    }
    for (int row = 1; row <= rows - 2; ++row) {
        for (int col = 1; col <= lastCol; ++col) {
            if (isFaulty(table, col, row)) {
                report({AcceptanceMessage::Form::WarningOk,
                        texts.name + QString::number(row) +
                            QStringLiteral(" nicht richtig eingegeben.\rBitte korrigieren!")});
                passed = false;
            }
        }
    }
    return passed;
}

}  // namespace

bool checkTables(const platform::StringGridModel& points, const platform::StringGridModel& lines,
                 const AcceptanceReport& report) {
    const bool pointsPass = checkTable(points, kPointTexts, report);
    const bool linesPass = checkTable(lines, kLineTexts, report);
    return pointsPass && linesPass;
}

}  // namespace editor
