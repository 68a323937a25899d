/*
 * Builds "MS Sans Serif" fonts in pixels or points, registering the families that stand in for
 * that name before the first such font is made.
 */
#include "platform/FontSubstitutes.h"

#include <QStringList>

namespace platform {

void installFontSubstitutes() {
    // The initialiser of a static local runs once, even with several threads arriving together;
    // later calls pass straight through.
    static const bool installed = [] {
        // The order counts: Qt tries the substitutes from first to last.
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                    QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)installed;
}

namespace {

QFont msSansSerifFamily() {
    installFontSubstitutes();
    return QFont(QStringLiteral("MS Sans Serif"));
}

}  // namespace

QFont msSansSerif(int pixelSize, bool bold) {
    QFont font = msSansSerifFamily();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont msSansSerifPoints(int pointSize) {
    QFont font = msSansSerifFamily();
    font.setPointSize(pointSize);
    return font;
}

}  // namespace platform
