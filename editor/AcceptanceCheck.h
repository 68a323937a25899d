#pragma once

// What OK checks before the editor may close: every cell of the entered rows holds text
// other than "-", and each input row is empty. It reports every fault, points first.

#include "platform/text/StringGridModel.h"
#include "platform/text/WorkProgress.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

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

// One fault as the check finds it, a few bytes however long its message.
struct AcceptanceFault {
    enum class Kind : std::uint8_t { PointInputRow, PointCell, LineInputRow, LineCell };
    Kind kind;
    std::int32_t row;  // the faulty cell's row; for an input row, that row

    bool operator==(const AcceptanceFault&) const = default;
};

struct AcceptanceFaults {
    std::vector<AcceptanceFault> faults;  // in the order the check reports them
    bool passed = true;
};

// The check of checkTables without its messages, so that it can run where no message can be
// shown: it only reads the tables. Reports the rows looked at to `progress` and stops with
// WorkProgress::Cancelled once it is called off.
AcceptanceFaults findAcceptanceFaults(const platform::StringGridModel& points,
                                      const platform::StringGridModel& lines,
                                      platform::WorkProgress* progress = nullptr);

// The message checkTables gives for the fault.
AcceptanceMessage messageOf(const AcceptanceFault& fault);

// Whether the check of these tables takes long enough to be worth a thread and a progress.
bool checkTakesLong(const platform::StringGridModel& points,
                    const platform::StringGridModel& lines);

}  // namespace editor
