#pragma once

// What OK checks before the editor may close: every cell of the entered rows holds text
// other than "-", and each input row is empty. It reports every fault, points first.

#include "platform/text/StringGridModel.h"

#include <QString>

#include <functional>

namespace editor {

struct AcceptanceMessage {
    enum class Form { WarningBox, WarningOk };
    Form form;
    QString text;

    bool operator==(const AcceptanceMessage&) const = default;
};

// Shows one message; it returns when the user has closed it.
using AcceptanceReport = std::function<void(const AcceptanceMessage&)>;

// Checks the point table, then the line table, and reports each fault the moment it finds
// it, so that nothing piles up however many cells are faulty. True when both tables pass.
bool checkTables(const platform::StringGridModel& points, const platform::StringGridModel& lines,
                 const AcceptanceReport& report);

}  // namespace editor
