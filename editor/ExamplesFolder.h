#pragma once

#include <QString>

namespace editor {

// The folder of the sample objects: share/gralon/examples in the nearest folder above the
// program's own. Installed, that is <prefix>/share/gralon/examples beside <prefix>/bin; a
// build tree holds a link of that name to the sources' examples/ at its top, and gives the
// link's target. Empty when there is none.
QString examplesFolder();

}  // namespace editor
