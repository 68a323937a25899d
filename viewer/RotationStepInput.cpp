#include "viewer/RotationStepInput.h"

#include "platform/text/IntegerText.h"

#include <algorithm>

namespace viewer {

namespace {

constexpr char16_t kBackspace = 8;

// A lone zero and a zero before one digit are taken back at once, so a leading zero can
// never start a step; "050" or "000" were typed around an existing digit and stay.
bool isShortZeroText(const QString& text) {
    if (text == u"0") {
        return true;
    }
    return text.size() == 2 && text[0] == u'0' && text[1] >= u'0' && text[1] <= u'9';
}

}  // namespace

bool isRotationStepKey(QChar typed) {
    const char16_t c = typed.unicode();
    return c == kBackspace || (c >= u'0' && c <= u'9');
}

std::int32_t clampRotationStep(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, kMinRotationStep, kMaxRotationStep));
}

RotationStepEntry rotationStepAfterKeyUp(const QString& text, std::int32_t currentStep) {
    RotationStepEntry entry;
    entry.step = currentStep;

    QString fieldText = text;
    if (isShortZeroText(fieldText)) {
        fieldText.clear();
        entry.newText = fieldText;
    }

    const std::optional<std::int32_t> typed = platform::tryStrToInt(fieldText);
    if (!typed) {
        if (fieldText.isEmpty()) {
            entry.step = kMinRotationStep;
        }
        return entry;
    }
    if (*typed > kMaxRotationStep) {
        entry.warning = QStringLiteral("Nur Werte zwischen 1 bis 90 möglich");
        fieldText = QStringLiteral("1");
        entry.newText = fieldText;
    }
    entry.step = clampRotationStep(platform::StrToInt(fieldText));
    return entry;
}

QString rotationStepTextOnExit(const QString& text) {
    return text.isEmpty() ? QStringLiteral("1") : text;
}

}  // namespace viewer
