#pragma once

// What OK checks before the editor may close: every cell of the entered rows holds text
// other than "-", and each input row is empty. It reports every fault, points first.

#include "platform/StringGridModel.h"

#include <QList>
#include <QString>

namespace editor {

struct AcceptanceMessage {
    enum class Form { WarningBox, WarningOk };
    Form form;
    QString text;

    bool operator==(const AcceptanceMessage&) const = default;
};

struct AcceptanceResult {
    QList<AcceptanceMessage> messages;  // in the order they are to be shown
    bool accepted = false;
};

AcceptanceResult checkTables(const platform::StringGridModel& points,
                             const platform::StringGridModel& lines);

}  // namespace editor
