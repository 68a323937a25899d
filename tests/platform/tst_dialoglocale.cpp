// Qt's own dialogs speak German under an English environment (CTest runs this program with
// LANG=en_US.UTF-8): dates, sizes and type names in the file dialog, and its buttons. A type
// is named in German where the system's type database has a German name for it.

#include "platform/Application.h"
#include "platform/QtDialogs.h"

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

// 4 March 2026, 05:06, by the local clock: day, month and the 24-hour clock tell the
// German short form ("04.03.26 05:06") from the English one ("3/4/26 5:06 AM").
const QDateTime kModified(QDate(2026, 3, 4), QTime(5, 6));

void writeFile(const QString& name, qsizetype size) {
    QFile file(name);
    // Written out first: the writing would set the time anew.
    if (!file.open(QIODevice::ReadWrite) || file.write(QByteArray(size, 'v')) != size ||
        !file.flush() || !file.setFileTime(kModified, QFileDevice::FileModificationTime)) {
        qFatal("cannot write %s", qPrintable(name));
    }
}

// The texts of the dialog's detail list in the row of `name`, column by column.
QStringList rowOf(const QTreeView* list, const QString& name) {
    const QAbstractItemModel* model = list->model();
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
        if (model->index(row, 0, root).data().toString() == name) {
            QStringList texts;
            for (int column = 0; column < model->columnCount(root); ++column) {
                texts << model->index(row, column, root).data().toString();
            }
            return texts;
        }
    }
    return {};
}

QStringList headersOf(const QTreeView* list) {
    QStringList texts;
    for (int column = 0; column < list->model()->columnCount(); ++column) {
        texts << list->model()->headerData(column, Qt::Horizontal).toString();
    }
    return texts;
}

}  // namespace

class DialogLocaleTest : public QObject {
    Q_OBJECT

private slots:
    // The premise: the environment asks for English.
    void theEnvironmentIsEnglish() { QCOMPARE(QLocale::system().name(), QStringLiteral("en_US")); }

    void theFileDialogWritesDatesSizesAndTypesInGerman() {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("würfel.obj")), 2000);
        writeFile(dir.filePath(QStringLiteral("notiz.txt")), 10);
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Ordner")));
        QStringList file;
        QStringList folder;
        QStringList text;
        QStringList headers;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(list != nullptr);
            // The folder is read on a thread of Qt's file model.
            QTRY_VERIFY(!rowOf(list, QStringLiteral("Ordner")).isEmpty());
            QTRY_VERIFY(!rowOf(list, QStringLiteral("würfel.obj")).value(3).isEmpty());
            file = rowOf(list, QStringLiteral("würfel.obj"));
            folder = rowOf(list, QStringLiteral("Ordner"));
            text = rowOf(list, QStringLiteral("notiz.txt"));
            headers = headersOf(list);
            for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons()) {
                buttons << button->text();
            }
            dialog->reject();
        });
        platform::FileDialogOptions options;
        options.filter = QStringLiteral("Alle Dateien (*)|*");
        options.initialDirectory = dir.path();
        QCOMPARE(platform::QtDialogs().openFileName(options), std::nullopt);

        QCOMPARE(headers, (QStringList{"Name", "Größe", "Typ", "Änderungsdatum"}));
        QCOMPARE(file.value(1), QStringLiteral("1,95 KiB"));
        QCOMPARE(file.value(3), QStringLiteral("04.03.26 05:06"));
        QCOMPARE(folder.value(2), QStringLiteral("Verzeichnis"));
        QCOMPARE(text.value(2), QStringLiteral("Einfaches Textdokument"));
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"&Öffnen", "Abbrechen"}));
    }
};

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    DialogLocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialoglocale.moc"
