// The picture as it leaves the program: the SVG text, the format a name asks for, and the
// colour that prints.

#include "viewer/ColorTable.h"
#include "viewer/PictureExport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// writeSvg hands its text over in pieces; appending each one in the order it arrives gives the
// whole file to search in.
std::string svgOf(const viewer::PictureLines& picture) {
    std::string text;
    viewer::writeSvg(picture, [&](std::string_view piece) { text += piece; });
    return text;
}

// Each line's ends come from SX1 to SY2 as they stand. The second segment lies partly outside the
// 415 by 359 display, at -5, 600 and -8, and must come through unclipped.
TEST(PictureExport, PictureTakesTheStoredScreenLinesInOrder) {
    geometry::TSegmentArray segments(2);
    segments[0].SX1 = 1;
    segments[0].SY1 = 2;
    segments[0].SX2 = 3;
    segments[0].SY2 = 4;
    segments[1].X1 = 99.0;  // model coordinates play no part
    segments[1].SX1 = -5;
    segments[1].SY1 = 600;
    segments[1].SX2 = 7;
    segments[1].SY2 = -8;
    const viewer::PictureLines picture = viewer::pictureOf(segments, 415, 359, 0x00FF00, 0);
    ASSERT_EQ(picture.lines.size(), 2u);
    EXPECT_EQ(picture.lines[1].x0, -5);
    EXPECT_EQ(picture.lines[1].y0, 600);
    EXPECT_EQ(picture.lines[1].x1, 7);
    EXPECT_EQ(picture.lines[1].y1, -8);
    EXPECT_EQ(picture.width, 415);
    EXPECT_EQ(picture.height, 359);
}

TEST(PictureExport, SvgHoldsBackgroundAndEachLineThatSetsPixels) {
    viewer::PictureLines picture{415, 359, 0x00FF00, 0xFF0000, {}};
    // The third line takes both ends of the int range to show that nothing is clipped or wraps.
    // The lowest value is written as -2147483647 - 1 because 2147483648 by itself does not fit an
    // int.
    picture.lines = {{10, 20, 30, 40}, {5, 5, 5, 5}, {-3, 400, 2147483647, -2147483647 - 1}};
    const std::string svg = svgOf(picture);
    EXPECT_NE(svg.find("width=\"415\" height=\"359\" viewBox=\"0 0 415 359\""), std::string::npos);
    // Window-system colours: red in the low byte, so 0xFF0000 is blue.
    EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"415\" height=\"359\" fill=\"#0000ff\"/>"),
              std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#00ff00\" stroke-width=\"1\" stroke-linecap=\"round\""),
              std::string::npos);
    EXPECT_NE(svg.find("<line x1=\"10\" y1=\"20\" x2=\"30\" y2=\"40\"/>"), std::string::npos);
    EXPECT_NE(svg.find("<line x1=\"-3\" y1=\"400\" x2=\"2147483647\" y2=\"-2147483648\"/>"),
              std::string::npos);
    // A line whose ends coincide sets no pixel on the display, and is no dot in the file.
    EXPECT_EQ(svg.find("x1=\"5\""), std::string::npos);
    // The closing tags with their two newlines are 12 characters, so nothing may follow them in
    // the file.
    EXPECT_EQ(svg.substr(svg.size() - 12), "</g>\n</svg>\n");
}

TEST(PictureExport, SvgOfManyLinesComesInPiecesAndStopsWhenCalledOff) {
    viewer::PictureLines picture{415, 359, 0x00FF00, 0, {}};
    // One such line written out as an SVG element takes about 35 characters, so the bound of 30
    // bytes a line below holds with some room and still fails if lines are lost.
    picture.lines.assign(200000, {1, 2, 3, 4});
    int pieces = 0;
    std::size_t bytes = 0;
    viewer::writeSvg(picture, [&](std::string_view piece) {
        ++pieces;
        bytes += piece.size();
    });
    EXPECT_GT(pieces, 10);
    EXPECT_GT(bytes, 200000u * 30u);

    platform::WorkProgress progress;
    // The cancel is set before writing starts, so the exception can come only from writeSvg
    // looking at the progress object itself; the sink here does nothing.
    progress.cancel();
    EXPECT_THROW(viewer::writeSvg(
                     picture, [](std::string_view) {}, &progress),
                 platform::WorkProgress::Cancelled);
}

