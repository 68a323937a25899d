#include "editor/ExamplesFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace editor {

QString examplesFolder() {
    // Nothing of the build or source tree is built in, so an installed program moves freely.
    QDir above(QCoreApplication::applicationDirPath());
    while (above.cdUp()) {
        const QFileInfo folder(above.filePath(QStringLiteral("share/gralon/examples")));
        if (folder.isDir()) {
            // The build tree's link names the sources' folder, which is where the user looks.
            return QDir::cleanPath(folder.isSymLink() ? folder.symLinkTarget()
                                                      : folder.absoluteFilePath());
        }
    }
    return {};
}

}  // namespace editor
