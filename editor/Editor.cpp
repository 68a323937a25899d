#include "editor/Editor.h"

#include "editor/AcceptanceCheck.h"
#include "editor/EntryRules.h"
#include "platform/ErrorHandler.h"
#include "platform/StringGrid.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kClientWidth = 349;
constexpr int kClientHeight = 347;

QIcon picture(const char* name) {
    return QIcon(QStringLiteral(":/gralon/pictures/") + QLatin1String(name));
}

}  // namespace

TEditorForm::TEditorForm(QWidget* parent) : QDialog(parent) {
    createComponents();
    platform::runGuarded([this] { FormCreate(this); });
}

TEditorForm::~TEditorForm() {
    platform::runGuarded([this] { FormDestroy(this); });
}

void TEditorForm::createComponents() {
    setObjectName(QStringLiteral("EditorForm"));
    setWindowTitle(QStringLiteral("3D Editor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(picture("editor-icon.xpm"));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(0, 0, kClientWidth, 29);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setContentsMargins(0, 0, 0, 0);
    const auto toolButton = [this](QToolButton*& button, const char* name, const char* pic,
                                   const QString& hint, int width) {
        button = new QToolButton(ToolBar1);
        button->setObjectName(QLatin1String(name));
        button->setIcon(picture(pic));
        button->setToolTip(hint);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(width, 23);
        ToolBar1->addWidget(button);
    };
    toolButton(New, "New", "editor-new.xpm", QStringLiteral("Neues Objekt erzeugen"), 25);
    toolButton(Open, "Open", "editor-open.xpm", QStringLiteral("Objekt laden"), 24);
    toolButton(Save, "Save", "editor-save.xpm", QStringLiteral("Objekt Speichern als"), 24);

    GroupBox1 = new QGroupBox(QStringLiteral("Punkt Koordinaten"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 48, 162, 201);
    StringGrid1 = new platform::StringGrid(4, 2, GroupBox1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(8, 16, 145, 175);

    GroupBox2 = new QGroupBox(QStringLiteral("Linien"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(200, 48, 131, 201);
    StringGrid2 = new platform::StringGrid(3, 2, GroupBox2);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    StringGrid2->setGeometry(8, 16, 114, 175);

    Button3 = new QPushButton(QStringLiteral("&Ok"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(80, 288, 89, 33);
    Button3->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("Abbrechen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(176, 288, 89, 33);

    setTabOrder(ToolBar1, StringGrid1);
    setTabOrder(StringGrid1, StringGrid2);
    setTabOrder(StringGrid2, Button3);
    setTabOrder(Button3, Button1);

    for (platform::StringGrid* grid : {StringGrid1, StringGrid2}) {
        grid->setKeyPressHandler(
            [this](QObject* sender, QChar& key) { StringGridKeyPress(sender, key); });
        grid->setKeyUpHandler([this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
            StringGridKeyUp(sender, key, shift);
        });
    }
    connect(Button3, &QPushButton::clicked, this,
            platform::guarded([this](bool) { Button3Click(Button3); }));
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

void TEditorForm::setVisible(bool visible) {
    if (visible && !placed_) {
        // Centred on the screen the first time; afterwards where the user left it.
        const QScreen* screen =
            parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            move(screen->availableGeometry().center() - rect().center());
        }
        placed_ = true;
    }
    QDialog::setVisible(visible);
}

void TEditorForm::FormCreate(QObject*) {
    FileLines = std::make_unique<QStringList>();
    platform::StringGridModel& points = *StringGrid1->model();
    points.setRowLabelPrefix(QStringLiteral("P"));
    points.setCell(1, 0, QStringLiteral("X"));
    points.setCell(2, 0, QStringLiteral("Y"));
    points.setCell(3, 0, QStringLiteral("Z"));
    points.setCell(0, 1, QStringLiteral("P1"));
    platform::StringGridModel& lines = *StringGrid2->model();
    lines.setRowLabelPrefix(QStringLiteral("L"));
    lines.setCell(1, 0, QStringLiteral("Pa"));
    lines.setCell(2, 0, QStringLiteral("Pb"));
    lines.setCell(0, 1, QStringLiteral("L1"));
}

void TEditorForm::FormDestroy(QObject*) {
    FileLines.reset();
}

void TEditorForm::StringGridKeyPress(QObject*, QChar& Key) {
    const bool passes = Key == QChar(8) || Key == u'-' || (Key >= u'0' && Key <= u'9');
    if (!passes) {
        Key = QChar(0);
    }
}

void TEditorForm::StringGridKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    const bool points = Sender == StringGrid1;
    platform::StringGrid* grid = points ? StringGrid1 : StringGrid2;
    editor::applyEntryRules(*grid->model(), points ? editor::Table::Points : editor::Table::Lines,
                            StringGrid1->model()->rowCount(),
                            Key == Qt::Key_Return || Key == Qt::Key_Enter);
}

void TEditorForm::Button3Click(QObject*) {
    const editor::AcceptanceResult result =
        editor::checkTables(*StringGrid1->model(), *StringGrid2->model());
    for (const editor::AcceptanceMessage& message : result.messages) {
        if (message.form == editor::AcceptanceMessage::Form::WarningBox) {
            platform::dialogs().warningBox(message.text);
        } else {
            platform::dialogs().warningOk(message.text);
        }
    }
    if (result.accepted) {
        accept();
    } else {
        setResult(0);
    }
}
