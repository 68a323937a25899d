#pragma once

#include <QSlider>

#include <set>

namespace platform {

// A horizontal slider whose tick marks are only those the program sets, drawn below the
// track (with a mark at each end). userChanged() reports every user action (drag, click
// on the track, keys, wheel) but never a position set by the program.
class TickSlider : public QSlider {
    Q_OBJECT
public:
    explicit TickSlider(QWidget* parent = nullptr);

    // The position the user has moved to, also while userChanged() is being handled.
    int position() const { return sliderPosition(); }
    // Moves the thumb without reporting a change.
    void setPosition(int position) { setValue(position); }

    // Setting a mark that is already there changes nothing.
    void setTick(int position);
    void clearTicks();
    const std::set<int>& ticks() const { return ticks_; }

signals:
    void userChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::set<int> ticks_;
};

}  // namespace platform
