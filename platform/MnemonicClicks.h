#pragma once

#include <QObject>

class QWidget;

namespace platform {

// Buttons with a mnemonic ("&Ok") click at once when their key is pressed, as a mouse click
// does. Qt clicks them some 100 ms later, and a key typed in that time runs its handler
// first; the late click then lands in whatever that handler waits for.
class MnemonicClicks : public QObject {
    Q_OBJECT
public:
    // Watches every button with a mnemonic that `window` holds now.
    explicit MnemonicClicks(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform
