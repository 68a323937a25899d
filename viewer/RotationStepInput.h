#pragma once

// The entry rules of the rotation-step field and its up-down arrows: digits only, a step
// from 1 to 90, a warning for larger values, and an empty field meaning 1.

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>

namespace viewer {

inline constexpr std::int32_t kMinRotationStep = 1;
inline constexpr std::int32_t kMaxRotationStep = 90;

// Whether a typed character may reach the field: Backspace (8) or a digit.
bool isRotationStepKey(QChar typed);

// The up-down's range: below 1 gives 1, above 90 gives 90.
std::int32_t clampRotationStep(std::int64_t value);

// The outcome of the rule that runs after every key release in the field. A warning is
// shown first, before the field's text or the step changes.
struct RotationStepEntry {
    // The text of the warning box, when one is due.
    std::optional<QString> warning;
    // The field's new text, when the rule writes one.
    std::optional<QString> newText;
    // The rotation step afterwards; the current one when the rule leaves it.
    std::int32_t step = kMinRotationStep;
};

// "0" and "00"-"09" empty the field; an empty field makes the step 1; a text that is not a
// number changes nothing; a value above 90 warns and resets the field to "1"; any other
// value becomes the step, at least 1. Longer texts with leading zeros stay as typed.
RotationStepEntry rotationStepAfterKeyUp(const QString& text, std::int32_t currentStep);

// Leaving the field: an empty text becomes "1", any other stays.
QString rotationStepTextOnExit(const QString& text);

}  // namespace viewer
