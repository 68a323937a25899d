#include "platform/FileDetailsInLocale.h"

#include <QFileSystemModel>
#include <QLocale>

namespace platform {

namespace {

// The columns of QFileSystemModel.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

}  // namespace

QVariant FileDetailsInLocale::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files == nullptr || role != Qt::DisplayRole ||
        (index.column() != kSizeColumn && index.column() != kDateColumn)) {
        return QIdentityProxyModel::data(index, role);
    }
    const QModelIndex file = mapToSource(index);
    if (index.column() == kDateColumn) {
        return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
    }
    // A folder shows no size, as in Qt's own list.
    return files->isDir(file) ? QString() : QLocale().formattedDataSize(files->size(file));
}

}  // namespace platform
