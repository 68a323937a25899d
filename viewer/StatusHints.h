#pragma once

// The status line's short explanations of the main window's controls, by the control's
// object name.

#include <QString>
#include <QStringView>

#include <optional>

namespace viewer {

// The hint of a control, or nothing when it has none.
std::optional<QString> statusHintFor(QStringView senderName);

// The words of a control's hint, as its name for a screen reader: the hint without the blank
// that sets it off in the status line; empty when it has none.
QString accessibleNameFor(QStringView senderName);

// Whether the pointer over this sender (the window's or a container's free area) empties
// the status line.
bool clearsStatusLine(QStringView senderName);

// The status line after the pointer moved over the sender: its hint, empty for a clearing
// sender, or nothing when the line stays as it is.
std::optional<QString> statusLineAfterMouseMove(QStringView senderName);

}  // namespace viewer
