/*
 * Checks that an exception thrown in a handler ends that handler and becomes one error box, read
 * back through ScriptedDialogs. The box texts follow the period rule pinned down by the first
 * test. Tests that throw create their ScriptedDialogs first, then look the boxes up in the order
 * shown.
 */
#include "platform/ErrorHandler.h"
#include "platform/text/Errors.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <new>

using support::ScriptedDialogs;

TEST(ErrorHandler, AppendsAPeriodOnlyAfterCharactersSortingAfterIt) {
    EXPECT_EQ(platform::errorBoxText(QStringLiteral("'x' ist kein gültiger Integerwert")),
              QStringLiteral("'x' ist kein gültiger Integerwert."));
    EXPECT_EQ(platform::errorBoxText(QStringLiteral("Stream-Write-Fehler")),
              QStringLiteral("Stream-Write-Fehler."));
    EXPECT_EQ(platform::errorBoxText(QStringLiteral("Maximum (4)")),
              QStringLiteral("Maximum (4)"));  // ')' sorts before '.'
    EXPECT_EQ(platform::errorBoxText(QStringLiteral("Ende.")), QStringLiteral("Ende."));
    // '/' comes directly after '.' in the character codes (0x2F after 0x2E), so it is the lowest
    // last character that still gets a period.
    EXPECT_EQ(platform::errorBoxText(QStringLiteral("a/")), QStringLiteral("a/."));
    EXPECT_EQ(platform::errorBoxText(QString()), QString());
}

TEST(ErrorHandler, AnErrorEndsTheHandlerAndIsShownInAnErrorBox) {
    ScriptedDialogs dialogs;
    int reached = 0;
    platform::runGuarded([&] {
        ++reached;
        throw platform::ConvertError(QStringLiteral("'-' ist kein gültiger Integerwert"));
        ++reached;  // never runs
    });
    EXPECT_EQ(reached, 1);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ScriptedDialogs::Kind::ErrorBox);
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Gralon"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("'-' ist kein gültiger Integerwert."));

    // A guarded slot works the same and the program goes on with the next one.
    auto slot =
        platform::guarded([](int n) { throw std::runtime_error("n=" + std::to_string(n)); });
    // This time a std::runtime_error is thrown; shown() still holds the earlier box, so the new
    // one is at index 1.
    slot(3);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("n=3."));
}

TEST(ErrorHandler, AStepThatRunsOutOfMemoryIsReportedInGerman) {
    ScriptedDialogs dialogs;
    // What std::bad_alloc says in what() depends on the library, so the box must show a sentence
    // of its own.
    platform::runGuarded([] { throw std::bad_alloc(); });
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ScriptedDialogs::Kind::ErrorBox);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Nicht genügend Arbeitsspeicher; der Vorgang wurde abgebrochen."));
}
