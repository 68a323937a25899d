#include "platform/Application.h"

#include "platform/ErrorHandler.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // German whatever the environment says: Qt's own widgets write numbers and dates in this
    // locale, and name file types in its language.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Qt's own texts (file dialogs, their questions, context menus) in German as well.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QStringLiteral("qtbase_de"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(qtTexts);
    }
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
        return false;
    }
}

}  // namespace platform
