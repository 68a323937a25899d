#include "viewer/RotationStepInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using viewer::RotationStepAfterKeyUp;

namespace {

// The field and the up-down as the key-up rule leaves them, with every warning shown.
struct RotationStepField {
    QString text = "1";
    std::int32_t step = 1;
    std::vector<QString> warnings;

    void keyUp() {
        const viewer::RotationStepEntry entry = RotationStepAfterKeyUp(text, step);
        if (entry.warning) {
            warnings.push_back(*entry.warning);
        }
        if (entry.newText) {
            text = *entry.newText;
        }
        step = entry.step;
    }
    // Typing at the end or in front of the text, as the cursor stands.
    void type(QChar c, bool inFront = false) {
        text = inFront ? c + text : text + c;
        keyUp();
    }
    void backspace() {
        text.chop(1);
        keyUp();
    }
};

const QString kWarning = QStringLiteral("Nur Werte zwischen 1 bis 90 möglich");

}  // namespace

TEST(RotationStepInput, TypedSequences) {
    const struct {
        const char* name;
        QString startText;
        std::int32_t startStep;
        std::function<void(RotationStepField&)> keys;
        QString text;
        std::int32_t step;
        int warnings;
    } cases[] = {
        {"0 into an empty field", "", 1, [](auto& f) { f.type(u'0'); }, "", 1, 0},
        {"4", "", 1, [](auto& f) { f.type(u'4'); }, "4", 4, 0},
        {"4 then 5", "", 1,
         [](auto& f) {
             f.type(u'4');
             f.type(u'5');
         },
         "45", 45, 0},
        {"9 then 5", "", 1,
         [](auto& f) {
             f.type(u'9');
             f.type(u'5');
         },
         "1", 1, 1},
        {"90", "", 1,
         [](auto& f) {
             f.type(u'9');
             f.type(u'0');
         },
         "90", 90, 0},
        {"91", "", 1,
         [](auto& f) {
             f.type(u'9');
             f.type(u'1');
         },
         "1", 1, 1},
        {"0 in front of 5", "5", 5, [](auto& f) { f.type(u'0', true); }, "", 1, 0},
        {"0 in front of 50", "50", 50, [](auto& f) { f.type(u'0', true); }, "050", 50, 0},
        {"several zeros", "000", 7, [](auto& f) { f.keyUp(); }, "000", 1, 0},
        {"backspace to empty", "45", 45,
         [](auto& f) {
             f.backspace();
             f.backspace();
         },
         "", 1, 0},
        {"arrow key on 050", "050", 50, [](auto& f) { f.keyUp(); }, "050", 50, 0},
        {"pasted letters", "abc", 7, [](auto& f) { f.keyUp(); }, "abc", 7, 0},
        {"pasted value beyond 32 bits", "99999999999", 7, [](auto& f) { f.keyUp(); }, "99999999999",
         7, 0},
        {"pasted negative", "-3", 7, [](auto& f) { f.keyUp(); }, "-3", 1, 0},
        {"pasted hexadecimal", "$10", 7, [](auto& f) { f.keyUp(); }, "$10", 16, 0},
        {"pasted large hexadecimal", "$7FFFFFFF", 7, [](auto& f) { f.keyUp(); }, "1", 1, 1},
        {"pasted leading blank", " 5", 7, [](auto& f) { f.keyUp(); }, " 5", 5, 0},
        {"a zero after a digit stays", "", 1,
         [](auto& f) {
             f.type(u'3');
             f.type(u'0');
         },
         "30", 30, 0},
        {"a typed 100 warns at the last digit", "", 1,
         [](auto& f) {
             f.type(u'1');
             f.type(u'0');
             f.type(u'0');
         },
         "1", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RotationStepField field{c.startText, c.startStep, {}};
        c.keys(field);
        EXPECT_EQ(field.text, c.text);
        EXPECT_EQ(field.step, c.step);
        EXPECT_EQ(field.warnings,
                  std::vector<QString>(static_cast<std::size_t>(c.warnings), kWarning));
    }
}

TEST(RotationStepInput, TheWarningComesWithTheFieldReset) {
    const viewer::RotationStepEntry entry = RotationStepAfterKeyUp("95", 9);
    ASSERT_TRUE(entry.warning.has_value());
    EXPECT_EQ(*entry.warning, kWarning);
    EXPECT_EQ(entry.newText, QString("1"));
    EXPECT_EQ(entry.step, 1);

    // A text the rule leaves is not written back, so the cursor in the field stays put.
    EXPECT_FALSE(RotationStepAfterKeyUp("050", 50).newText.has_value());
    EXPECT_FALSE(RotationStepAfterKeyUp("", 1).newText.has_value());
}

TEST(RotationStepInput, OnlyBackspaceAndDigitsPass) {
    for (const char16_t c : {u'\b', u'0', u'5', u'9'}) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_TRUE(viewer::IsRotationStepKey(QChar(c)));
    }
    for (const char16_t c : {u'/', u':', u'-', u'+', u' ', u'a', u'\r', u'\t', u'\x7f', u'\x16',
                             u'\u0663', u'\uff15'}) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_FALSE(viewer::IsRotationStepKey(QChar(c)));
    }
}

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
        EXPECT_EQ(viewer::ClampRotationStep(c.value), c.step);
    }
}

TEST(RotationStepInput, LeavingAnEmptyFieldWritesOne) {
    EXPECT_EQ(viewer::RotationStepTextOnExit(""), "1");
    EXPECT_EQ(viewer::RotationStepTextOnExit("050"), "050");
    EXPECT_EQ(viewer::RotationStepTextOnExit("abc"), "abc");
}
