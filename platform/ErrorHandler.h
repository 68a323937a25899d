#pragma once

// The application's default error handler. Every handler runs inside runGuarded (or is
// connected through guarded), so an error ends that handler and is shown to the user,
// and the program goes on; no exception ever reaches Qt's event loop.

#include <QString>

#include <exception>
#include <utility>

namespace platform {

// The caption of error boxes: the application's title.
void setApplicationTitle(const QString& title);
QString applicationTitle();

// The text shown for an error message: "." appended when its last character sorts after ".".
QString errorBoxText(const QString& message);

// The message for a step that ran out of memory.
QString outOfMemoryMessage();

// Shows the current exception in an error box. Call only from a catch block.
void showCurrentException() noexcept;

template <class F>
void runGuarded(F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
    } catch (...) {
        showCurrentException();
    }
}

// Wraps a handler for a signal connection: connect(w, &W::sig, guarded([this] { ... })).
template <class F>
auto guarded(F handler) {
    return [handler = std::move(handler)](auto&&... args) mutable noexcept {
        runGuarded([&] { handler(std::forward<decltype(args)>(args)...); });
    };
}

}  // namespace platform
