#pragma once

#include <QString>

namespace editor {

// The folder of the sample objects: installed beside the program in
// ../share/gralon/examples, or the source tree's examples/ when running from a build
// tree. Empty when neither exists.
QString examplesFolder();

}  // namespace editor
