#include "viewer/Main.h"

TVForm::TVForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("VForm"));
    setWindowTitle(QStringLiteral("3D Gralon V1.0 "));
}
