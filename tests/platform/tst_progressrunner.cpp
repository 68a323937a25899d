// Long work on a thread of its own, behind a progress dialog that shows only when the work
// runs long.

#include "platform/InputGate.h"
#include "platform/ProgressRunner.h"
#include "platform/text/Errors.h"
#include "tests/support/ProgressDialogWatcher.h"

#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <thread>

using namespace std::chrono_literals;
using support::ProgressDialogWatcher;
using Answer = ProgressDialogWatcher::Answer;

namespace {

const QString kLabel = QStringLiteral("Die Objektdatei wird gelesen …");

// Waits on the work's thread until `condition` holds; false after ten seconds, so that a
// runner that never lets it hold fails the test instead of hanging it.
bool waitUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace

class ProgressRunnerTest : public QObject {
    Q_OBJECT

private slots:
    // The work runs on another thread while the timers of this one go on ticking; work that
    // ends within the delay shows nothing.
    void shortWorkShowsNothingWhileTimersTick() {
        ProgressDialogWatcher watcher(Answer::Cancel, platform::progressDelay());
        std::atomic<int> ticks{0};
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(1);
        std::thread::id workThread;
        bool sawTicks = false;
        int result = 0;
        const bool ended = platform::runWithProgress(nullptr, kLabel, [&](platform::WorkProgress&) {
            workThread = std::this_thread::get_id();
            sawTicks = waitUntil([&] { return ticks.load() >= 5; });
            result = 42;
        });
        QVERIFY(ended);
        QCOMPARE(result, 42);
        QVERIFY(sawTicks);
        QVERIFY(workThread != std::this_thread::get_id());
        QCOMPARE(watcher.shown().size(), 0);
    }

    void theDialogShowsHowFarTheWorkIs() {
        ProgressDialogWatcher watcher(Answer::Wait);
        std::atomic<bool> quarterShown{false};
        QTimer look;
        connect(&look, &QTimer::timeout, [&] {
            const QProgressDialog* dialog = watcher.current();
            if (dialog != nullptr && dialog->value() * 4 == dialog->maximum()) {
                quarterShown = true;
            }
        });
        look.start(5);
        bool sawQuarter = false;
        const bool ended =
            platform::runWithProgress(nullptr, kLabel, [&](platform::WorkProgress& p) {
                p.report(1, 4);
                sawQuarter = waitUntil([&] { return quarterShown.load(); });
            });
        QVERIFY(ended);
        QVERIFY(sawQuarter);
        QCOMPARE(watcher.shown().size(), 1);
        const ProgressDialogWatcher::Shown& shown = watcher.shown().front();
        QCOMPARE(shown.title, QStringLiteral("Gralon"));
        QCOMPARE(shown.label, kLabel);
        QCOMPARE(shown.button, QStringLiteral("Abbrechen"));
        QVERIFY(shown.modal);
        QVERIFY(watcher.current() == nullptr);  // gone with the end
    }

    void abbrechenDropsTheWork_data() {
        QTest::addColumn<bool>("workWaits");
        QTest::newRow("work that looks at the flag stops") << true;
        QTest::newRow("a result that came too late is dropped") << false;
    }
    void abbrechenDropsTheWork() {
        QFETCH(bool, workWaits);
        ProgressDialogWatcher watcher(Answer::Cancel);
        bool stopped = false;
        const bool ended =
            platform::runWithProgress(nullptr, kLabel, [&](platform::WorkProgress& p) {
                if (workWaits) {
                    try {
                        waitUntil([&] {
                            p.step(1, 2);
                            return false;
                        });
                    } catch (const platform::WorkProgress::Cancelled&) {
                        stopped = true;
                        throw;
                    }
                }
            });
        QVERIFY(!ended);
        QCOMPARE(stopped, workWaits);
        QCOMPARE(watcher.shown().size(), 1);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void anErrorOfTheWorkIsRaisedHere_data() {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("outOfMemory");
        const int unseen = static_cast<int>(platform::progressDelay().count());
        QTest::newRow("conversion, short") << unseen << false;
        QTest::newRow("conversion, behind the dialog") << 0 << false;
        QTest::newRow("out of memory, behind the dialog") << 0 << true;
    }
    void anErrorOfTheWorkIsRaisedHere() {
        QFETCH(int, delayMs);
        QFETCH(bool, outOfMemory);
        ProgressDialogWatcher watcher(Answer::Wait, std::chrono::milliseconds(delayMs));
        const QString message = QStringLiteral("'x' ist kein gültiger Integerwert");
        QString caught;
        try {
            platform::runWithProgress(nullptr, kLabel, [&](platform::WorkProgress&) {
                if (outOfMemory) {
                    throw std::bad_alloc();
                }
                throw platform::ConvertError(message);
            });
        } catch (const platform::ConvertError& e) {
            caught = e.message();
        } catch (const std::bad_alloc&) {
            caught = QStringLiteral("bad_alloc");
        }
        QCOMPARE(caught, outOfMemory ? QStringLiteral("bad_alloc") : message);
        QCOMPARE(watcher.shown().size(), delayMs == 0 ? 1 : 0);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void inputHandlersWaitForTheWork_data() {
        QTest::addColumn<int>("delayMs");
        QTest::newRow("before the dialog shows")
            << static_cast<int>(platform::progressDelay().count());
        QTest::newRow("while the dialog shows") << 0;
    }
    // A click that reaches a button during the work (one a timer delivers late) starts no
    // handler; afterwards clicks act again.
    void inputHandlersWaitForTheWork() {
        QFETCH(int, delayMs);
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("Knopf"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int clicks = 0;
        connect(button, &QPushButton::clicked, &window,
                platform::guardedInput(button, [&](bool) { ++clicks; }));
        ProgressDialogWatcher watcher(Answer::Wait, std::chrono::milliseconds(delayMs));
        std::atomic<bool> clicked{false};
        QTimer::singleShot(0, button, [&] {
            QTest::mouseClick(button, Qt::LeftButton);
            clicked = true;
        });
        bool sawClick = false;
        QVERIFY(platform::runWithProgress(&window, kLabel, [&](platform::WorkProgress&) {
            sawClick = waitUntil([&] { return clicked.load(); });
        }));
        QVERIFY(sawClick);
        QCOMPARE(clicks, 0);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

    // Work that follows on from work whose progress showed, with no answer of the window in
    // between, shows its own at once: to the user it is the same work going on. A key
    // pressed, or a wait for events, in between makes it work of its own again.
    void workThatFollowsOnShowsItsProgressAtOnce_data() {
        QTest::addColumn<int>("between");
        QTest::addColumn<int>("shown");
        QTest::newRow("straight after") << 0 << 2;
        QTest::newRow("after a key press") << 1 << 1;
        QTest::newRow("after a wait for events") << 2 << 1;
    }
    void workThatFollowsOnShowsItsProgressAtOnce() {
        QFETCH(int, between);
        QFETCH(int, shown);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(&window, Qt::Key_A);  // nothing before the first work follows on
        ProgressDialogWatcher watcher(Answer::Wait);
        watcher.setDelayOnceShown(1h);
        QVERIFY(platform::runWithProgress(&window, kLabel, [](platform::WorkProgress&) {}));
        if (between == 1) {
            QTest::keyClick(&window, Qt::Key_A);
        } else if (between == 2) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QVERIFY(platform::runWithProgress(&window, kLabel, [](platform::WorkProgress&) {}));
        QCOMPARE(watcher.shown().size(), shown);
    }
};

QTEST_MAIN(ProgressRunnerTest)
#include "tst_progressrunner.moc"
