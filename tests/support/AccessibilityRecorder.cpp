/*
 * Collects accessibility events in a list that tests can query by type. Qt calls a static handler,
 * which finds the living recorder through a file-wide pointer and copies what it needs out of the
 * event. The constructor sets up pointer, handler and platform in that order, and the destructor
 * undoes them in reverse.
 */
#include "tests/support/AccessibilityRecorder.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <stdexcept>

namespace support {

namespace {

// Qt's update handler is a plain function with no object of its own, so this pointer leads it to
// the recorder.
AccessibilityRecorder* current = nullptr;

// Only the platform turns accessibility on, when a reader comes; the offscreen platform is told.
void setActive(bool active) {
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform) {
        throw std::runtime_error("this platform has no accessibility");
    }
    platform->setActive(active);
}

}  // namespace

AccessibilityRecorder::AccessibilityRecorder() {
    current = this;
    QAccessible::installUpdateHandler(&AccessibilityRecorder::record);
    // Comes last, so that events sent while accessibility turns on already find the handler and
    // the recorder.
    setActive(true);
}

AccessibilityRecorder::~AccessibilityRecorder() {
    setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    current = nullptr;
}

QList<AccessibilityRecorder::Report> AccessibilityRecorder::reports(QAccessible::Event type) const {
    QList<Report> found;
    for (const Report& report : reports_) {
        if (report.type == type) {
            found.append(report);
        }
    }
    return found;
}

void AccessibilityRecorder::record(QAccessibleEvent* event) {
    if (!current) {
        return;
    }
    Report report;
    report.type = event->type();
    // Without an interface the role stays NoRole and the name empty, but the event is still
    // recorded.
    if (QAccessibleInterface* about = event->accessibleInterface()) {
        report.role = about->role();
        report.name = about->text(QAccessible::Name);
        if (QAccessibleTableCellInterface* cell = about->tableCellInterface()) {
            report.row = cell->rowIndex();
            report.column = cell->columnIndex();
        }
    }
    if (event->type() == QAccessible::TableModelChanged) {
        const auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
        report.tableChange = change->modelChangeType();
        const bool rows =
            change->modelChangeType() == QAccessibleTableModelChangeEvent::RowsInserted ||
            change->modelChangeType() == QAccessibleTableModelChangeEvent::RowsRemoved;
        // Rows 3 to 5 inserted give first 3 and last 5; any change other than rows inserted or
        // removed reports its columns here.
        report.first = rows ? change->firstRow() : change->firstColumn();
        report.last = rows ? change->lastRow() : change->lastColumn();
    }
    if (event->type() == QAccessible::ValueChanged) {
        report.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    }
    current->reports_.append(report);
}

}  // namespace support
