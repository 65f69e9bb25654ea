#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "core/channels/channel_cells.h"
#include "core/grid/char_filter.h"
#include "gui/channels/ch_edit_view.h"
#include "gui/channels/ch_info_view.h"
#include "gui/channels/gr_edit_view.h"
#include "gui/grid/filtered_edit.h"
#include "gui/grid/flex_grid.h"
#include "gui/grid/spin_edit.h"
#include "gui/shell/main_frame.h"
#include "tests/gui/gui_support.h"

using namespace zid;
using namespace zid::gui;

class ChannelGridTest : public QObject {
    Q_OBJECT

  private:
    struct Window {
        test::Program program;
        CChInfoView* view = nullptr;
        CMSFlexGrid* grid = nullptr;
        std::unique_ptr<QAbstractItemModelTester> tester;
        Window() {
            program.frame->show();
            QApplication::setActiveWindow(program.frame.get());
            QMdiSubWindow* sub = program.frame->openEditor(cmd::kChannelInformation);
            view = qobject_cast<CChInfoView*>(sub->widget());
            grid = view->grid();
            // Every edit, group change and row operation of these tests keeps the model sound.
            tester = std::make_unique<QAbstractItemModelTester>(
                grid->tableModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
            grid->setFocus();
        }
        ChannelCells cells() { return ChannelCells(program.context.image, program.context.texts); }
        QString cell(int row, int column) {
            return grid->tableModel()
                ->data(grid->tableModel()->index(row, column), Qt::DisplayRole)
                .toString();
        }
        void at(int row, int column) {
            grid->setCurrentIndex(grid->tableModel()->index(row, column));
        }
        // Where a key goes: the open cell editor (its text part), else the grid.
        QWidget* target() {
            QWidget* editor = grid->cellEditor();
            if (!editor) return grid;
            if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->lineEdit())
                return combo->lineEdit();
            return editor;
        }
        // One key at a time, with the event loop running between keys as a person types.
        void type(const QString& text) {
            for (QChar ch : text) {
                QTest::keyClick(target(), ch.toLatin1());
                QApplication::processEvents();
            }
        }
        void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(target(), k, m);
            QApplication::processEvents();
        }
    };

  private slots:
    void filtersAsTheFieldsWant() {
        const char point = '.';
        QVERIFY(filterCharacter(filter::kDtmf, 'a', {}, point) == 'A');
        QVERIFY(!filterCharacter(filter::kDtmf, 'e', {}, point));
        QVERIFY(!filterCharacter(filter::kDecimal, '.', {"145.0", 3, 0}, point));
        QVERIFY(filterCharacter(filter::kDecimal, ',', {"145.0", 3, 1}, point) == '.');
        QVERIFY(filterCharacter(filter::kDigitsOrC, 'c', {"", 0, 0}, point) == 'C');
        QVERIFY(!filterCharacter(filter::kDigitsOrC, '5', {"C", 1, 0}, point));
        QVERIFY(filterCharacter(filter::kDigitsOrC, '5', {"C", 0, 1}, point) == '5');
        QVERIFY(filterCharacter(filter::kName, 'z', {}, point) == 'Z');
    }

    // Typing straight into a cell gives exactly what was typed: the editor's select-all on
    // focus must not swallow the first character.
    void typingStraightIntoCells() {
        Window w;
        w.at(0, 1);
        w.type("151.5");
        QCOMPARE(qobject_cast<QLineEdit*>(w.target())->text(), QString("151.5"));
        w.key(Qt::Key_Return);
        QCOMPARE(w.cell(0, 1), QString("151.50000"));
        QVERIFY(w.program.prompts->asked.isEmpty());  // in the band: no warning
        w.at(0, 5);
        w.type("fire");  // the name filter turns it upper case
        w.key(Qt::Key_Tab);
        QCOMPARE(w.cell(0, 5).trimmed(), QString("FIRE"));
        w.at(0, 4);
        w.type("88.5");  // into the tone combo's text
        w.key(Qt::Key_Return);
        QCOMPARE(w.cell(0, 4), QString("88.5"));
        // Enter first, then typing: the cell's text is selected and replaced.
        w.at(0, 1);
        w.key(Qt::Key_Return);
        QVERIFY(w.grid->editing());
        w.type("152");
        w.key(Qt::Key_Return);
        QCOMPARE(w.cell(0, 1), QString("152.00000"));
        // Enter on a cell that cannot be edited (the channel number) moves on.
        w.at(3, 0);
        w.key(Qt::Key_Return);
        QVERIFY(!w.grid->editing());
        QCOMPARE(w.grid->currentIndex(), w.grid->tableModel()->index(3, 1));
    }

    // Group Jump opens with the focus in its number: typing a group and Enter goes there.
    void groupJumpTakesTheTypedNumber() {
        Window w;
        bool focused = false;
        QTimer::singleShot(50, [&] {
            QWidget* focus = QApplication::focusWidget();
            focused = focus && focus->objectName() == "1400";
            if (!focused) {
                if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
                return;
            }
            for (char ch : {'4', '2'}) {
                QTest::keyClick(QApplication::focusWidget(), ch);
                QApplication::processEvents();
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        w.program.frame->runCommand(cmd::kGroupJump);
        QVERIFY(focused);
        QCOMPARE(w.view->group(), 41);
    }

    void typingIntoAnEmptyRowMakesAChannel() {
        Window w;
        w.at(2, 1);
        w.type("150.0");
        QVERIFY(w.grid->editing());
        w.key(Qt::Key_Tab);  // commits and moves on
        QVERIFY(!w.grid->editing());
        QCOMPARE(w.cell(2, 1), QString("150.00000"));
        QCOMPARE(w.grid->currentIndex().column(), 2);
        QVERIFY(w.view->findChild<QLabel*>("freeArea")->text().contains("2544"));

        // Esc puts back what the cell had.
        w.key(Qt::Key_Return);
        w.type("151");
        w.key(Qt::Key_Escape);
        QCOMPARE(w.cell(2, 2), QString(""));

        // A letter is not a frequency; the filter refuses it and the cell stays empty.
        w.at(4, 1);
        w.type("x");
        QVERIFY(w.grid->editing());
        w.key(Qt::Key_Return);
        QCOMPARE(w.cell(4, 1), QString(""));

        // Out of the band: warning 222, the rewritten value is kept.
        w.at(5, 1);
        w.type("300");
        w.key(Qt::Key_Return);
        QCOMPARE(w.program.prompts->asked.last(), w.program.context.text(222));
        QCOMPARE(w.cell(5, 1), QString("179.00000"));
    }

    void toneComboAndLists() {
        Window w;
        w.cells().setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
        w.grid->refresh();
        w.at(0, 3);
        QVERIFY(w.grid->beginEdit());
        auto* combo = qobject_cast<QComboBox*>(w.grid->cellEditor());
        QVERIFY(combo && combo->isEditable());
        QCOMPARE(combo->count(), 206);
        combo->setCurrentIndex(41);  // D025N
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.cell(0, 3), QString("D025N"));
        w.at(0, 4);
        w.type("88.5");
        w.key(Qt::Key_Return);
        QCOMPARE(w.cell(0, 4), QString("88.5"));
        w.at(0, 6);
        QVERIFY(w.grid->beginEdit());
        auto* list = qobject_cast<QComboBox*>(w.grid->cellEditor());
        QVERIFY(list && !list->isEditable());
        list->setCurrentIndex(0);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(w.cell(0, 6), w.program.context.text(354));
    }

    // What can be edited: an empty row only takes a receive frequency (which makes the
    // channel); a channel's columns all can; the channel number never. Each cell's editor is
    // the kind the core names, with its filter and limit.
    void cellsOfferTheEditorsTheCoreNames() {
        Window w;
        w.cells().setCellText("150.0", 0, 1, ChannelColumn::Receive, false);
        w.grid->refresh();
        GridTableModel* model = w.grid->tableModel();
        for (int row : {0, 1}) {
            for (int column = 0; column < 8; ++column) {
                const bool editable = column == 1 || (row == 1 && column > 0);
                const QModelIndex index = model->index(row, column);
                QCOMPARE(bool(model->flags(index) & Qt::ItemIsEditable), editable);
                QCOMPARE(model->cellEditor(index).kind != zid::EditorKind::None, editable);
            }
        }
        struct Case {
            int column;
            const char* type;  // class of the editor, and of its text part
            bool editable;
            int maxLength;  // of the typed text; 0: no text part
            int items;
        };
        const Case cases[] = {
            {1, "zid::gui::FilteredEdit", false, 9, 0},
            {2, "zid::gui::FilteredEdit", false, 9, 0},
            {3, "QComboBox", true, 5, 206},
            {4, "QComboBox", true, 5, 206},
            {5, "zid::gui::FilteredEdit", false, 8, 0},  // the model's name length
            {6, "QComboBox", false, 0, 2},
            {7, "QComboBox", false, 0, 5}};
        for (const Case& c : cases) {
            w.at(1, c.column);
            QVERIFY(w.grid->beginEdit());
            QWidget* editor = w.grid->cellEditor();
            QCOMPARE(editor->metaObject()->className(), c.type);
            QCOMPARE(editor->geometry().topLeft(),
                     w.grid->visualRect(model->index(1, c.column)).topLeft());
            auto* combo = qobject_cast<QComboBox*>(editor);
            QCOMPARE(combo ? combo->count() : 0, c.items);
            QCOMPARE(combo ? combo->isEditable() : false, c.editable);
            auto* text = qobject_cast<FilteredEdit*>(w.target());
            QCOMPARE(text ? text->maxLength() : 0, c.maxLength);
            w.key(Qt::Key_Escape);
            QVERIFY(!w.grid->editing());
        }
        // The tone list: the off text, then the QT tones, then the N and I codes.
        w.at(1, 3);
        QVERIFY(w.grid->beginEdit());
        auto* tones = qobject_cast<QComboBox*>(w.grid->cellEditor());
        QCOMPARE(tones->itemText(0), w.program.context.text(262));
        QCOMPARE(tones->itemText(1), QString("67.0"));
        QCOMPARE(tones->itemText(40), QString("D023N"));
        QCOMPARE(tones->itemText(123), QString("D023I"));
        QCOMPARE(tones->itemText(205), QString("D754I"));
        w.key(Qt::Key_Escape);
        // A channel-number cell offers no editor, not even on a double click.
        const QRect number = w.grid->visualRect(model->index(1, 0));
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, Qt::NoModifier, number.center());
        QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, Qt::NoModifier, number.center());
        QVERIFY(!w.grid->editing());
    }

    // The tone combo's text part: Esc puts back the tone the cell had, Tab commits the typed
    // tone and moves on, a double click opens it; leaving the editor for another control
    // commits what was typed and leaves the focus there.
    void toneTextEscTabAndLeaving() {
        Window w;
        w.cells().setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
        w.cells().setCellText("D023N", 0, 0, ChannelColumn::Decode, false);
        w.grid->refresh();
        const auto record = w.program.context.image.channelRecord(0);
        const std::vector<std::uint8_t> before(record.begin(), record.end());
        w.at(0, 3);
        w.type("7");
        QCOMPARE(qobject_cast<QLineEdit*>(w.target())->text(), QString("7"));
        w.key(Qt::Key_Escape);
        QVERIFY(!w.grid->editing());
        QCOMPARE(w.cell(0, 3), QString("D023N"));
        QVERIFY(std::equal(record.begin(), record.end(), before.begin()));

        w.type("d754i");
        w.key(Qt::Key_Tab);
        QVERIFY(!w.grid->editing());
        QCOMPARE(w.cell(0, 3), QString("D754I"));
        QCOMPARE(w.grid->currentIndex(), w.grid->tableModel()->index(0, 4));
        QCOMPARE(QApplication::focusWidget(), w.grid);

        const QRect encode = w.grid->visualRect(w.grid->tableModel()->index(0, 4));
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, Qt::NoModifier, encode.center());
        QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, Qt::NoModifier, encode.center());
        QApplication::processEvents();
        QVERIFY(w.grid->editing());
        w.type("100");
        auto* edit = w.view->findChild<QPushButton*>("1107");
        edit->setFocus();
        QApplication::processEvents();
        QVERIFY(!w.grid->editing());
        QCOMPARE(w.cell(0, 4), QString("100.0"));
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    void copyPasteDeleteAndClipboard() {
        Window w;
        ChannelCells cells = w.cells();
        cells.setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
        cells.setCellText("151.0", 0, 1, ChannelColumn::Receive, false);
        w.grid->refresh();
        w.grid->selectionModel()->select(
            QItemSelection(w.grid->tableModel()->index(0, 0), w.grid->tableModel()->index(1, 7)),
            QItemSelectionModel::ClearAndSelect);
        QCOMPARE(w.grid->clipText(false).count('\n'), 1);
        QVERIFY(!w.grid->clipText(false).endsWith('\n'));
        QVERIFY(w.grid->clipText(true).startsWith("CH\tRX Freq.\t"));
        w.grid->toClipboard(true);
        QVERIFY(QApplication::clipboard()->text().startsWith("CH\t"));
        QCOMPARE(w.grid->selectionModel()->selectedIndexes().size(),
                 1);  // back to the current cell

        w.grid->onCopyRows(0, 1);
        w.grid->onPasteRows(10, 0);
        QCOMPARE(w.cell(10, 1), QString("150.00000"));
        QCOMPARE(w.cell(11, 1), QString("151.00000"));
        w.at(10, 1);
        QTest::keyClick(w.grid, Qt::Key_Delete);
        QCOMPARE(w.cell(10, 1), QString(""));
        QCOMPARE(w.cell(11, 1), QString("151.00000"));
    }

    // Rows copied with Ctrl+C go, with Ctrl+V onto one clicked cell, into as many rows as
    // were copied; Delete takes out the selected rows.
    void pasteManyRowsOntoOneClickedCell() {
        Window w;
        ChannelCells cells = w.cells();
        for (int c : {0, 1, 2})
            cells.setCellText("150." + std::to_string(c), 0, c, ChannelColumn::Receive, false);
        w.grid->refresh();
        auto click = [&](int row, Qt::KeyboardModifiers m = Qt::NoModifier) {
            const QRect r = w.grid->visualRect(w.grid->tableModel()->index(row, 1));
            QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, m, r.center());
            QApplication::processEvents();
        };
        click(0);
        click(2, Qt::ShiftModifier);
        w.key(Qt::Key_C, Qt::ControlModifier);
        click(10);
        QCOMPARE(w.grid->selectionModel()->selectedIndexes().size(), 1);
        w.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.cell(10, 1), QString("150.00000"));
        QCOMPARE(w.cell(11, 1), QString("150.10000"));
        QCOMPARE(w.cell(12, 1), QString("150.20000"));
        QCOMPARE(w.cell(13, 1), QString(""));
        // A range of two rows takes two of the three.
        click(20);
        click(21, Qt::ShiftModifier);
        w.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.cell(21, 1), QString("150.10000"));
        QCOMPARE(w.cell(22, 1), QString(""));
        click(10);
        click(11, Qt::ShiftModifier);
        w.key(Qt::Key_Delete);
        QCOMPARE(w.cell(10, 1), QString(""));
        QCOMPARE(w.cell(11, 1), QString(""));
        QCOMPARE(w.cell(12, 1), QString("150.20000"));
    }

    void groupButtonsWrap() {
        Window w;
        auto* down = w.view->findChild<QPushButton*>("1347");
        auto* up = w.view->findChild<QPushButton*>("1346");
        down->click();
        QCOMPARE(w.view->group(), 159);
        up->click();
        QCOMPARE(w.view->group(), 0);
        QVERIFY(w.view->findChild<QLabel*>("groupName")->text().startsWith("1:"));
    }

    void channelEditOpensOnTheCurrentCell() {
        Window w;
        ChannelCells cells = w.cells();
        cells.setCellText("150.0", 0, 3, ChannelColumn::Receive, false);
        w.grid->refresh();
        w.at(3, 2);
        w.view->findChild<QPushButton*>("1107")->click();
        auto* edit =
            qobject_cast<CChEditView*>(w.program.frame->editorWindow(cmd::kChannelEdit)->widget());
        QVERIFY(edit);
        QCOMPARE(edit->channel(), 3);
        QCOMPARE(edit->findChild<QLineEdit*>("1281")->text(), QString("150.00000"));
        auto* scrambler = edit->findChild<QLineEdit*>("1051");
        scrambler->setText("17");
        emit scrambler->editingFinished();
        QCOMPARE(scrambler->text(), QString("16"));
        QCOMPARE(w.program.context.image.channelRecord(cells.store().findChannel(0, 3))[0x0E], 15);
        // A name typed there shows in the grid.
        auto* name = edit->findChild<QLineEdit*>("1049");
        name->setText("BASE");
        name->setModified(true);
        emit name->editingFinished();
        QCOMPARE(w.cell(3, 5).trimmed(), QString("BASE"));

        w.view->findChild<QPushButton*>("1267")->click();
        auto* group =
            qobject_cast<CGrEditView*>(w.program.frame->editorWindow(cmd::kGroupEdit)->widget());
        QVERIFY(group);
        auto* tot = group->findChild<QLineEdit*>("1053");
        tot->setText("95");
        emit tot->editingFinished();
        QCOMPARE(tot->text(), QString("90"));
        QCOMPARE(w.program.context.image.groupRecord(0)[0], 9);
    }

    // The edit windows: the scrambler's off text is shown whole; the time-out spin steps
    // from a value typed but not yet committed, stays in range from a radio's odd value,
    // and the group window follows changes made elsewhere.
    void editWindowsShowAndStepWhatIsThere() {
        Window w;
        w.cells().setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
        w.grid->refresh();
        w.at(0, 1);
        w.view->findChild<QPushButton*>("1107")->click();
        auto* edit =
            qobject_cast<CChEditView*>(w.program.frame->editorWindow(cmd::kChannelEdit)->widget());
        QCOMPARE(edit->findChild<QLineEdit*>("1051")->text(), w.program.context.text(278));

        w.view->findChild<QPushButton*>("1267")->click();
        auto* group =
            qobject_cast<CGrEditView*>(w.program.frame->editorWindow(cmd::kGroupEdit)->widget());
        auto* tot = group->findChild<QLineEdit*>("1053");
        tot->setFocus();
        QApplication::processEvents();
        for (char ch : {'1', '5', '0'}) {
            QTest::keyClick(tot, ch);
            QApplication::processEvents();
        }
        QTest::mouseClick(group->findChild<QToolButton*>("1200up"), Qt::LeftButton);
        QCOMPARE(int(w.program.context.image.groupRecord(0)[0]), 18);  // 150 s, one step up
        QCOMPARE(tot->text(), QString("180"));
        w.program.context.image.groupRecord(0)[0] = 28;  // as a radio may hold it
        group->refresh();
        QCOMPARE(tot->text(), QString("280"));
        QTest::mouseClick(group->findChild<QToolButton*>("1200up"), Qt::LeftButton);
        QCOMPARE(int(w.program.context.image.groupRecord(0)[0]), 30);
        QCOMPARE(tot->text(), QString("300"));

        // A change made elsewhere (Group Copy onto this group) shows at once.
        w.program.context.image.groupRecord(0)[0] = 9;
        emit w.program.context.notifier->channelsChanged();
        QCOMPARE(tot->text(), QString("90"));
    }

    void channelFunctionsFromTheMenu() {
        Window w;
        ChannelCells cells = w.cells();
        for (int c : {0, 1, 4}) cells.setCellText("150.0", 0, c, ChannelColumn::Receive, false);
        w.grid->refresh();
        w.at(1, 1);
        QCOMPARE(w.view->channel(), 1);
        QVERIFY(w.program.frame->action(cmd::kChannelInsert)->isEnabled());
        w.program.frame->action(cmd::kChannelInsert)->trigger();
        QCOMPARE(ChannelCells(w.program.context.image, w.program.context.texts)
                     .cellText(0, 1, ChannelColumn::Receive),
                 std::string());
        QCOMPARE(w.cell(1, 1), QString(""));
        QCOMPARE(w.cell(2, 1), QString("150.00000"));
        QCOMPARE(w.cell(5, 1), QString("150.00000"));
        w.program.frame->action(cmd::kGroupDown)->trigger();
        QCOMPARE(w.view->group(), 159);
        w.program.frame->action(cmd::kGroupUp)->trigger();
        QCOMPARE(w.view->group(), 0);
    }

    // Each channel window keeps its own group and channel; the Channel Function commands and
    // their enables follow the active window only.
    void channelFunctionsFollowTheActiveWindow() {
        Window w;
        CMainFrame& frame = *w.program.frame;
        ChannelCells cells = w.cells();
        for (int c = 0; c < 4; ++c) {
            cells.setCellText("150.0", 0, c, ChannelColumn::Receive, false);
            cells.setCellText("160.0", 4, c, ChannelColumn::Receive, false);
        }
        w.grid->refresh();
        QMdiSubWindow* grid = frame.editorWindow(cmd::kChannelInformation);
        w.at(0, 1);
        w.view->findChild<QPushButton*>("1107")->click();  // Channel Edit on channel 1
        auto* edit = qobject_cast<CChEditView*>(frame.editorWindow(cmd::kChannelEdit)->widget());
        QVERIFY(edit);
        // The edit window goes to group 5, typed there one key at a time.
        QLineEdit* groupField = edit->findChild<QLineEdit*>("1282");
        groupField->setFocus();
        groupField->selectAll();
        QTest::keyClick(groupField, '5');
        QApplication::processEvents();
        QTest::keyClick(groupField, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(edit->group(), 4);
        QCOMPARE(w.view->group(), 0);  // the grid stays where it was

        // Back to the grid, row 3: Channel Delete deletes channel 3 of the group shown.
        frame.mdiArea()->setActiveSubWindow(grid);
        w.at(2, 1);
        QVERIFY(frame.action(cmd::kChannelDelete)->isEnabled());
        frame.action(cmd::kChannelDelete)->trigger();
        QCOMPARE(cells.store().channelIndexes(0), (std::vector<int>{0, 1, 2}));
        QCOMPARE(cells.store().channelIndexes(4), (std::vector<int>{0, 1, 2, 3}));
        QCOMPARE(w.cell(2, 1), QString("150.00000"));  // channel 4 moved down to 3

        // An empty row of the grid offers no Channel Copy, while the edit window's channel
        // does; Group Up moves only the active window.
        w.at(7, 1);
        QVERIFY(!frame.action(cmd::kChannelCopy)->isEnabled());
        frame.mdiArea()->setActiveSubWindow(frame.editorWindow(cmd::kChannelEdit));
        QVERIFY(frame.action(cmd::kChannelCopy)->isEnabled());
        frame.action(cmd::kGroupUp)->trigger();
        QCOMPARE(edit->group(), 5);
        QCOMPARE(w.view->group(), 0);

        // A group window has no channel; a feature window has neither.
        frame.mdiArea()->setActiveSubWindow(grid);
        frame.action(cmd::kGroupEdit)->trigger();
        auto* group = qobject_cast<CGrEditView*>(frame.editorWindow(cmd::kGroupEdit)->widget());
        QCOMPARE(group->group(), 0);
        QVERIFY(frame.action(cmd::kGroupCopy)->isEnabled());
        QVERIFY(!frame.action(cmd::kChannelDelete)->isEnabled());
        QVERIFY(!frame.action(cmd::kChannelEdit)->isEnabled());
        frame.openEditor(cmd::kOptionalFeatures);
        for (int command : {cmd::kChannelDelete, cmd::kChannelInsert, cmd::kGroupUp,
                            cmd::kGroupJump, cmd::kChannelEdit, cmd::kGroupEdit})
            QVERIFY2(!frame.action(command)->isEnabled(), qPrintable(QString::number(command)));
        const ImageCopy before = w.program.context.image.working();
        frame.runCommand(cmd::kChannelDelete);
        QVERIFY(w.program.context.image.working() == before);
    }

    void frequencyAndToneCopyDialogs() {
        Window w;
        ChannelCells cells = w.cells();
        cells.setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
        cells.setCellText("D023N", 0, 0, ChannelColumn::Decode, false);
        w.grid->refresh();
        w.at(0, 1);
        auto answer = [](const char* field, const QString& text) {
            QTimer::singleShot(50, [field, text] {
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    auto* dialog = qobject_cast<QDialog*>(top);
                    if (!dialog || !dialog->isVisible()) continue;
                    if (auto* edit = dialog->findChild<QLineEdit*>(field)) edit->setText(text);
                    if (auto* combo = dialog->findChild<QComboBox*>(field))
                        combo->setEditText(text);
                    dialog->findChild<QPushButton*>("IDOK")->click();
                }
            });
        };
        answer("1043", "151.0");
        w.program.frame->action(cmd::kFrequencyCopy)->trigger();
        QCOMPARE(w.cell(0, 2), QString("151.00000"));
        QVERIFY(w.program.frame->action(cmd::kToneCopy)->isEnabled());
        answer("1353", "D025N");
        w.program.frame->action(cmd::kToneCopy)->trigger();
        QCOMPARE(w.cell(0, 4), QString("D025N"));
    }

    void channelsThroughCsvFromTheFileMenu() {
        Window w;
        w.cells().setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
        w.program.prompts->files = {w.program.path("list.csv")};
        QVERIFY(w.program.frame->exportChannels());
        QFile exported(w.program.path("list.csv"));
        QVERIFY(exported.open(QIODevice::ReadOnly));
        QCOMPARE(exported.readAll().count('\n'), 2);
        exported.close();
        w.cells().setCellText("", 0, 0, ChannelColumn::Receive, false);
        w.program.prompts->files = {w.program.path("list.csv")};
        QVERIFY(w.program.frame->importChannels());
        QCOMPARE(w.cell(0, 1), QString("150.00000"));
        QVERIFY(w.program.prompts->asked.last().startsWith("1 row applied (1 new channel"));

        // A file that is no channel list is named in the message and changes nothing.
        const QString folder = w.program.path("folder.csv");
        QVERIFY(QDir().mkpath(folder));
        QFile semicolons(w.program.path("semi.csv"));
        QVERIFY(semicolons.open(QIODevice::WriteOnly));
        semicolons.write("Group;Channel;RX Freq.\n1;1;160.0\n");
        semicolons.close();
        w.program.prompts->files = {folder, semicolons.fileName()};
        QVERIFY(!w.program.frame->importChannels());
        QCOMPARE(w.program.prompts->asked.last(), folder + " is a folder, not a CSV file");
        QVERIFY(!w.program.frame->importChannels());
        QVERIFY(w.program.prompts->asked.last().startsWith(semicolons.fileName() +
                                                           ": the first line uses semicolons"));
        QCOMPARE(w.cell(0, 1), QString("150.00000"));
    }
};

QTEST_MAIN(ChannelGridTest)
#include "channel_grid_test.moc"
