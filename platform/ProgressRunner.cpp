#include "platform/ProgressRunner.h"

#include "platform/ErrorHandler.h"
#include "platform/InputGate.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>

namespace platform {

namespace {

std::chrono::milliseconds delaySetting{500};

// The dialog's bar counts to this.
constexpr int kBarRange = 1000;
// How often the bar moves; also when the end is noticed should its wake-up be lost.
constexpr std::chrono::milliseconds kPollInterval{50};

using Clock = std::chrono::steady_clock;

// Work that ran last on this thread: when it began, counted from the work it followed on
// from, whether its dialog showed, and the window's answers until its end.
struct LastWork {
    bool ended = false;
    Clock::time_point began;
    bool dialogShown = false;
    quint64 answersAtEnd = 0;
};
LastWork lastWork;

// Waits for events on the window's thread, and input handed to the program, so far: either
// between two pieces of work means that the window answered in between.
quint64 answers = 0;

class AnswerCounter : public QObject {
public:
    explicit AnswerCounter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::Wheel:
            case QEvent::TouchBegin:
                ++answers;
                break;
            default:
                break;
        }
        return false;
    }
};

QPointer<QAbstractEventDispatcher> countedDispatcher;
QPointer<QCoreApplication> countedApplication;

void countAnswers() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QCoreApplication* application = QCoreApplication::instance();
    if (dispatcher == countedDispatcher && application == countedApplication) {
        return;
    }
    lastWork.ended = false;  // a new application: nothing to follow on from
    if (dispatcher != nullptr && dispatcher != countedDispatcher) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] { ++answers; });
    }
    if (application != nullptr && application != countedApplication) {
        application->installEventFilter(new AnswerCounter(application));
    }
    countedDispatcher = dispatcher;
    countedApplication = application;
}

// The wait handles events until something it waits for has changed; it then has to look
// again at once, not only with the next event to come.
void stopWaiting() {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->wakeUp();
    }
}

std::unique_ptr<QProgressDialog> showProgressDialog(QWidget* parent, const QString& label,
                                                    WorkProgress& progress) {
    auto dialog =
        std::make_unique<QProgressDialog>(label, QStringLiteral("Abbrechen"), 0, kBarRange, parent);
    dialog->setObjectName(QStringLiteral("Progress"));
    dialog->setWindowTitle(applicationTitle());
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    // The button, Escape and the close box all end in canceled.
    QObject::connect(dialog.get(), &QProgressDialog::canceled, [&progress] {
        progress.cancel();
        stopWaiting();
    });
    dialog->show();
    return dialog;
}

}  // namespace

std::chrono::milliseconds progressDelay() {
    return delaySetting;
}

void setProgressDelay(std::chrono::milliseconds delay) {
    delaySetting = delay;
}

bool runWithProgress(QWidget* parent, const QString& label,
                     const std::function<void(WorkProgress&)>& work) {
    WorkProgress progress;
    std::exception_ptr error;
    // Where the work's end is delivered, on this thread.
    QObject receiver;
    // Set here when the work's end has been delivered as an event: whatever was posted
    // before it, a press on "Abbrechen" among them, has been handled by then.
    bool ended = false;
    std::atomic<bool> wakeUpLost{false};
    // No exception leaves the thread: it is carried over and raised again below.
    const auto runWork = [&] {
        try {
            work(progress);
        } catch (...) {
            error = std::current_exception();
        }
    };

    countAnswers();
    const bool followsOn = lastWork.ended && lastWork.answersAtEnd == answers;
    const Clock::time_point began = followsOn ? lastWork.began : Clock::now();
    const auto sinceBegan =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began);
    const std::chrono::milliseconds delayLeft =
        followsOn && lastWork.dialogShown
            ? std::chrono::milliseconds(0)
            : std::max(delaySetting - sinceBegan, std::chrono::milliseconds(0));
    // Only work that ran to its end is followed on from.
    lastWork.ended = false;

    holdInputForWork();
    const auto releaseInput = qScopeGuard([] { releaseInputAfterWork(); });
    std::unique_ptr<QProgressDialog> dialog;
    if (delayLeft.count() <= 0) {
        dialog = showProgressDialog(parent, label, progress);
    }
    std::thread thread;
    try {
        thread = std::thread([&] {
            runWork();
            try {
                QMetaObject::invokeMethod(
                    &receiver,
                    [&] {
                        ended = true;
                        stopWaiting();
                    },
                    Qt::QueuedConnection);
            } catch (...) {
                wakeUpLost.store(true);  // no memory for it: the poll below notices the end
            }
        });
    } catch (const std::system_error&) {
        runWork();  // as in a program of one thread
        ended = true;
    }
    // Whatever ends the wait, the thread is called off and joined before what it uses goes.
    const auto joinThread = qScopeGuard([&] {
        if (thread.joinable()) {
            progress.cancel();
            thread.join();
        }
    });

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (wakeUpLost.load()) {
            ended = true;
            stopWaiting();
        } else if (dialog != nullptr && !progress.cancelled()) {
            dialog->setValue(static_cast<int>(progress.fraction() * kBarRange));
        }
    });
    poll.start(kPollInterval);
    QTimer delay;
    delay.setSingleShot(true);
    delay.start(delayLeft);

    // Events rather than an event loop of its own: one of those would end at once, and for
    // good, once the application quits, and the work's end would then never be seen.
    const auto waitWhile = [&](QEventLoop::ProcessEventsFlags flags, const auto& condition) {
        while (!ended && condition()) {
            QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
        }
    };
    // Until the dialog shows, the window is as busy as with the work on this thread: input
    // waits for the end, ticks and paints go on.
    waitWhile(QEventLoop::ExcludeUserInputEvents,
              [&] { return dialog == nullptr && delay.isActive(); });
    if (!ended && dialog == nullptr) {
        dialog = showProgressDialog(parent, label, progress);
    }
    waitWhile(QEventLoop::AllEvents, [&] { return !progress.cancelled(); });
    // Cancelled: the dialog has gone, and the work ends at its next look at the flag.
    waitWhile(QEventLoop::ExcludeUserInputEvents, [] { return true; });
    poll.stop();
    const bool dialogShown = dialog != nullptr;
    dialog.reset();
    if (thread.joinable()) {
        thread.join();
    }
    if (progress.cancelled()) {
        return false;
    }
    if (error) {
        std::rethrow_exception(error);
    }
    lastWork = {true, began, dialogShown, answers};
    return true;
}

}  // namespace platform
