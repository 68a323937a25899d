#include "platform/QtDialogs.h"

#include <gtest/gtest.h>

// The Qt file dialog asks its overwrite question about the name it returns, having added
// the default extension only to a file name without any dot. Any further change to that
// name would write a file nobody was asked about.
TEST(FileDialogName, ANameTheDialogReturnedIsKeptWhenItsFileNameHasADot) {
    const char* names[] = {"/tmp/model.", "/tmp/archive.tar.", "/tmp/a.b/model.", "/tmp/model.obj",
                           "/tmp/model.txt"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(platform::withDefaultExtension(QString::fromLatin1(name), QStringLiteral("obj"))
                      .toStdString(),
                  std::string(name));
    }
}

TEST(FileDialogName, AFileNameWithoutADotGetsTheDefaultExtension) {
    EXPECT_EQ(
        platform::withDefaultExtension(QStringLiteral("/tmp/a.b/model"), QStringLiteral("obj"))
            .toStdString(),
        "/tmp/a.b/model.obj");
}
