#include "editor/ExamplesFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace editor {

QString examplesFolder() {
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/gralon/examples");
    for (const QString& folder : {installed, QStringLiteral(GRALON_SOURCE_EXAMPLES)}) {
        if (QFileInfo(folder).isDir()) {
            return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        }
    }
    return {};
}

}  // namespace editor
