#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace platform {

// Shows a control's tooltip with the keys that run it, "Objekt laden (Strg+O)", while the
// control's tooltip text, which screen readers read as its description, stays the hint alone.
class KeyToolTip : public QObject {
    Q_OBJECT
public:
    KeyToolTip(QWidget* control, QString keys);

    // The text the tooltip shows.
    QString shownText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* control_;
    QString keys_;
};

}  // namespace platform