// A known ending decides, whatever its case and whatever the filter: bild.PDF stays a PDF under
// filter 1. Without one the filter decides (0 PNG, 1 SVG, 2 PDF) and its ending is appended, even
// after an unknown ending, so bild.txt becomes bild.txt.pdf. A dot in a directory name does not
// count.
TEST(PictureExport, TheNameOrElseTheFilterChoosesTheFormat) {
    using viewer::PictureFormat;
    struct Case {
        const char* typed;
        int filter;
        const char* written;
        PictureFormat format;
    };
    const Case cases[] = {
        {"/tmp/bild.png", 0, "/tmp/bild.png", PictureFormat::Png},
        {"/tmp/bild.svg", 0, "/tmp/bild.svg", PictureFormat::Svg},
        {"/tmp/bild.PDF", 1, "/tmp/bild.PDF", PictureFormat::Pdf},
        {"/tmp/bild", 1, "/tmp/bild.svg", PictureFormat::Svg},
        {"/tmp/bild", 2, "/tmp/bild.pdf", PictureFormat::Pdf},
        {"/tmp/bild", 0, "/tmp/bild.png", PictureFormat::Png},
        {"/tmp/bild.txt", 2, "/tmp/bild.txt.pdf", PictureFormat::Pdf},
        {"/tmp/a.svg/bild", 0, "/tmp/a.svg/bild.png", PictureFormat::Png},
    };
    for (const Case& c : cases) {
        const viewer::PictureFile file =
            viewer::pictureFileFor(QString::fromUtf8(c.typed), c.filter);
        EXPECT_EQ(file.name.toStdString(), c.written) << c.typed << ", filter " << c.filter;
        EXPECT_EQ(file.format, c.format) << c.typed << ", filter " << c.filter;
    }
}

TEST(PictureExport, ColoursTooLightForWhitePaperPrintBlack) {
    // The loop runs over the whole table, so a colour added there must print as itself, or be
    // named below if it is to print black.
    for (const viewer::NamedColor& named : viewer::kColorTable) {
        const bool light =
            named.name == u"Weiss" || named.name == u"Silber" || named.name == u"Hellgrün";
        EXPECT_EQ(viewer::printedColor(named.value), light ? 0u : named.value)
            << QString::fromStdU16String(std::u16string(named.name)).toStdString();
    }
}

}  // namespace

namespace {

// Joined this way, an index into the string equals a byte offset in the file, which the
// cross-reference check below depends on.
std::string pdfOf(const viewer::PictureLines& picture) {
    std::string text;
    viewer::writePdf(picture, [&](std::string_view piece) { text += piece; });
    return text;
}

TEST(PictureExport, PdfIsOnePageOfTheDisplaysSizeWithItsLinesOnThePixelCentres) {
    // Red sits in the low byte, so 0x0000FF gives the stroke colour 1 0 0, and each 0x80 of the
    // background becomes 128 / 255 = 0.5020. The matrix turns y into 359 - y: the pixel centre
    // 10.5, 20.5 lands at height 338.5 on the page.
    viewer::PictureLines picture{415, 359, 0x0000FF, 0x808080, {}};
    picture.lines = {{10, 20, 30, 40}, {5, 5, 5, 5}, {-3, 400, 7, 8}};
    const std::string pdf = pdfOf(picture);
    EXPECT_EQ(pdf.substr(0, 9), "%PDF-1.4\n");
    EXPECT_NE(pdf.find("/MediaBox [0 0 415 359]"), std::string::npos);
    // y down the page as on the display; Grau behind, Rot lines, width 1 with round ends.
    EXPECT_NE(pdf.find("1 0 0 -1 0 359 cm\n0.5020 0.5020 0.5020 rg\n0 0 415 359 re f\n"
                       "1 0 0 RG\n1 w 1 J 1 j\n"
                       "10.5 20.5 m 30.5 40.5 l\n-2.5 400.5 m 7.5 8.5 l\nS\n"),
              std::string::npos);
    EXPECT_EQ(pdf.find("5.5 5.5 m"), std::string::npos);  // sets no pixel, so no dot

    // The cross-reference table gives each object's place, and the stream its length.
    const std::size_t xref = std::stoul(pdf.substr(pdf.rfind("startxref\n") + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    for (int object = 1; object <= 6; ++object) {
        // Skips "xref" with its newline (5), then the subsection line with the first number and
        // the count (4), then 20 bytes for each earlier entry, the first being that of object 0.
        // Object 1 is therefore read at xref + 29. The 4 fits only while the count has one digit.
        const std::size_t entry = xref + 5 + 4 + static_cast<std::size_t>(object) * 20;
        // An entry starts with the offset as ten digits, padded with zeros.
        const std::size_t offset = std::stoul(pdf.substr(entry, 10));
        EXPECT_EQ(pdf.compare(offset, 8, std::to_string(object) + " 0 obj\n"), 0) << object;
    }
    // The first match is the opening keyword, since "endstream" comes after it. A newline directly
    // before "endstream" counts towards the length.
    const std::size_t streamStart = pdf.find("stream\n") + 7;
    const std::size_t streamEnd = pdf.find("endstream");
    // The length is an object of its own, number 5, and its value follows the 8 characters of the
    // object's heading.
    const std::size_t lengthAt = pdf.find("5 0 obj\n") + 8;
    EXPECT_EQ(std::stoul(pdf.substr(lengthAt)), streamEnd - streamStart);
}

}  // namespace
