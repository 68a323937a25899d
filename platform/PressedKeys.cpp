#include "platform/PressedKeys.h"

#include <QKeyEvent>

namespace platform {

quint64 PressedKeys::identity(const QKeyEvent& event) {
    constexpr quint64 kScanCode = quint64{1} << 32;
    if (event.nativeScanCode() != 0) {
        return kScanCode | event.nativeScanCode();
    }
    return static_cast<quint32>(event.key());
}

void PressedKeys::press(const QKeyEvent& event) {
    const quint64 key = identity(event);
    // Key 0 without a scan code is a text sent on by a filter, not a key of the keyboard.
    if (key != 0 && !keys_.contains(key)) {
        keys_.append(key);
    }
}

bool PressedKeys::release(const QKeyEvent& event) {
    if (event.isAutoRepeat()) {
        return false;
    }
    return keys_.removeOne(identity(event));
}

}  // namespace platform
