/*
 * Follows file names that need not be UTF-8 from raw bytes into a QString, back to the same bytes,
 * and into the text a message shows. Tables of cases cover the conversion itself, dropped URLs,
 * and names typed or pasted in a dialog; the last test opens such a file and reads the messages
 * about it. The tests that need files create them by raw bytes in a temporary folder, and two of
 * them change the process's current directory for a while and put it back.
 */
#include "platform/text/Errors.h"
#include "platform/text/FileNames.h"
#include "platform/text/TextLines.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

using platform::fileNameBytes;
using platform::fileNameFromBytes;
using platform::shownFileName;

namespace {

// Catches E alone, so an exception of another type passes through and fails the test. If nothing
// is thrown, the text returned matches no expected message.
template <class E, class F>
QString messageOf(F&& action) {
    try {
        action();
    } catch (const E& error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

}  // namespace

// Every name's bytes come back exactly; what is UTF-8 reads as UTF-8, and only the bytes that
// are none are written as \xNN where the name is shown.
TEST(FileNames, KeepEveryByteAndShowTheStrayOnes) {
    // What strict UTF-8 forbids counts as stray, byte by byte: overlong forms, surrogates, code
    // points above U+10FFFF and sequences cut short. In "a\xE2\x82z" both bytes of the broken
    // sequence are escaped, while the z after them is kept.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* shown;  // UTF-8
    } cases[] = {
        {"plain", "/tmp/cube.obj", "/tmp/cube.obj"},
        {"UTF-8", "/tmp/W\xC3\xBCrfel \xE2\x82\xAC \xF0\x9F\x98\x80.obj",
         "/tmp/W\xC3\xBCrfel \xE2\x82\xAC \xF0\x9F\x98\x80.obj"},
        {"Latin-1", "/tmp/W\xFCrfel.obj", "/tmp/W\\xFCrfel.obj"},
        {"a stray continuation byte", "a\x80z", "a\\x80z"},
        {"an overlong slash", "a\xC0\xAFz", "a\\xC0\\xAFz"},
        {"an encoded surrogate", "a\xED\xA0\x80z", "a\\xED\\xA0\\x80z"},
        {"a sequence cut short", "a\xE2\x82z", "a\\xE2\\x82z"},
        {"a sequence cut by the end", "a\xE2\x82", "a\\xE2\\x82"},
        {"beyond U+10FFFF", "a\xF4\x90\x80\x80", "a\\xF4\\x90\\x80\\x80"},
        {"no lead byte", "\xF5\xFF", "\\xF5\\xFF"},
        {"the highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = fileNameFromBytes(c.bytes);
        // Compared as hex, so that a failure prints the bytes readably even where they form no
        // text.
        EXPECT_EQ(fileNameBytes(name).toHex(), c.bytes.toHex());
        EXPECT_EQ(shownFileName(name), QString::fromUtf8(c.shown));
        // True only for valid UTF-8: a stray byte decodes to U+FFFD, which encodes as EF BF BD and
        // no longer equals the input. Such valid names must be the very string Qt would make, so
        // that they compare equal to ordinary names.
        if (QString::fromUtf8(c.bytes).toUtf8() == c.bytes) {
            EXPECT_EQ(name, QString::fromUtf8(c.bytes));
        }
    }
}

TEST(FileNames, ADroppedAddressKeepsTheBytesOfItsName) {
    // The address is decoded to bytes, %FF to the byte FF and %20 to a space; a host becomes a
    // leading //host, and an address that is no file gives an empty name. The literal is split
    // after \xFF because a hex escape would otherwise take in the b that follows.
    const struct {
        const char* what;
        QUrl url;
        QByteArray bytes;
    } cases[] = {
        {"a stray byte", QUrl::fromEncoded("file:///tmp/a%FFb%20c.obj"),
         "/tmp/a\xFF"
         "b c.obj"},
        {"UTF-8", QUrl::fromLocalFile(QString::fromUtf8("/tmp/W\xC3\xBCrfel 1.obj")),
         "/tmp/W\xC3\xBCrfel 1.obj"},
        {"a file elsewhere", QUrl::fromEncoded("file://host/share/a.obj"), "//host/share/a.obj"},
        {"no file", QUrl::fromEncoded("https://x.org/a.obj"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fileNameBytes(platform::localFileName(c.url)).toHex(), c.bytes.toHex());
    }
}

// Qt's file dialog lists no name that is not UTF-8, so such a name reaches the program as it
// was typed after a message (\xNN) or pasted as Qt spells it (U+FFFD).
TEST(FileNames, ANameChosenInTheDialogFindsTheFileItStandsFor) {
    const support::TemporaryFolder dir;
    const QByteArray root = dir.bytes();
    const QByteArray folder = root + "/Ordner \xE4";  // Latin-1
    // Plain mkdir takes the bytes as they stand, so E4 reaches the disk without passing through a
    // QString.
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    support::writeFileWithBytesName(folder +
                                        "/a\xFF"
                                        "b.obj",
                                    "v 1 2 3\n");
    // These two names differ in one stray byte and look the same once it is replaced by U+FFFD,
    // which makes the ambiguous case below.
    support::writeFileWithBytesName(folder + "/x\xFE.obj", "");
    support::writeFileWithBytesName(folder + "/x\xFF.obj", "");
    support::writeFileWithBytesName(root + "/plain.obj", "");
    const QString found = fileNameFromBytes(folder +
                                            "/a\xFF"
                                            "b.obj");
    const QString path = dir.path();
    const QString lost = QString(QChar::ReplacementCharacter);
    // A name is replaced only when exactly one file fits it. With two candidates or none it comes
    // back unchanged, including the spelling of its folder, although that folder alone could be
    // found.
    const struct {
        const char* what;
        QString chosen;
        QString expected;
    } cases[] = {
        {"as a message shows it", path + "/Ordner \\xE4/a\\xFFb.obj", found},
        {"as Qt spells it", path + "/Ordner " + lost + "/a" + lost + "b.obj", found},
        {"the bytes themselves", found, found},
        {"either spelling in one name", path + "/Ordner " + lost + "/a\\xFFb.obj", found},
        {"a relative name", "Ordner \\xE4/a\\xFFb.obj",
         fileNameFromBytes("Ordner \xE4/a\xFF"
                           "b.obj")},
        {"two files read alike as Qt spells them", path + "/Ordner \\xE4/x" + lost + ".obj",
         path + "/Ordner \\xE4/x" + lost + ".obj"},
        {"one of them as a message shows it", path + "/Ordner \\xE4/x\\xFE.obj",
         fileNameFromBytes(folder + "/x\xFE.obj")},
        {"nothing reads so", path + "/Ordner \\xE4/c\\xFF.obj", path + "/Ordner \\xE4/c\\xFF.obj"},
        {"an existing UTF-8 name", path + "/plain.obj", path + "/plain.obj"},
    };
    const QString cwd = QDir::currentPath();
    // The relative case is looked up from here, and its result stays relative. The directory
    // belongs to the whole process, so it is restored after the loop; the checks inside use
    // EXPECT, which does not return early.
    QDir::setCurrent(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fileNameBytes(platform::existingFileName(c.chosen)).toHex(),
                  fileNameBytes(c.expected).toHex());
    }
    QDir::setCurrent(cwd);
}

// A file whose name is not UTF-8 opens, and a message about it shows its stray bytes.
TEST(FileNames, AFileNamedSoOpensAndMessagesShowItsName) {
    const support::TemporaryFolder dir;
    const QByteArray bytes = dir.bytes() + "/W\xFCrfel.obj";
    // Two lines ending in CR LF. The count of 2 below shows that the final line end opens no third
    // line, and at(1) that the CR is not left in the text.
    support::writeFileWithBytesName(bytes, "4\r\n3\r\n");
    const QString name = fileNameFromBytes(bytes);

    QFile file(name);
    platform::TextLines::openForReading(file);
    EXPECT_EQ(platform::fileNameOf(file), name);
    platform::TextLines lines;
    lines.loadFromDevice(file);
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.at(1), QStringLiteral("3"));

    // Ends before the extension because each expected message adds its own: .obj.missing for the
    // file that does not exist, .obj for the one that does.
    const QString shown = QDir::toNativeSeparators(dir.path()) + QStringLiteral("/W\\xFCrfel");
    EXPECT_EQ(messageOf<platform::FileOpenError>(
                  [&] { lines.loadFromFile(fileNameFromBytes(bytes + ".missing")); }),
              QStringLiteral("Datei %1.obj.missing kann nicht geöffnet werden").arg(shown));
    EXPECT_EQ(platform::fileTooLargeMessage(name),
              QStringLiteral("Datei %1.obj ist zu groß für den freien Arbeitsspeicher").arg(shown));
    // Relative, in a folder whose own name is not UTF-8.
    const QByteArray folder = dir.bytes() + "/\xE4";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QString cwd = QDir::currentPath();
    // Entered by raw bytes, like the mkdir above. The old directory is saved first, since it could
    // not be found again afterwards.
    ASSERT_EQ(::chdir(folder.constData()), 0);
    // From the folder \xE4, ".." leads back to the temporary folder, so the folder's own name
    // drops out. Neither x nor the file exists; the full name is formed without them.
    EXPECT_EQ(platform::fullFileName(fileNameFromBytes("../x/\xFF.obj")),
              QDir::toNativeSeparators(dir.path()) + QStringLiteral("/x/\\xFF.obj"));
    // Here the stray byte comes from the current directory and not from the name given, and it
    // must be shown as \xE4 all the same.
    EXPECT_EQ(platform::fullFileName(QStringLiteral("a.obj")),
              QDir::toNativeSeparators(dir.path()) + QStringLiteral("/\\xE4/a.obj"));
    QDir::setCurrent(cwd);
}
