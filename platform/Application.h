#pragma once

#include <QApplication>

namespace platform {

// The application object. Handlers are guarded one by one; this is the last net for
// anything that still escapes an event, so it never unwinds through Qt.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace platform
