#pragma once

// The faces our own widgets show a screen reader (HoldButtonAccessible, UpDownAccessible).
// The windows that use the widgets install them, so that a widget knows nothing of its face.

namespace platform {

// Once per program; later calls do nothing.
void installAccessibleFaces();

}  // namespace platform
