/*
 * Puts the resource prefix before a file name and makes icons from it.
 */
#include "platform/Pictures.h"

namespace platform {

QString picturePath(const char* file) {
    return QStringLiteral(":/gralon/pictures/") + QLatin1String(file);
}

QIcon picture(const char* file) {
    return QIcon(picturePath(file));
}

}  // namespace platform
