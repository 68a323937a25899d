/*
 * Turns the segments' screen coordinates into a list of lines and writes that list as SVG text or
 * as a one-page PDF. pictureOf() takes a copy, and the writers read nothing but that copy. Both
 * collect text in a buffer and hand it to the sink in pieces, so memory for the output stays small
 * however many lines there are. Both leave out lines that set no pixels and look at the progress
 * at regular steps. The file name is settled apart from this; PNG appears in that choice but has
 * no writer here.
 */
#include "viewer/PictureExport.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string>

namespace viewer {

namespace {

// Lines written between two looks at progress, and the size of a piece handed to the sink.
constexpr std::size_t kLinesPerStep = 1 << 16;
// A threshold, not a limit: the writers test it after adding a whole line, so a piece may run
// slightly over.
constexpr std::size_t kPieceSize = 1 << 16;

struct FormatEnding {
    PictureFormat format;
    const char* extension;
};
// The order must match the entries in pictureFilters(), because pictureFileFor() uses the filter's
// index to pick from here.
constexpr std::array<FormatEnding, 3> kEndings{{
    {PictureFormat::Png, "png"},
    {PictureFormat::Svg, "svg"},
    {PictureFormat::Pdf, "pdf"},
}};

// The longest 64-bit value takes 20 characters with its sign, so 24 always suffice. to_chars
// ignores the locale, so no grouping marks can get into the file.
void appendNumber(std::string& out, std::int64_t value) {
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), end);
}

}  // namespace

// Copies the screen coordinates, not the model ones, so the segments may change while the picture
// is being written.
PictureLines pictureOf(const geometry::TSegmentArray& segments, int width, int height,
                       drawing::Color object, drawing::Color background) {
    PictureLines picture{width, height, object, background, {}};
    picture.lines.reserve(segments.size());
    for (const geometry::TSegment& s : segments) {
        picture.lines.push_back({s.SX1, s.SY1, s.SX2, s.SY2});
    }
    return picture;
}

QString htmlColor(drawing::Color color) {
    // Keeps the low 24 bits and pads to six digits: a word of 0x80FF gives "#0080ff".
    const std::uint32_t word = drawing::pixelWord(color) & 0xFFFFFFu;
    return QStringLiteral("#%1").arg(word, 6, 16, QLatin1Char('0'));
}

// Replaces colours too bright for white paper with black. Red sits in the lowest byte. Grey 128
// gives 128000 and stays; full green gives 587 * 255 = 149685, above 140000, and turns black.
drawing::Color printedColor(drawing::Color color) {
    const int red = static_cast<int>(color & 0xFFu);
    const int green = static_cast<int>((color >> 8) & 0xFFu);
    const int blue = static_cast<int>((color >> 16) & 0xFFu);
    // Brightness as the eye weighs it, 0..255000: Grau (128) still shows, Hellgrün (150) not.
    const int brightness = 299 * red + 587 * green + 114 * blue;
    return brightness > 140 * 1000 ? drawing::Color{0} : color;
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
    // The view box equals the size, so one unit is one pixel. SVG has no background of its own,
    // hence the filled rectangle. The shift by a half puts each line on its pixels' centres.
    out += width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + ' ' + height +
           "\">\n<rect x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height + "\" fill=\"" +
           htmlColor(picture.background).toStdString() + "\"/>\n<g stroke=\"" +
           htmlColor(picture.object).toStdString() +
           "\" stroke-width=\"1\" stroke-linecap=\"round\" fill=\"none\" "
           "transform=\"translate(0.5 0.5)\">\n";
    const std::size_t count = picture.lines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (progress != nullptr && i % kLinesPerStep == 0) {
            // Counts skipped lines too, so the progress moves on evenly. If the work is called off
            // here, the pieces already written stay with the sink.
            progress->step(static_cast<qint64>(i), static_cast<qint64>(count));
        }
        const drawing::CanvasLine& line = picture.lines[i];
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
            // The buffer is emptied and reused right after, so the sink must be done with the text
            // when it returns.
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

namespace {

// "0.502 1 0" of a colour's red, green and blue, each from 0 to 1.
std::string pdfColor(drawing::Color color) {
    std::string out;
    for (const int shift : {0, 8, 16}) {
        const unsigned value = (color >> shift) & 0xFFu;
        if (!out.empty()) {
            out += ' ';
        }
        // Writes the two ends as plain digits; values between get four decimals, so 128 becomes
        // "0.5020".
        if (value == 0 || value == 255) {
            out += value == 0 ? '0' : '1';
            continue;
        }
        std::array<char, 16> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value / 255.0,
                                       std::chars_format::fixed, 4)
                             .ptr;
        out.append(digits.data(), end);
    }
    return out;
}

// A pixel's centre: the stored coordinate and a half (-3 gives -2.5).
void appendCentre(std::string& out, std::int32_t value) {
    // The sign is written apart because the whole part can be zero: -1 gives "-0.5". Building the
    // half as text avoids any rounding.
    if (value < 0) {
        out += '-';
        appendNumber(out, -(std::int64_t{value} + 1));
    } else {
        appendNumber(out, value);
    }
    out += ".5";
}

// Every object's place in the file, for its cross-reference table.
class PdfFile {
public:
    explicit PdfFile(const platform::ByteSink& sink) : sink_(sink) {}
    void write(std::string_view text) {
        sink_(text);
        written_ += text.size();
    }
    // Offsets are stored by order of call, and end() numbers them by position. Objects must
    // therefore begin as 1, 2, 3 and so on, without a gap.
    void beginObject(int number) {
        offsets_.push_back(written_);
        write(std::to_string(number) + " 0 obj\n");
    }
    std::size_t written() const { return written_; }
    void end() {
        // Taken before the table is written, since startxref must name the byte where the table
        // begins.
        const std::size_t table = written_;
        std::string out =
            "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f\r\n";
        for (const std::size_t offset : offsets_) {
            // The format demands exactly 20 bytes an entry: ten digits, a space, five digits, a
            // space, the letter and a two-byte line end.
            std::array<char, 32> entry{};
            std::snprintf(entry.data(), entry.size(), "%010zu 00000 n\r\n", offset);
            out += entry.data();
        }
        // The size counts the free entry 0 as well, so six objects give 7. Root and Info rely on
        // writePdf() using numbers 1 and 6 for them.
        out += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) +
               " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
        write(out);
    }

private:
    // Held by reference, so the sink must outlive this object.
    const platform::ByteSink& sink_;
    std::size_t written_ = 0;
    std::vector<std::size_t> offsets_;
};

}  // namespace

