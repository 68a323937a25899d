#pragma once

// Undo and redo of the point table and the line table. A step is what changed between two
// moments the editor marks: the typing in one cell with what the entry rules did to it, a
// row that Enter added, a paste; or a whole-table change, New or Open, kept as the tables'
// states before it, taken over rather than copied (Open builds its texts apart, so the old
// ones stay untouched). Undoing a step and redoing it put back exactly what was there.

#include "formats/Table.h"
#include "platform/text/StringGridModel.h"

#include <QtGlobal>

#include <deque>
#include <optional>
#include <utility>

namespace editor {

class EditHistory {
public:
    // At most this many steps are kept, the oldest going first.
    static constexpr std::size_t kMaxSteps = 100;
    // Whole-table states kept, counted in texts, beyond which the oldest steps go; the
    // newest is always kept.
    static constexpr qsizetype kMaxKeptTexts = qsizetype{1} << 26;

    // Records every change of both tables from now on, until the history ends.
    EditHistory(platform::StringGridModel& points, platform::StringGridModel& lines);
    ~EditHistory();
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // Ends the step being recorded; the next change begins a new one. A step that changed
    // nothing is no step.
    void closeStep();

    // Runs `change` (New, Open) on the tables as one step, keeping what they held before.
    // When `change` raises, no step is kept (the change leaves the tables as they were) and
    // the error goes on.
    template <class F>
    void recordWholeChange(F&& change) {
        closeStep();
        WholeChange before{points_.state(), lines_.state()};
        pauseRecording();
        try {
            std::forward<F>(change)();
        } catch (...) {
            resumeRecording();
            throw;
        }
        resumeRecording();
        Step step;
        step.whole = std::move(before);
        push(std::move(step));
    }

    bool canUndo() const;
    bool canRedo() const;
    // The table whose step was undone or redone first, for the cursor to show; none when
    // there was nothing to do.
    std::optional<formats::Table> undo();
    std::optional<formats::Table> redo();

    std::size_t stepCount() const { return undo_.size(); }

private:
    struct WholeChange {
        platform::StringGridModel::State points;
        platform::StringGridModel::State lines;
    };
    struct Step {
        platform::StringGridModel::Edit points;
        platform::StringGridModel::Edit lines;
        std::optional<WholeChange> whole;
        qsizetype keptTexts() const;
    };

    void push(Step step);
    // Swaps the step with the tables: what the step kept goes back, what it replaces stays.
    std::optional<formats::Table> apply(Step& step);
    void pauseRecording();
    void resumeRecording();
    void keepWithinBounds();

    platform::StringGridModel& points_;
    platform::StringGridModel& lines_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
};

}  // namespace editor
