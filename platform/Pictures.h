#pragma once

// The program's own pictures (resources/pictures), compiled into it.

#include <QIcon>
#include <QString>

namespace platform {

// The resource path of a picture file, for example "about.jpg".
QString picturePath(const char* file);

QIcon picture(const char* file);

}  // namespace platform