// Writes front to back in one pass without going back. The stream's length is unknown when its
// header goes out, so the header refers to object 5, which follows the stream.
void writePdf(const PictureLines& picture, const platform::ByteSink& sink,
              platform::WorkProgress* progress) {
    PdfFile pdf(sink);
    // A page needs some area, so a width or height below 1 becomes 1.
    const std::string width = std::to_string(std::max(picture.width, 1));
    const std::string height = std::to_string(std::max(picture.height, 1));
    pdf.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    pdf.beginObject(1);
    pdf.write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    pdf.beginObject(2);
    pdf.write("<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n");
    pdf.beginObject(3);
    pdf.write("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + width + ' ' + height +
              "] /Contents 4 0 R /Resources << >> >>\nendobj\n");
    pdf.beginObject(4);
    pdf.write("<< /Length 5 0 R >>\nstream\n");
    // Taken after the "stream" line, so the length counts the content alone.
    const std::size_t streamStart = pdf.written();
    // y down from the top, as on the display; then the background, then the lines.
    std::string out = "1 0 0 -1 0 " + height + " cm\n" + pdfColor(picture.background) +
                      " rg\n0 0 " + width + ' ' + height + " re f\n" + pdfColor(picture.object) +
                      " RG\n1 w 1 J 1 j\n";
    const std::size_t count = picture.lines.size();
    std::size_t inPath = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (progress != nullptr && i % kLinesPerStep == 0) {
            progress->step(static_cast<qint64>(i), static_cast<qint64>(count));
        }
        const drawing::CanvasLine& line = picture.lines[i];
        if (!setsPixels(line)) {
            continue;
        }
        appendCentre(out, line.x0);
        out += ' ';
        appendCentre(out, line.y0);
        out += " m ";
        appendCentre(out, line.x1);
        out += ' ';
        appendCentre(out, line.y1);
        out += " l\n";
        // A stroke now and then keeps each path small for the reader.
        if (++inPath == 1024) {
            out += "S\n";
            inPath = 0;
        }
        if (out.size() >= kPieceSize) {
            pdf.write(out);
            out.clear();
        }
    }
    // Strokes what is left since the last full path: 2500 drawn lines are stroked after 1024 and
    // 2048, and the last 452 here.
    if (inPath > 0) {
        out += "S\n";
    }
    // The rest must go out before the length is taken, or the length would miss it.
    pdf.write(out);
    const std::size_t length = pdf.written() - streamStart;
    pdf.write("endstream\nendobj\n");
    pdf.beginObject(5);
    pdf.write(std::to_string(length) + "\nendobj\n");
    pdf.beginObject(6);
    pdf.write("<< /Producer (Gralon) /Creator (Gralon) >>\nendobj\n");
    pdf.end();
    if (progress != nullptr) {
        progress->report(static_cast<qint64>(count), static_cast<qint64>(count));
    }
}

QString pictureFilters() {
    return QStringLiteral(
        "PNG-Bild (*.png)|*.png|SVG-Grafik (*.svg)|*.svg|PDF-Dokument (*.pdf)|*.pdf");
}

// A known ending in the typed name wins over the filter, in any letter case: "bild.SVG" stays as
// it is. Otherwise the filter's ending is added, so "bild.v2" with index 2 becomes "bild.v2.pdf".
// An index outside 0 to 2 means PNG.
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
