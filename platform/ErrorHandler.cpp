#include "platform/ErrorHandler.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QDebug>

namespace platform {

namespace {
QString& titleStorage() {
    static QString title = QStringLiteral("Gralon");
    return title;
}
}  // namespace

void setApplicationTitle(const QString& title) {
    titleStorage() = title;
}

QString applicationTitle() {
    return titleStorage();
}

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.') {
        return message + u'.';
    }
    return message;
}

void showCurrentException() noexcept {
    QString message;
    try {
        throw;
    } catch (const Error& e) {
        message = e.message();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unbekannter Fehler");
    }
    try {
        dialogs().errorBox(applicationTitle(), errorBoxText(message));
    } catch (...) {
        // An error while showing an error must not end the program either.
        qWarning() << "error while reporting:" << message;
    }
}

}  // namespace platform
