// Reads the picture of an X window as the screen shows it and tells where one colour is:
// prints each row (y from the window's top) that holds at least MIN-PIXELS pixels of it,
// with their number.
// Usage: WindowColours WINDOW-ID RRGGBB MIN-PIXELS

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: WindowColours WINDOW-ID RRGGBB MIN-PIXELS\n", stderr);
        return 2;
    }
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    bool ok = false;
    const WId window = QByteArray(argv[1]).toULongLong(&ok, 0);
    const QRgb colour = QByteArray(argv[2]).toUInt(nullptr, 16) | 0xFF000000u;
    const int minPixels = QByteArray(argv[3]).toInt();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!ok || screen == nullptr) {
        std::fputs("no window or no screen\n", stderr);
        return 2;
    }
    const QImage picture =
        screen->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        std::fputs("the window could not be read\n", stderr);
        return 1;
    }
    for (int y = 0; y < picture.height(); ++y) {
        int count = 0;
        for (int x = 0; x < picture.width(); ++x) {
            count += picture.pixel(x, y) == colour ? 1 : 0;
        }
        if (count >= minPixels) {
            std::printf("%d %d\n", y, count);
        }
    }
    return 0;
}
