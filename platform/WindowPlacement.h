#pragma once

class QWidget;

namespace platform {

// Moves a window to the centre of its screen: a dialog to its parent's, any other window to
// its own. Sizes of an odd number of pixels put the extra pixel right and below.
void centreOnScreen(QWidget& window);

}  // namespace platform
