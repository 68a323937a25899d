// Loading the object from the editor's tables, and Reset.

#include "ViewerWindow.h"

#include "platform/TickSlider.h"
#include "platform/UpDown.h"
#include "tests/support/ProgressDialogWatcher.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>

using support::Line2;
using support::Point3;
using support::ProgressDialogWatcher;
using support::ScriptedDialogs;
using support::TVFormProbe;
using support::ViewerWindow;

namespace {

// The largest absolute coordinate, 150, sets the extent the tests expect. Both z values are
// non-zero, so a missing negation would show.
const std::vector<Point3> kTwoPoints = {{10, 20, 30}, {-150, 0, 5}};
// Point numbers start at 1: this joins the first and the second point, whichever point table it is
// used with.
const std::vector<Line2> kOneLine = {{1, 2}};

// A square of 150 around the centre, and a short line in front of it.
const std::vector<Point3> kSquare = {
    {-150, -150, 0}, {150, -150, 0}, {150, 150, 0}, {-150, 150, 0}};
// The last line leads from point 4 back to point 1 and closes the square.
const std::vector<Line2> kSquareLines = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
// The extent here is 100 and comes from z. A z so far from zero also makes the picture with z as
// typed differ from the one with z negated.
const std::vector<Point3> kDeepLine = {{-50, 10, 100}, {50, 10, 100}};

// Positions in the probe's array of held flags, one for each button that acts on the ticks while
// it is down.
constexpr std::size_t kxRotateUp = viewer::indexOf(viewer::HeldButton::xRotateUp);
constexpr std::size_t kZoomIn = viewer::indexOf(viewer::HeldButton::ZoomIn);

}  // namespace

// Fills the editor's tables, confirms, cancels or resets, and compares the window with a model.
// ViewerWindow::loaded() gives the expected segments and picture() the expected canvas.
// setTables() alone changes nothing in the main window; only OK or Reset reads the tables.
class LoadingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerWindow> w_;

