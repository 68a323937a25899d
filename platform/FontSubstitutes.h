#pragma once

#include <QFont>

namespace platform {

// "MS Sans Serif" is drawn with an installed font of the same metrics family.
void installFontSubstitutes();

// The dialog font of the windows: "MS Sans Serif" at a character height in pixels, as the
// main window sizes it, or at a size in points, as the editor does.
QFont msSansSerif(int pixelSize, bool bold);
QFont msSansSerifPoints(int pointSize);

}  // namespace platform
