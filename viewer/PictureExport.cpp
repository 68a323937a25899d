#include "viewer/PictureExport.h"

#include <QFileInfo>

#include <array>
#include <charconv>
#include <string>

namespace viewer {

namespace {

// Lines written between two looks at progress, and the size of a piece handed to the sink.
constexpr std::size_t kLinesPerStep = 1 << 16;
constexpr std::size_t kPieceSize = 1 << 16;

struct FormatEnding {
    PictureFormat format;
    const char* extension;
};
constexpr std::array<FormatEnding, 3> kEndings{{
    {PictureFormat::Png, "png"},
    {PictureFormat::Svg, "svg"},
    {PictureFormat::Pdf, "pdf"},
}};

void appendNumber(std::string& out, std::int64_t value) {
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), end);
}

}  // namespace

PictureLines pictureOf(const geometry::TSegmentArray& segments, int width, int height,
                       platform::Color object, platform::Color background) {
    PictureLines picture{width, height, object, background, {}};
    picture.lines.reserve(segments.size());
    for (const geometry::TSegment& s : segments) {
        picture.lines.push_back({s.SX1, s.SY1, s.SX2, s.SY2});
    }
    return picture;
}

QString htmlColor(platform::Color color) {
    const std::uint32_t word = platform::pixelWord(color) & 0xFFFFFFu;
    return QStringLiteral("#%1").arg(word, 6, 16, QLatin1Char('0'));
}

platform::Color printedColor(platform::Color color) {
    const int red = static_cast<int>(color & 0xFFu);
    const int green = static_cast<int>((color >> 8) & 0xFFu);
    const int blue = static_cast<int>((color >> 16) & 0xFFu);
    // Brightness as the eye weighs it, 0..255000: Grau (128) still shows, Hellgrün (150) not.
    const int brightness = 299 * red + 587 * green + 114 * blue;
    return brightness > 140 * 1000 ? platform::Color{0} : color;
}

void writeSvg(const PictureLines& picture, const platform::ByteSink& sink,
              platform::WorkProgress* progress) {
    std::string out;
    out.reserve(kPieceSize + 256);
    const std::string width = std::to_string(picture.width);
    const std::string height = std::to_string(picture.height);
    out +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    out += width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + ' ' + height +
           "\">\n<rect x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height + "\" fill=\"" +
           htmlColor(picture.background).toStdString() + "\"/>\n<g stroke=\"" +
           htmlColor(picture.object).toStdString() +
           "\" stroke-width=\"1\" stroke-linecap=\"round\" fill=\"none\" "
           "transform=\"translate(0.5 0.5)\">\n";
    const std::size_t count = picture.lines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (progress != nullptr && i % kLinesPerStep == 0) {
            progress->step(static_cast<qint64>(i), static_cast<qint64>(count));
        }
        const platform::CanvasLine& line = picture.lines[i];
        if (!setsPixels(line)) {
            continue;
        }
        out += "<line x1=\"";
        appendNumber(out, line.x0);
        out += "\" y1=\"";
        appendNumber(out, line.y0);
        out += "\" x2=\"";
        appendNumber(out, line.x1);
        out += "\" y2=\"";
        appendNumber(out, line.y1);
        out += "\"/>\n";
        if (out.size() >= kPieceSize) {
            sink(out);
            out.clear();
        }
    }
    out += "</g>\n</svg>\n";
    sink(out);
    if (progress != nullptr) {
        progress->report(static_cast<qint64>(count), static_cast<qint64>(count));
    }
}

QString pictureFilters() {
    return QStringLiteral(
        "PNG-Bild (*.png)|*.png|SVG-Grafik (*.svg)|*.svg|PDF-Dokument (*.pdf)|*.pdf");
}

PictureFile pictureFileFor(const QString& typedName, int filterIndex) {
    const QString suffix = QFileInfo(typedName).suffix();
    for (const FormatEnding& ending : kEndings) {
        if (suffix.compare(QLatin1String(ending.extension), Qt::CaseInsensitive) == 0) {
            return {typedName, ending.format};
        }
    }
    const FormatEnding& chosen =
        kEndings[static_cast<std::size_t>(filterIndex >= 0 && filterIndex < 3 ? filterIndex : 0)];
    return {typedName + u'.' + QLatin1String(chosen.extension), chosen.format};
}

}  // namespace viewer
