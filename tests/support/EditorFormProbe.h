/*
 * Gives tests typed access to the widgets inside an editor form. The named accessors go through
 * one lookup that ends the process when nothing fits, so callers need no null checks. Nothing is
 * cached: each call searches the form again.
 */
#pragma once

// Tests' and benchmarks' way to the editor dialog's components: found by their object names,
// as a user finds them by their places.

#include "editor/Editor.h"
#include "platform/EdgedToolBar.h"
#include "platform/grid/StringGrid.h"
#include "platform/text/StringGridModel.h"

#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>
#include <QtGlobal>

namespace support {

class EditorFormProbe {
public:
    explicit EditorFormProbe(TEditorForm& form) : form_(form) {}

    template <class W = QWidget>
    W* component(const char* name) const {
        // Searches the whole tree below the form, not just its direct children. Name and type must
        // both fit: a QPushButton called "New" would not satisfy New(), which asks for a
        // QToolButton.
        W* found = form_.findChild<W*>(QLatin1String(name));
        if (found == nullptr) {
            // qFatal does not return, so a renamed component stops the run here with its name.
            qFatal("the editor has no component %s", name);
        }
        return found;
    }

    platform::EdgedToolBar* ToolBar1() const {
        return component<platform::EdgedToolBar>("ToolBar1");
    }
    QToolButton* New() const { return component<QToolButton>("New"); }
    QToolButton* Open() const { return component<QToolButton>("Open"); }
    QToolButton* Save() const { return component<QToolButton>("Save"); }
    QGroupBox* GroupBox1() const { return component<QGroupBox>("GroupBox1"); }
    QGroupBox* GroupBox2() const { return component<QGroupBox>("GroupBox2"); }
    platform::StringGrid* StringGrid1() const {
        return component<platform::StringGrid>("StringGrid1");
    }
    platform::StringGrid* StringGrid2() const {
        return component<platform::StringGrid>("StringGrid2");
    }
    QPushButton* Button3() const { return component<QPushButton>("Button3"); }
    QPushButton* Button1() const { return component<QPushButton>("Button1"); }

    // The point table's and the line table's cells.
    platform::StringGridModel& points() const { return *StringGrid1()->model(); }
    platform::StringGridModel& lines() const { return *StringGrid2()->model(); }

private:
    // Only a reference: the form must outlive the probe.
    TEditorForm& form_;
};

}  // namespace support
