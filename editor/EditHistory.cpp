/*
 * Keeps undo and redo stacks of steps over the point and line tables together. The tables record
 * their own edits; closeStep gathers what both have recorded into one step, and undo and redo call
 * it first so that an open edit is never passed over. The tables are held by reference and must
 * outlive the history, whose destructor still switches their recording off.
 */
#include "editor/EditHistory.h"

namespace editor {

EditHistory::EditHistory(platform::StringGridModel& points, platform::StringGridModel& lines)
    : points_(points), lines_(lines) {
    resumeRecording();
}

EditHistory::~EditHistory() {
    pauseRecording();
}

void EditHistory::pauseRecording() {
    points_.setRecording(false);
    lines_.setRecording(false);
}

void EditHistory::resumeRecording() {
    points_.setRecording(true);
    lines_.setRecording(true);
}

qsizetype EditHistory::Step::keptTexts() const {
    if (!whole) {
        return 0;
    }
    return platform::StringGridModel::storedCellCount(whole->points) +
           platform::StringGridModel::storedCellCount(whole->lines);
}

void EditHistory::closeStep() {
    if (!points_.hasEdit() && !lines_.hasEdit()) {
        return;
    }
    Step step;
    step.points = points_.takeEdit();
    step.lines = lines_.takeEdit();
    // Returning before push also keeps the redo steps, which push would clear.
    if (step.points.isEmpty() && step.lines.isEmpty()) {
        return;  // typed and put back: nothing to undo
    }
    push(std::move(step));
}

void EditHistory::push(Step step) {
    redo_.clear();
    undo_.push_back(std::move(step));
    keepWithinBounds();
}

void EditHistory::keepWithinBounds() {
    while (undo_.size() > kMaxSteps) {
        undo_.pop_front();
    }
    qsizetype kept = 0;
    for (const Step& step : undo_) {
        kept += step.keptTexts();
    }
    // The newest step stays even if it alone exceeds the limit. Steps without whole tables count
    // 0, yet older ones go too, as only the front may be dropped.
    while (kept > kMaxKeptTexts && undo_.size() > 1) {
        kept -= undo_.front().keptTexts();
        undo_.pop_front();
    }
}

bool EditHistory::canUndo() const {
    return !undo_.empty() || points_.hasEdit() || lines_.hasEdit();
}

bool EditHistory::canRedo() const {
    return !redo_.empty();
}

// Undo and redo both pass a step through here and then move it to the other stack, so they rely on
// swapState and applyEdit leaving the opposite change in it.
std::optional<formats::Table> EditHistory::apply(Step& step) {
    if (step.whole) {
        points_.swapState(step.whole->points);
        lines_.swapState(step.whole->lines);
        return formats::Table::Points;
    }
    // Read before applyEdit gets the step to change. If both tables changed, the points are named.
    const bool points = !step.points.isEmpty();
    lines_.applyEdit(step.lines);
    points_.applyEdit(step.points);
    return points ? formats::Table::Points : formats::Table::Lines;
}

std::optional<formats::Table> EditHistory::undo() {
    closeStep();
    if (undo_.empty()) {
        return std::nullopt;
    }
    Step step = std::move(undo_.back());
    undo_.pop_back();
    const std::optional<formats::Table> changed = apply(step);
    redo_.push_back(std::move(step));
    return changed;
}

std::optional<formats::Table> EditHistory::redo() {
    closeStep();
    if (redo_.empty()) {
        return std::nullopt;
    }
    Step step = std::move(redo_.back());
    redo_.pop_back();
    const std::optional<formats::Table> changed = apply(step);
    // Not through push, which would clear the redo steps still left.
    undo_.push_back(std::move(step));
    return changed;
}

}  // namespace editor
