// Draws Gralon's title picture for the About box and writes it as a baseline JPEG with
// three components. Build the target gralon_about_picture and run it with the output
// file as its argument; the JPEG it writes is committed in resources/pictures/.

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <cstdio>

#include <jpeglib.h>

namespace {

// Both sizes serve render() and writeJpeg(), which takes them from here and not from the image it
// is given, so the two must agree. The positions in the drawing code are fixed pixels and do not
// follow a change.
constexpr int kWidth = 300;
constexpr int kHeight = 112;

struct Point3 {
    double x, y, z;
};

// An octahedron inside a cube: a small object of the kind the program shows.
void drawObject(QPainter& painter) {
    // Corners of the cube take indices 0 to 7 and tips of the octahedron 8 to 13; the loops over
    // edges below depend on that split.
    std::array<Point3, 14> points{};
    int n = 0;
    for (int x : {-1, 1}) {
        for (int y : {-1, 1}) {
            for (int z : {-1, 1}) {
                points[n++] = {double(x), double(y), double(z)};
            }
        }
    }
    // Opposite tips stand side by side, so that halving the index names their axis.
    const std::array<Point3, 6> tips{
        {{1.6, 0, 0}, {-1.6, 0, 0}, {0, 1.6, 0}, {0, -1.6, 0}, {0, 0, 1.6}, {0, 0, -1.6}}};
    for (const Point3& tip : tips) {
        points[n++] = tip;
    }
    const double ay = 0.55;
    const double ax = -0.35;
    // Turns the point about the y axis, then about the x axis, and divides by its depth. No point
    // is farther than about 1.73 from the centre, so d stays above 4 and never reaches zero. The
    // centre lands at (58, 56); y is subtracted because image rows count downwards.
    auto project = [&](Point3 p) {
        const double x1 = p.x * std::cos(ay) - p.z * std::sin(ay);
        const double z1 = p.x * std::sin(ay) + p.z * std::cos(ay);
        const double y2 = p.y * std::cos(ax) - z1 * std::sin(ax);
        const double z2 = p.y * std::sin(ax) + z1 * std::cos(ax);
        const double d = 6.0 + z2;
        return QPointF(58.0 + 150.0 * x1 / d, 56.0 - 150.0 * y2 / d);
    };
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0, 255, 0), 1.3));
    for (int a = 0; a < 8; ++a) {
        for (int b = a + 1; b < 8; ++b) {
            const int differences = (points[a].x != points[b].x) + (points[a].y != points[b].y) +
                                    (points[a].z != points[b].z);
            // Corners that differ in one coordinate share an edge: (-1,-1,-1) and (-1,-1,1) do,
            // while (-1,-1,-1) and (-1,1,1) differ in two and get no line.
            if (differences == 1) {
                painter.drawLine(project(points[a]), project(points[b]));
            }
        }
    }
    painter.setPen(QPen(QColor(255, 255, 0), 1.1));
    for (int a = 8; a < 14; ++a) {
        for (int b = a + 1; b < 14; ++b) {
            if ((a - 8) / 2 != (b - 8) / 2) {  // every pair of tips but opposite ones
                painter.drawLine(project(points[a]), project(points[b]));
            }
        }
    }
}

QImage render() {
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(0, 0, 96));
    sky.setColorAt(1.0, QColor(0, 0, 16));
    // A new QImage holds undefined pixels, so the gradient has to cover all of it before anything
    // else is drawn.
    painter.fillRect(image.rect(), sky);

    drawObject(painter);

    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(34);
    title.setBold(true);
    painter.setFont(title);
    QPainterPath text;
    // Here y is the baseline of the text, whereas the rectangles further down give the top of
    // their lines. As a path the title gets an outline and a filling of different colours.
    text.addText(124, 52, title, QStringLiteral("Gralon"));
    painter.setPen(QPen(QColor(0, 96, 0), 2.0));
    painter.setBrush(QColor(192, 255, 192));
    painter.drawPath(text);

    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(13);
    small.setBold(true);
    painter.setFont(small);
    painter.setPen(QColor(255, 255, 0));
    painter.drawText(QRect(124, 60, 160, 16), Qt::AlignLeft, QStringLiteral("3D-Betrachter V1.0"));
    small.setBold(false);
    small.setPixelSize(11);
    // The painter holds its own copy of the font, so the new size and weight count only once it is
    // set again.
    painter.setFont(small);
    painter.setPen(QColor(192, 192, 192));
    painter.drawText(QRect(124, 80, 160, 14), Qt::AlignLeft,
                     QStringLiteral("Drahtmodelle drehen, schieben,"));
    painter.drawText(QRect(124, 93, 160, 14), Qt::AlignLeft, QStringLiteral("zoomen und spiegeln"));
    painter.end();
    return image;
}

bool writeJpeg(const QImage& image, const char* fileName) {
    FILE* file = std::fopen(fileName, "wb");
    if (!file) {
        return false;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);  // errors end this small tool, which is fine here
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; they would also
    // overwrite a quality chosen earlier.
    jpeg_set_defaults(&info);
    // TRUE limits the quantization values to 8 bits, as baseline JPEG requires.
    jpeg_set_quality(&info, 92, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines moves next_scanline on, which ends the loop. Rows are fetched singly
    // because QImage pads each to a multiple of four bytes.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<uchar*>(image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffered bytes may reach the disk only now, so a failed close counts as a failed write.
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    // Qt picks its platform when the QApplication is constructed, so this must come before it; no
    // display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return writeJpeg(render(), argv[1]) ? 0 : 1;
}
