#include "platform/QtDialogs.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

namespace {

// The text a message-box label shows, as the user reads it.
QString shownText(const QLabel* label) {
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich) {
        return label->text();
    }
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

}  // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void messagesAreShownAsTheyAreWritten_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("warning box") << 0;
        QTest::newRow("warning dialog, OK") << 1;
        QTest::newRow("warning dialog, Ja/Nein") << 2;
        QTest::newRow("error box") << 3;
    }
    // A cell text or a file name inside a message may look like markup; it is still text.
    void messagesAreShownAsTheyAreWritten() {
        QFETCH(int, kind);
        const QString message = QStringLiteral("'<b>5</b>' ist kein gültiger Integerwert.");
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label != nullptr);
            shown = shownText(label);
            box->buttons().constFirst()->click();
        });
        platform::QtDialogs dialogs;
        switch (kind) {
            case 0:
                dialogs.warningBox(message);
                break;
            case 1:
                dialogs.warningOk(message);
                break;
            case 2:
                dialogs.warningYesNo(message);
                break;
            default:
                dialogs.errorBox(QStringLiteral("Gralon"), message);
                break;
        }
        QCOMPARE(shown, message);
    }

    // A whole file line quoted in a message is shown by its two ends only, so the box
    // stays quick to open and fits on the screen.
    void aHugeMessageShowsItsTwoEnds() {
        const QString line = QStringLiteral("A") + QString(1'000'000, u'x') + QStringLiteral("Z");
        const QString message = QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(line);
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            box->buttons().constFirst()->click();
        });
        platform::QtDialogs().errorBox(QStringLiteral("Gralon"), message);
        QVERIFY(shown.size() < 1000);
        QVERIFY(shown.startsWith(QStringLiteral("'Axxx")));
        QVERIFY(shown.endsWith(QStringLiteral("xxZ' ist kein gültiger Integerwert.")));
    }
};

QTEST_MAIN(QtDialogsTest)
#include "tst_qtdialogs.moc"
