#pragma once

#include <QIdentityProxyModel>

namespace platform {

// Qt's file dialog as its list, with the sizes and dates written in the program's locale
// (QLocale()); Qt's own file model writes them in the system's, whatever the program chose.
class FileDetailsInLocale : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

}  // namespace platform
