#include "platform/ErrorHandler.h"

#include "platform/Dialogs.h"
#include "platform/text/Errors.h"

#include <cstdio>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

QString& titleStorage() {
    static QString title = QStringLiteral("Gralon");
    return title;
}

// What a failed step freed stays with the allocator, much of it in pieces too small to map
// a thread's stack or a window's buffer: the system gets it back.
void giveFreedMemoryBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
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

QString outOfMemoryMessage() {
    return QStringLiteral("Nicht genügend Arbeitsspeicher; der Vorgang wurde abgebrochen");
}

void showCurrentException() noexcept {
    // Literal texts need no memory: they are what is left when memory has run out.
    QString message = QStringLiteral("Unbekannter Fehler");
    try {
        try {
            throw;
        } catch (const Error& e) {
            message = e.message();
        } catch (const std::bad_alloc&) {
            message = outOfMemoryMessage();
            giveFreedMemoryBack();
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        }
    } catch (const std::bad_alloc&) {
        message = outOfMemoryMessage();
    } catch (...) {
        // The text above stays.
    }
    try {
        dialogs().errorBox(applicationTitle(), errorBoxText(message));
    } catch (...) {
        // An error while showing an error must not end the program either; nor may the
        // note on the console, which takes no memory.
        std::fputs("Gralon: an error could not be shown\n", stderr);
    }
}

}  // namespace platform
