#pragma once

// Turns accessibility on in this process, as a screen reader's arrival would, and records what
// the program reports, read at the moment it is reported: the event, and the role, name and
// (for a table cell) data row and column of what it is about. Accessibility goes off again,
// and recording ends, with the recorder. One at a time.

#include <QAccessible>
#include <QList>
#include <QString>
#include <QVariant>

namespace support {

class AccessibilityRecorder {
public:
    struct Report {
        QAccessible::Event type = QAccessible::InvalidEvent;
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        int row = -1;
        int column = -1;
        // Of a table's change of size: what changed and its first and last row or column.
        int tableChange = -1;
        int first = -1;
        int last = -1;
        // Of a change of value: the new value.
        QVariant value;
    };

    AccessibilityRecorder();
    ~AccessibilityRecorder();
    AccessibilityRecorder(const AccessibilityRecorder&) = delete;
    AccessibilityRecorder& operator=(const AccessibilityRecorder&) = delete;

    QList<Report> reports(QAccessible::Event type) const;
    void clear() { reports_.clear(); }

private:
    static void record(QAccessibleEvent* event);

    QList<Report> reports_;
};

}  // namespace support
