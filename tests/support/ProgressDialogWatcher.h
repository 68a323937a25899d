#pragma once

// Watches for the progress dialog of long work (platform/ProgressRunner) while it lives:
// records what each dialog showed and, when told to, presses its "Abbrechen" with the mouse
// as soon as it shows. It sets the delay before the dialog shows (at 0 the dialog shows
// before the work starts, so the press comes before the work can have ended) and puts the
// old delay back at the end.

#include "platform/ProgressRunner.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include <chrono>
#include <optional>

namespace support {

class ProgressDialogWatcher : public QObject {
public:
    enum class Answer { Wait, Cancel };

    struct Shown {
        QString title;
        QString label;
        QString button;
        bool modal = false;
    };

    explicit ProgressDialogWatcher(Answer answer,
                                   std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : answer_(answer), oldDelay_(platform::progressDelay()) {
        platform::setProgressDelay(delay);
        qApp->installEventFilter(this);
    }
    ~ProgressDialogWatcher() override {
        qApp->removeEventFilter(this);
        platform::setProgressDelay(oldDelay_);
    }
    ProgressDialogWatcher(const ProgressDialogWatcher&) = delete;
    ProgressDialogWatcher& operator=(const ProgressDialogWatcher&) = delete;

    const QList<Shown>& shown() const { return shown_; }
    // Once the first dialog has shown, the delay becomes `delay`: a later dialog that shows
    // then does so because it follows on from the first.
    void setDelayOnceShown(std::chrono::milliseconds delay) { delayOnceShown_ = delay; }
    // With Answer::Cancel: presses "Abbrechen" only in the dialog of this label.
    void cancelOnly(const QString& label) { cancelOnly_ = label; }
    // The dialog on the screen now, if any.
    QProgressDialog* current() const { return current_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QProgressDialog*>(watched);
        if (dialog == nullptr || event->type() != QEvent::Show) {
            return false;
        }
        auto* button = dialog->findChild<QPushButton*>();
        auto* label = dialog->findChild<QLabel*>();
        shown_.append({dialog->windowTitle(), label != nullptr ? label->text() : QString(),
                       button != nullptr ? button->text() : QString(),
                       dialog->windowModality() == Qt::ApplicationModal});
        current_ = dialog;
        if (delayOnceShown_) {
            platform::setProgressDelay(*delayOnceShown_);
        }
        if (answer_ == Answer::Cancel && button != nullptr &&
            (cancelOnly_.isEmpty() || shown_.constLast().label == cancelOnly_)) {
            // Posted events come in the order posted: this one before the work's end.
            QMetaObject::invokeMethod(
                button, [button] { QTest::mouseClick(button, Qt::LeftButton); },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    Answer answer_;
    std::chrono::milliseconds oldDelay_;
    QList<Shown> shown_;
    QPointer<QProgressDialog> current_;
    std::optional<std::chrono::milliseconds> delayOnceShown_;
    QString cancelOnly_;
};

}  // namespace support