private slots:
    void init() { w_ = std::make_unique<ViewerWindow>(); }
    void cleanup() { w_.reset(); }

    // The editor can be opened in two ways, and both must end in the same load.
    void okOfTheEditorLoadsTheObject_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("tool-bar button") << false;
        QTest::newRow("menu item") << true;
    }
    void okOfTheEditorLoadsTheObject() {
        QFETCH(bool, fromMenu);
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        // A checked box with no fit pending, so checking it fitted nothing.
        p.setFitPending(false);
        w.control<QCheckBox>("Autogroesse")->setChecked(true);
        // Removes the ticks so that the nine counted at the end must have been set again along the
        // way.
        w.control<platform::TickSlider>("Tempo")->clearTicks();

        w.setTables(kTwoPoints, kOneLine);
        // The call that opens the editor returns only after it has closed, so the press of OK has
        // to be queued beforehand; it fires from the event loop that runs while the editor is
        // open.
        QTimer::singleShot(0, &w.editor, [&] { w.editorProbe().Button3()->click(); });
        if (fromMenu) {
            w.control<QAction>("CreateNewObject")->trigger();
        } else {
            QTest::mouseClick(w.control("Editor"), Qt::LeftButton);
        }

        QCOMPARE(p.Segments().size(), std::size_t{1});
        const geometry::TSegment& s = p.Segments()[0];
        // The point (10, 20, 30) arrives as (10, 20, -30): x and y are taken over and only z
        // changes its sign.
        QCOMPARE((std::array<double, 6>{s.X1, s.Y1, s.Z1, s.X2, s.Y2, s.Z2}),
                 (std::array<double, 6>{10, 20, -30, -150, 0, -5}));
        // The extent is the largest absolute coordinate, here from the -150 of the second point.
        QCOMPARE(p.Extent(), 150.0);
        QCOMPARE(p.FitZoom(), 8);
        QCOMPARE(p.ZoomLevel(), 0);
        // The flag was cleared and the box checked before the load, so both values here are the
        // work of the load and not what the window started with.
        QVERIFY(p.FitPending());
        QVERIFY(!w.control<QCheckBox>("Autogroesse")->isChecked());
        // Only the object with z negated stays, and the load painted as a paint event does.
        QCOMPARE(
            w.differingPixels(ViewerWindow::picture({ViewerWindow::loaded(kTwoPoints, kOneLine)})),
            0);
        QCOMPARE(w.control<platform::TickSlider>("Tempo")->ticks().size(), std::size_t{9});
        QVERIFY(w.dialogs.shown().isEmpty());
    }

    void aSmallerObjectAfterALargerOneLeavesNoLineBehind_data() {
        QTest::addColumn<bool>("trail");
        QTest::newRow("without trail") << false;
        QTest::newRow("with trail") << true;
    }
    void aSmallerObjectAfterALargerOneLeavesNoLineBehind() {
        QFETCH(bool, trail);
        ViewerWindow& w = *w_;
        w.load(kSquare, kSquareLines);
        // Makes sure the square was really drawn; otherwise there would be no old lines that could
        // be left behind.
        QVERIFY(w.count(ViewerWindow::kLightGreen) > 1000);
        w.control<QCheckBox>("Spur")->setChecked(trail);

        w.load(kDeepLine, kOneLine);
        w.expose();  // where the editor was

        // With the trail, the picture with z as typed stays beside the one with z negated.
        geometry::TSegmentArray asTyped = ViewerWindow::loaded(kDeepLine, kOneLine);
        // loaded() returns z already negated, so mirroring it once more gives z as typed: 100
        // became -100 and is 100 again.
        geometry::MirrorZ(asTyped);
        const geometry::TSegmentArray negated = ViewerWindow::loaded(kDeepLine, kOneLine);
        // The square is in neither expectation: even with the trail on, the larger object must be
        // gone and only pictures of the new one may remain.
        const drawing::Canvas expected =
            trail ? ViewerWindow::picture({asTyped, negated}) : ViewerWindow::picture({negated});
        QCOMPARE(w.differingPixels(expected), 0);
        if (trail) {
            // Guards the trail row: if the two pictures covered the same pixels, the comparison
            // above could not tell whether the first one was kept.
            QVERIFY(w.differingPixels(ViewerWindow::picture({negated})) > 0);
        }
    }

    void resetPutsEverySettingBackAndReloads() {
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kTwoPoints, kOneLine);
        // Kept for the end, where Reset must leave the same value.
        const std::int32_t fitZoom = p.FitZoom();

        // The user changes every setting and moves the object.
        auto* colours = w.control<QComboBox>("Farbauswahl");
        colours->setFocus();
        QTest::keyClick(colours, Qt::Key_Down);  // "Navy"
        auto* background = w.control<QComboBox>("Hintergrund");
        background->setFocus();
        QTest::keyClick(background, Qt::Key_Up);  // "Rot"
        // The low byte holds red, so 0x0000FF is the "Rot" of the list.
        QCOMPARE(p.BackColor(), drawing::Color{0x0000FF});
        auto* tempo = w.control<platform::TickSlider>("Tempo");
        tempo->setFocus();
        // Each PageUp adds 2, so 25 of them take the slider from 1 to 51.
        for (int i = 0; i < 25; ++i) {
            QTest::keyClick(tempo, Qt::Key_PageUp);
        }
        QCOMPARE(w.control<QStatusBar>("StatusBar")->currentMessage(), QStringLiteral("51 ms"));
        auto* field = w.control<QLineEdit>("Drehwinkel");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QStringLiteral("7"));
        QCOMPARE(w.control<platform::UpDown>("Winkel")->position(), 7);
        QTest::mouseClick(w.control("Spur"), Qt::LeftButton);
        // Cleared before the box is checked, so that the click only sets the box and fits nothing.
        p.setFitPending(false);
        QTest::mouseClick(w.control("Autogroesse"), Qt::LeftButton);
        QTest::mouseClick(w.control("Demo"), Qt::LeftButton);
        p.setHeld(kxRotateUp);
        p.setZoomLevel(4);
        // Move 3 with 10 steps, 4 of them done: values that Reset has to change or leave alone in
        // a visible way.
        p.setDemoMove(3, 10, 4);
        p.tick();
        // Moves the segments directly, so they no longer equal the loaded object and only a real
        // reload can make the model comparison pass.
        geometry::ShiftObject(p.Segments(), 5, 5);
        // Read after the tick, because the tick may have drawn a new move; it is the value just
        // before Reset that must survive.
        const std::int32_t move = p.DemoMove();

        QTest::mouseClick(w.control("Reset"), Qt::LeftButton);

        // The defaults are entries 3 and 6. The keys above moved each list by one, so both had to
        // come back.
        QCOMPARE(colours->currentIndex(), 3);
        QCOMPARE(background->currentIndex(), 6);
        QCOMPARE(p.ObjColor(), drawing::Color{0x00FF00});
        QCOMPARE(p.BackColor(), drawing::Color{0x000000});
        QCOMPARE(w.control<platform::UpDown>("Winkel")->position(), 1);
        QCOMPARE(field->text(), QStringLiteral("1"));
        // The slider moves, but the delay and the status line stay until the user moves it.
        QCOMPARE(tempo->position(), 1);
        QCOMPARE(p.Timer1()->interval(), 51);
        QCOMPARE(w.control<QStatusBar>("StatusBar")->currentMessage(), QStringLiteral("51 ms"));
        QVERIFY(!w.control<QCheckBox>("Spur")->isChecked());
        QVERIFY(!w.control<QCheckBox>("Autogroesse")->isChecked());
        QVERIFY(!p.Timer1()->isActive());
        QVERIFY(!p.DemoOn());
        // The step count is back at 0 and a new move is due, although the number of the last move
        // is kept.
        QVERIFY(p.DemoNewMove());
        QVERIFY(p.FitPending());
        QCOMPARE(p.DemoStepCount(), 0);
        QCOMPARE(p.ZoomLevel(), 0);
        QCOMPARE(p.FitZoom(), fitZoom);
        // Held flags and the drawn move stay as they were.
        QVERIFY(p.HeldButtons()[kxRotateUp]);
        QCOMPARE(p.DemoMove(), move);
        QCOMPARE(ViewerWindow::model(p.Segments()),
                 ViewerWindow::model(ViewerWindow::loaded(kTwoPoints, kOneLine)));
        // Green on black with only the reloaded object: the trail was cleared before the load.
        QCOMPARE(
            w.differingPixels(ViewerWindow::picture({ViewerWindow::loaded(kTwoPoints, kOneLine)})),
            0);
    }

    void resetReloadsWhatTheTablesHoldNow() {
        ViewerWindow& w = *w_;
        w.load(kSquare, kSquareLines);
        w.setTables(kDeepLine, kOneLine);  // edited, then cancelled
        QTest::mouseClick(w.control("Reset"), Qt::LeftButton);
        QCOMPARE(ViewerWindow::model(w.probe().Segments()),
                 ViewerWindow::model(ViewerWindow::loaded(kDeepLine, kOneLine)));
        // The extent follows the new table, 100 from its z values, while the fit zoom does not:
        // Reset leaves it at 8, whereas loading the same object with OK gives 19.
        QCOMPARE(w.probe().Extent(), 100.0);
        QCOMPARE(w.probe().FitZoom(), 8);  // still the square's
    }

    void cancellingTheEditorChangesNothing_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Abbrechen") << false;
        QTest::newRow("close box") << true;
    }
    void cancellingTheEditorChangesNothing() {
        QFETCH(bool, closeBox);
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kTwoPoints, kOneLine);
        // A load would put the zoom back to 0, set the pending fit and uncheck the box. All three
        // are moved away from that here, so that an unwanted load would show in the comparison.
        p.setZoomLevel(3);
        p.setFitPending(false);
        w.control<QCheckBox>("Autogroesse")->setChecked(true);
        // A snapshot of what the window shows, compared as a whole after the editor has closed.
        const ViewerWindow::Shown before = w.shown();

        w.setTables(kSquare, kSquareLines);
        QTimer::singleShot(0, &w.editor, [&] {
            if (closeBox) {
                // The title bar's way out must count as a cancel, just like the button.
                w.editor.close();
            } else {
                w.editorProbe().Button1()->click();
            }
        });
        QTest::mouseClick(w.control("Editor"), Qt::LeftButton);

        QVERIFY(!w.editor.isVisible());
        QVERIFY(w.shown() == before);
    }

    void okBehindTheProgressDialog_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("Abbrechen") << true;
        QTest::newRow("to its end") << false;
    }
    // With its progress shown, "Abbrechen" after OK leaves the main window as it was; to its
    // end the object loads as it does unseen.
    void okBehindTheProgressDialog() {
        QFETCH(bool, cancel);
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kTwoPoints, kOneLine);
        p.setZoomLevel(3);
        p.setFitPending(false);
        // Three different numbers, so that a reset or a mix-up shows. They must be the same after
        // the cancelled and the completed load, which is why they are compared before the two
        // cases part.
        p.setDemoMove(4, 6, 9);
        w.control<QCheckBox>("Autogroesse")->setChecked(true);
        const ViewerWindow::Shown before = w.shown();

        w.setTables(kDeepLine, kOneLine);
        {
            // Must exist before the editor runs, since it is what answers the dialog; the block
            // limits it to this one run.
            const ProgressDialogWatcher progress(cancel ? ProgressDialogWatcher::Answer::Cancel
                                                        : ProgressDialogWatcher::Answer::Wait);
            w.runEditor(true);
            // For these small tables just the load's dialog is seen; the check before it shows
            // none.
            QCOMPARE(progress.shown().size(), 1);
            QCOMPARE(progress.shown().front().label, QStringLiteral("Das Objekt wird aufgebaut …"));
        }

        QVERIFY(!w.editor.isVisible());
        QCOMPARE(w.dialogs.shown().size(), 0);
        QCOMPARE((std::array{p.DemoMove(), p.DemoMoveSteps(), p.DemoStepCount()}),
                 (std::array{4, 6, 9}));
        if (cancel) {
            QVERIFY(w.shown() == before);
        } else {
            QCOMPARE(ViewerWindow::model(p.Segments()),
                     ViewerWindow::model(ViewerWindow::loaded(kDeepLine, kOneLine)));
            QCOMPARE(p.Extent(), 100.0);
            // Through OK the fit zoom is worked out anew: 19 for an extent of 100, against 8 for
            // the earlier object with 150.
            QCOMPARE(p.FitZoom(), 19);
            QCOMPARE(p.ZoomLevel(), 0);
            QVERIFY(p.FitPending());
            QVERIFY(!w.control<QCheckBox>("Autogroesse")->isChecked());
            QCOMPARE(w.differingPixels(
                         ViewerWindow::picture({ViewerWindow::loaded(kDeepLine, kOneLine)})),
                     0);
        }
    }

    // From the press of OK to the picture, a big object is one piece of work: once the
    // progress of OK's check shows, the load's shows at once, whatever the delay.
    void okOfABigObjectShowsItsProgressFromTheCheckToThePicture() {
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        constexpr int kPoints = 100'000;
        std::vector<Point3> points;
        std::vector<Line2> lines;
        for (int q = 0; q < kPoints; ++q) {
            // Fills rows of 300 points: x runs from -150 to 149, y from -160 to 173 and z from 0
            // to 4. Point 301, for example, has q = 300 and starts the second row at (-150, -159,
            // 0).
            points.push_back({q % 300 - 150, q / 300 - 160, q % 5});
        }
        // Joins each point with the next into one chain. Numbers start at 1, so the loop stops at
        // 99,999, whose line ends at point 100,000.
        for (int q = 1; q < kPoints; ++q) {
            lines.push_back({q, q + 1});
        }
        w.setTables(points, lines);
        {
            ProgressDialogWatcher progress(ProgressDialogWatcher::Answer::Wait);
            // An hour is far longer than the test runs. If the load waited for its own delay, its
            // dialog would not appear and the count would be 1 instead of 2.
            progress.setDelayOnceShown(std::chrono::hours(1));
            w.runEditor(true);
            QCOMPARE(progress.shown().size(), 2);
            QCOMPARE(progress.shown().front().label,
                     QStringLiteral("Die Tabellen werden geprüft …"));
            // The order matters as well: first the check of the tables, then the building of the
            // object.
            QCOMPARE(progress.shown().back().label, QStringLiteral("Das Objekt wird aufgebaut …"));
        }
        QVERIFY(!w.editor.isVisible());
        QCOMPARE(w.dialogs.shown().size(), 0);
        QCOMPARE(p.Segments().size(), lines.size());
        QCOMPARE(w.differingPixels(ViewerWindow::picture({ViewerWindow::loaded(points, lines)})),
                 0);
        // The next tick erases that picture as the drawing that made it knows it.
        p.DrawObject();
        // A line the drawing failed to erase, or erased without drawing it again, would count as a
        // difference here.
        QCOMPARE(w.differingPixels(ViewerWindow::picture({ViewerWindow::loaded(points, lines)})),
                 0);
    }

    // A cell that is not a whole number (from an object file, or left by a cancelled edit)
    // stops the load before anything changes, with one message.
    void aFailedLoadChangesNothing_data() {
        QTest::addColumn<bool>("throughReset");
        QTest::addColumn<bool>("progressShown");
        QTest::newRow("editor OK") << false << false;
        QTest::newRow("editor OK behind the progress dialog") << false << true;
        QTest::newRow("Reset") << true << false;
    }
    void aFailedLoadChangesNothing() {
        QFETCH(bool, throughReset);
        QFETCH(bool, progressShown);
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kSquare, kSquareLines);
        p.setHeld(kZoomIn);  // for three ticks
        // With the button held, each tick adds one zoom level, so three give the 3 expected at the
        // end. A load that went through would have put it back to 0.
        p.tick();
        p.tick();
        p.tick();
        p.setHeld(kZoomIn, false);
        // Cleared so that the flag tells the two ways apart: it stays false through OK and becomes
        // true through Reset.
        p.setFitPending(false);
        const geometry::TSegmentArray before = p.Segments();
        // A copy of the 415 by 359 pixels. A pointer into the canvas would follow later drawing
        // and compare the picture with itself.
        const std::vector<std::uint32_t> pixels(w.display()->canvas().bits(),
                                                w.display()->canvas().bits() + 415 * 359);

        // A smaller object whose last needed cell does not convert.
        w.setTables(kTwoPoints, {{1, 1}, {1, 2}});
        // This is z of the second point. The first line uses only point 1 and converts without
        // trouble, so a load that replaced segments as it went would already have changed the
        // object when it met the "abc".
        w.points().setCell(3, 2, QStringLiteral("abc"));
        // A delay of 0 forces the dialog to show; the other rows pass on the delay in force, with
        // which none is expected.
        const ProgressDialogWatcher progress(
            ProgressDialogWatcher::Answer::Wait,
            progressShown ? std::chrono::milliseconds(0) : platform::progressDelay());
        if (throughReset) {
            QTest::mouseClick(w.control("Reset"), Qt::LeftButton);
        } else {
            w.runEditor(true);
        }

        // One message in all, also when the failure happens behind the progress dialog.
        QCOMPARE(w.dialogs.shown().size(), 1);
        QCOMPARE(w.dialogs.shown().front().kind, ScriptedDialogs::Kind::ErrorBox);
        QCOMPARE(w.dialogs.shown().front().text,
                 QStringLiteral("'abc' ist kein gültiger Integerwert."));
        QCOMPARE(p.Segments(), before);
        QCOMPARE(p.Extent(), 150.0);
        QCOMPARE(p.ZoomLevel(), 3);
        QCOMPARE(p.FitZoom(), 8);
        QCOMPARE(p.FitPending(), throughReset);  // Reset had set it before the load
        QCOMPARE(progress.shown().size(), progressShown ? 1 : 0);
        // Pixel for pixel the old picture: the load may not clear or repaint the canvas before
        // every cell has been converted.
        QVERIFY(std::equal(pixels.begin(), pixels.end(), w.display()->canvas().bits()));
    }
};

QTEST_MAIN(LoadingTest)
#include "tst_loading.moc"
