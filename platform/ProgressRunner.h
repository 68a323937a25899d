#pragma once

// Long work (a big object file read or written, a big object built) runs on a thread of its
// own while the event loop goes on: ticks and paints continue, no input handler starts
// (InputGate), and the caller puts the work's result in place afterwards, on its own thread,
// so that nothing ever sees it half-built. Work that runs longer than the progress delay
// shows a modal progress dialog with "Abbrechen"; shorter work shows nothing.

#include "platform/text/WorkProgress.h"

#include <QString>

#include <chrono>
#include <functional>

class QWidget;

namespace platform {

// Runs work(progress) on a thread of its own and waits for its end with the event loop
// running; input that arrives before the dialog shows waits for the end as well. Returns
// true when the work ran to its end; false when the user cancelled before this returned,
// whatever the work got done (the caller then puts nothing in place). An error the work
// raised is raised again here. Where no thread can be had, the work runs here, unseen.
bool runWithProgress(QWidget* parent, const QString& label,
                     const std::function<void(WorkProgress&)>& work);

// Work that follows other work at once, the window's thread not waiting for events between
// (Open, OK's check and the load of a file given to the program), is one piece of work to
// the user: when the one before it showed its progress, the next shows its own at once, and
// otherwise the delay counts from the start of the first.

// How long work runs before its progress shows: about half a second. At zero the dialog
// shows before the work starts.
std::chrono::milliseconds progressDelay();
void setProgressDelay(std::chrono::milliseconds delay);

}  // namespace platform
