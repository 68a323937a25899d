/*
 * Checks the rules of the rotation-step field without a window. The shared key sequences are
 * replayed on a small model of the field, which passes its text and step to rotationStepAfterKeyUp
 * after each key and takes over the answer, so every key starts from what the one before left. The
 * remaining tests call the rule functions directly: which keys pass, the limits of the up-down,
 * and the text left on exit.
 */
#include "RotationStepCases.h"

#include "viewer/RotationStepInput.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using viewer::rotationStepAfterKeyUp;

namespace {

const QString kWarning = QStringLiteral("Nur Werte zwischen 1 bis 90 möglich");

// The field and the up-down as the key-up rule leaves them, with every warning shown. A text
// the rule writes puts the cursor at its end, as the field does.
struct RotationStepField {
    QString text;
    // Index in the text, from 0 to its size, at which the next digit goes in.
    qsizetype cursor = 0;
    std::int32_t step = 1;
    std::vector<QString> warnings;

    // The cursor is initialised from text.size(), so text must stay declared before it.
    RotationStepField(const char* textBefore, std::int32_t stepBefore)
        : text(QString::fromLatin1(textBefore)), cursor(text.size()), step(stepBefore) {}

    void keyUp() {
        const viewer::RotationStepEntry entry = rotationStepAfterKeyUp(text, step);
        if (entry.warning) {
            warnings.push_back(*entry.warning);
        }
        // Without a new text the cursor stays where the key left it: typing 0 in front of "50"
        // gives "050" with the cursor at 1.
        if (entry.newText) {
            text = *entry.newText;
            cursor = text.size();
        }
        step = entry.step;
    }

    // One key of a case: H, E and B as the field takes them, a digit typed at the cursor.
    void press(char key) {
        switch (key) {
            case 'H':
                cursor = 0;
                break;
            case 'E':
                cursor = text.size();
                break;
            case 'B':
                // At the start of the text there is nothing to remove, but the rule still runs for
                // the key's release.
                if (cursor > 0) {
                    text.remove(--cursor, 1);
                }
                break;
            default:
                // A failed assertion returns from press at once, so an unknown key neither changes
                // the text nor runs the rule.
                ASSERT_TRUE(key >= '0' && key <= '9') << "no key of the shared cases: " << key;
                text.insert(cursor++, QChar::fromLatin1(key));
        }
        // Runs for cursor keys too; that is how a case with only E gets its pasted text judged.
        keyUp();
    }
};

}  // namespace

TEST(RotationStepInput, TypedSequences) {
    for (const RotationStepCase& c : kRotationStepCases) {
        SCOPED_TRACE(c.name);
        RotationStepField field(c.textBefore, c.stepBefore);
        for (const char* key = c.keys; *key != '\0'; ++key) {
            field.press(*key);
        }
        EXPECT_EQ(field.text, QString::fromLatin1(c.text));
        EXPECT_EQ(field.step, c.step);
        // Compares count and wording together: a case with one warning expects a list holding
        // kWarning once.
        EXPECT_EQ(field.warnings,
                  std::vector<QString>(static_cast<std::size_t>(c.warnings), kWarning));
    }
}

TEST(RotationStepInput, TheWarningComesWithTheFieldReset) {
    const viewer::RotationStepEntry entry = rotationStepAfterKeyUp("95", 9);
    ASSERT_TRUE(entry.warning.has_value());
    EXPECT_EQ(*entry.warning, kWarning);
    EXPECT_EQ(entry.newText, QString("1"));
    EXPECT_EQ(entry.step, 1);

    // A text the rule leaves is not written back, so the cursor in the field stays put.
    EXPECT_FALSE(rotationStepAfterKeyUp("050", 50).newText.has_value());
    // An emptied field stays empty during typing; the 1 is filled in on exit.
    EXPECT_FALSE(rotationStepAfterKeyUp("", 1).newText.has_value());
}

TEST(RotationStepInput, OnlyBackspaceAndDigitsPass) {
    for (const char16_t c : {u'\b', u'0', u'5', u'9'}) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_TRUE(viewer::isRotationStepKey(QChar(c)));
    }
    // Slash and colon are the neighbours of 0 and 9 in the character table. The last two are
    // digits of other scripts, which a general Unicode digit test would accept.
    for (const char16_t c : {u'/', u':', u'-', u'+', u' ', u'a', u'\r', u'\t', u'\x7f', u'\x16',
                             u'\u0663', u'\uff15'}) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_FALSE(viewer::isRotationStepKey(QChar(c)));
    }
}

// Values are 64 bits wide, so limiting must come before narrowing. Here 91 becomes 90, whereas a
// typed 91 resets the field to 1.
TEST(RotationStepInput, UpDownHoldsOneToNinety) {
    const struct {
        std::int64_t value;
        std::int32_t step;
    } cases[] = {
        {std::numeric_limits<std::int64_t>::min(), 1},
        {-5, 1},
        {0, 1},
        {1, 1},
        {45, 45},
        {90, 90},
        {91, 90},
        {std::numeric_limits<std::int64_t>::max(), 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(viewer::clampRotationStep(c.value), c.step);
    }
}

TEST(RotationStepInput, LeavingAnEmptyFieldWritesOne) {
    EXPECT_EQ(viewer::rotationStepTextOnExit(""), "1");
    EXPECT_EQ(viewer::rotationStepTextOnExit("050"), "050");
    EXPECT_EQ(viewer::rotationStepTextOnExit("abc"), "abc");
}
