#pragma once

#include <QString>

// The project's source folder: GRALON_SOURCE_DIR from the environment when it is set, else
// the folder the test program was built from, so that a test program also runs on its own.
inline QString sourceFolder() {
    return qEnvironmentVariable("GRALON_SOURCE_DIR", QStringLiteral(GRALON_BUILT_SOURCE_DIR));
}
