// Where the keys go, driven as a person types: one key at a time, the event loop running
// between keys, real dialogs and message boxes answered from the keyboard.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <deque>
#include <functional>

#include "core/channels/channel_cells.h"
#include "core/channels/channel_store.h"
#include "core/files/data_file.h"
#include "core/model/frequency.h"
#include "core/model/model_tables.h"
#include "core/model/records.h"
#include "gui/channels/ch_info_view.h"
#include "gui/features/feature_view.h"
#include "gui/grid/flex_grid.h"
#include "gui/services/help_window.h"
#include "gui/services/mnemonics.h"
#include "gui/services/qt_paths.h"
#include "gui/shell/splash_window.h"
#include "gui/shell/transfer_dialog.h"
#include "sim/sim_server.h"
#include "sim/sim_setup.h"
#include "tests/gui/gui_support.h"

using namespace zid;
using namespace zid::gui;

namespace {

// The widget a key typed now reaches: the focus widget of the window the user sees in front.
QWidget* keyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;  // an open menu
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->focusWidget() ? modal->focusWidget() : modal;
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    return QApplication::activeWindow();
}

// A script of keys: each waits until what it is meant for is on screen, then goes to the
// focus widget as one press and release. A key may open a modal dialog; the script goes on
// from inside its event loop, as the person at the keyboard does.
class KeyScript {
  public:
    struct Step {
        std::function<bool()> ready;
        int key = 0;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        std::function<void()> act;  // instead of a key: a choice made with the mouse
    };
    void add(std::function<bool()> ready, int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        steps_.push_back({std::move(ready), key, m, {}});
    }
    void act(std::function<bool()> ready, std::function<void()> what) {
        steps_.push_back({std::move(ready), 0, Qt::NoModifier, std::move(what)});
    }
    void start() {
        QTimer::singleShot(20, [this] { poll(); });
    }
    bool done() const { return steps_.empty() && finished_; }
    QString stuck() const { return stuck_; }

  private:
    void poll() {
        if (steps_.empty()) {
            finished_ = !QApplication::activeModalWidget();
            if (!finished_) QTimer::singleShot(20, [this] { poll(); });
            return;
        }
        if (!steps_.front().ready()) {
            if (++waited_ > 400) {
                QWidget* modal = QApplication::activeModalWidget();
                stuck_ = QString("step %1 never became ready; in front: %2")
                             .arg(taken_)
                             .arg(modal ? modal->objectName() + " " + modal->windowTitle()
                                        : QString("nothing"));
                unwind();
                return;
            }
            QTimer::singleShot(20, [this] { poll(); });
            return;
        }
        const Step step = steps_.front();
        steps_.pop_front();
        ++taken_;
        waited_ = 0;
        QTimer::singleShot(20, [this] { poll(); });  // before the key: it may not return soon
        if (step.act) {
            step.act();
            return;
        }
        QWidget* target = keyTarget();
        if (!target) {
            stuck_ = QString("no window for step %1").arg(taken_);
            return;
        }
        QTest::keyClick(target, static_cast<Qt::Key>(step.key), step.modifiers);
    }

    // Closes what is left open, so that a failing case ends instead of waiting for keys.
    void unwind() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            QTimer::singleShot(20, [this] { unwind(); });
        }
    }

    std::deque<Step> steps_;
    int waited_ = 0, taken_ = 0;
    bool finished_ = false;
    QString stuck_;
};

template <typename T>
std::function<bool()> shown() {
    return [] {
        QWidget* modal = QApplication::activeModalWidget();
        return modal && qobject_cast<T*>(modal) && modal->isVisible();
    };
}

std::function<bool()> named(const char* name) {
    return [name] {
        QWidget* modal = QApplication::activeModalWidget();
        return modal && modal->objectName() == name;
    };
}

std::function<bool()> menuOpen(const char* name) {
    return [name] {
        QWidget* popup = QApplication::activePopupWidget();
        return popup && popup->objectName() == name;
    };
}

std::function<bool()> idle() {
    return [] { return !QApplication::activeModalWidget(); };
}

// The box whose text starts with a language text.
std::function<bool()> box(test::Program& p, int text) {
    return [&p, text] {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return b && b->text().startsWith(p.context.text(text).left(20));
    };
}

// The question before the standard capacity deletes channels.
std::function<bool()> largerCapacityBox() {
    return [] {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return b && b->isVisible() && b->text().contains("larger channel capacity");
    };
}

struct Desk {
    test::Program p;
    std::unique_ptr<sim::SimServer> server;
    Desk() {
        p.context.prompts = std::make_unique<QtPrompts>();
        p.context.link.setDevicePath("sim");
        p.context.link.setWaitFunction([](std::uint32_t) {});
        p.frame->show();
        QApplication::setActiveWindow(p.frame.get());
        QApplication::processEvents();
        channels()->grid()->setFocus();
        QApplication::processEvents();
    }
    CChInfoView* channels() {
        QMdiSubWindow* sub = p.frame->openEditor(cmd::kChannelInformation);
        return sub ? qobject_cast<CChInfoView*>(sub->widget()) : nullptr;
    }
    QMdiSubWindow* window(int command) { return p.frame->editorWindow(command); }
    void radioOfAnotherModel() {
        server = std::make_unique<sim::SimServer>(sim::radioFromRecord(
            zid::ModelRecordBytes{'Q', '0', '1', '3', '0', 6, 0xF0, 0x00, 0xFF, 0xF0}, {}));
        QVERIFY(server->start());
        p.context.link.setDevicePath(server->path());
    }
    QString largeFile() {
        const QString path = p.path("large.dat");
        RadioImage file(StartupFlags{true, false});
        file.working() = test::largeCapacityConfiguration();
        [&] { QCOMPARE(int(saveDataFile(file, toPath(path)).result), int(SaveResult::Written)); }();
        return path;
    }
    void radioWithLargerCapacity() {
        const ImageCopy large = test::largeCapacityConfiguration();
        auto radio =
            std::make_unique<sim::SimRadio>(currentModelRecordOf(large), sim::SimOptions{});
        radio->load(large);
        server = std::make_unique<sim::SimServer>(std::move(radio));
        QVERIFY(server->start());
        p.context.link.setDevicePath(server->path());
    }
    void trigger(const char* action) {
        QAction* a = p.frame->findChild<QAction*>(action);
        QVERIFY2(a, action);
        a->trigger();
    }
};

// Where the keys must be once everything is closed.
enum class Keys { ChannelGrid, Emergency, Tree };

struct Case {
    const char* name;
    std::function<void(Desk&)> setUp;
    std::function<void(Desk&, KeyScript&)> keys;
    Keys after = Keys::ChannelGrid;
};

const Case kCases[] = {
    {"write, completed", nullptr,
     [](Desk& d, KeyScript& k) {
         k.add(idle(), Qt::Key_W, Qt::ControlModifier);
         k.add(named("CWriteDlg"), Qt::Key_Return);
         k.add(box(d.p, 171), Qt::Key_Return);
     }},
    {"write, out of band question and the write",
     [](Desk& d) {
         RadioImage& image = d.p.context.image;
         ChannelCells(image, d.p.context.texts)
             .setCellText("150.000", 0, 0, ChannelColumn::Receive, false);
         // A receive frequency no longer in the band, as a file of another set-up brings.
         FrequencyField field{};
         QVERIFY(encodeFrequency("100.000", 1, false, field, '.') >= 0);
         const ChannelRecord record(image, ChannelStore::reader(image).findChannel(0, 0));
         std::copy(field.begin(), field.end(), record.receive().begin());
     },
     [](Desk& d, KeyScript& k) {
         k.add(idle(), Qt::Key_W, Qt::ControlModifier);
         k.add(shown<QMessageBox>(), Qt::Key_Backtab);  // from Cancel, the default, to OK
         k.add(shown<QMessageBox>(), Qt::Key_Return);
         k.add(named("CWriteDlg"), Qt::Key_Return);
         k.add(box(d.p, 171), Qt::Key_Return);
     }},
    {"write refused before it starts", [](Desk& d) { d.p.context.image.mainByte(0x00) = 1; },
     [](Desk& d, KeyScript& k) {
         k.add(idle(), Qt::Key_W, Qt::ControlModifier);
         k.add(box(d.p, 173), Qt::Key_Return);
     }},
    {"write to another model, cancelled", [](Desk& d) { d.radioOfAnotherModel(); },
     [](Desk& d, KeyScript& k) {
         k.add(idle(), Qt::Key_W, Qt::ControlModifier);
         k.add(named("CWriteDlg"), Qt::Key_Return);
         k.add(box(d.p, 213), Qt::Key_Return);  // Cancel is the default
     }},
    {"write dialog cancelled", nullptr,
     [](Desk&, KeyScript& k) {
         k.add(idle(), Qt::Key_W, Qt::ControlModifier);
         k.add(named("CWriteDlg"), Qt::Key_Escape);
     }},
    {"read", nullptr,
     [](Desk& d, KeyScript& k) {
         k.add(idle(), Qt::Key_R, Qt::ControlModifier);
         k.add(named("CReadDlg"), Qt::Key_Return);
         k.add(box(d.p, 164), Qt::Key_Return);
     }},
    {"a file made with the larger capacity, taken with the standard one", nullptr,
     [](Desk& d, KeyScript& k) {
         k.act(idle(), [&d] { d.p.frame->openPath(d.largeFile()); });
         k.add(largerCapacityBox(), Qt::Key_Backtab);  // Cancel is the default: to OK
         k.add(largerCapacityBox(), Qt::Key_Return);
     }},
    {"a file made with the larger capacity, cancelled", nullptr,
     [](Desk& d, KeyScript& k) {
         k.act(idle(), [&d] { d.p.frame->openPath(d.largeFile()); });
         k.add(largerCapacityBox(), Qt::Key_Return);
     }},
    {"read of a radio with the larger capacity, cancelled",
     [](Desk& d) { d.radioWithLargerCapacity(); },
     [](Desk& d, KeyScript& k) {
         k.add(idle(), Qt::Key_R, Qt::ControlModifier);
         k.add(named("CReadDlg"), Qt::Key_Return);
         k.add(box(d.p, 164), Qt::Key_Return);
         k.add(largerCapacityBox(), Qt::Key_Return);
     }},
    {"model information without a change", nullptr,
     [](Desk& d, KeyScript& k) {
         k.act(idle(), [&d] { d.p.frame->runCommand(cmd::kModelInformation); });
         k.add(named("CModelInfoDlg"), Qt::Key_Return);
     }},
    {"model information, another model", nullptr,
     [](Desk& d, KeyScript& k) {
         k.act(idle(), [&d] { d.p.frame->runCommand(cmd::kModelInformation); });
         k.act(named("CModelInfoDlg"), [] {
             auto* list = QApplication::activeModalWidget()->findChild<QComboBox*>("1016");
             list->setFocus();
         });
         k.add(named("CModelInfoDlg"), Qt::Key_Down);
         k.add(named("CModelInfoDlg"), Qt::Key_Return);
         k.add(box(d.p, 219), Qt::Key_Backtab);  // Cancel is the default: to OK
         k.add(box(d.p, 219), Qt::Key_Return);
     }},
    {"communication port", nullptr,
     [](Desk& d, KeyScript& k) {
         k.act(idle(), [&d] { d.p.frame->runCommand(cmd::kComPort); });
         k.add(named("CComPortDlg"), Qt::Key_Escape);
     }},
    {"memory map", nullptr,
     [](Desk&, KeyScript& k) {
         k.add(idle(), Qt::Key_M, Qt::ControlModifier);
         k.add(named("CDeckHeadDlg"), Qt::Key_Return);
         k.add(named("CMemoryMapDlg"), Qt::Key_Escape);
     }},
    {"print out list", nullptr,
     [](Desk&, KeyScript& k) {
         k.add(idle(), Qt::Key_P, Qt::ControlModifier);
         k.add(named("166"), Qt::Key_Escape);
     }},
    {"test mode", nullptr,
     [](Desk&, KeyScript& k) {
         k.add(idle(), Qt::Key_T, Qt::ControlModifier);
         k.add(named("CTestModeDlg"), Qt::Key_Escape);
     }},
    {"fleet write", nullptr,
     [](Desk& d, KeyScript& k) {
         k.act(idle(), [&d] { d.trigger("fleetWrite"); });
         k.add(named("FleetDialog"), Qt::Key_Escape);
     }},
    {"compare with", nullptr,
     [](Desk& d, KeyScript& k) {
         k.act(idle(), [&d] { d.trigger("compareWith"); });
         k.add(shown<QDialog>(), Qt::Key_Escape);
     }},
    {"import channels", nullptr,
     [](Desk& d, KeyScript& k) {
         k.act(idle(), [&d] { d.trigger("importChannels"); });
         k.add(shown<QDialog>(), Qt::Key_Escape);
     }},
    {"language", nullptr,
     [](Desk& d, KeyScript& k) {
         k.act(idle(), [&d] { d.trigger("language"); });
         k.add(shown<QDialog>(), Qt::Key_Return);
     }},
    {"about", nullptr,
     [](Desk& d, KeyScript& k) {
         k.act(idle(), [&d] { d.p.frame->runCommand(cmd::kAbout); });
         k.add(shown<QDialog>(), Qt::Key_Return);
     }},
    {"an editor's message as it opens from the menu", nullptr,
     [](Desk& d, KeyScript& k) {
         k.act(idle(), [&d] { d.p.frame->runCommand(cmd::kEmergency); });
         k.add(box(d.p, 224), Qt::Key_Return);
     },
     Keys::Emergency},
    {"an editor's message as it opens from the tree",
     [](Desk& d) {
         d.p.frame->runCommand(cmd::kTreeView);
         QApplication::processEvents();
         QApplication::setActiveWindow(d.p.frame->treeNavigator());
         QApplication::processEvents();
     },
     [](Desk& d, KeyScript& k) {
         // Down the tree to Emergency Information, then Return.
         k.act(idle(), [&d] {
             auto* tree = d.p.frame->treeNavigator()->findChild<QTreeWidget*>("1013");
             tree->setFocus();
             tree->setCurrentItem(tree->topLevelItem(0));
         });
         auto* tree = d.p.frame->treeNavigator()->findChild<QTreeWidget*>("1013");
         const QString emergency = d.p.context.text(252);
         QTreeWidgetItem* root = tree->topLevelItem(0);
         for (int i = 0; i < root->childCount() && root->child(i)->text(0) != emergency; ++i)
             k.add(idle(), Qt::Key_Down);
         k.add(idle(), Qt::Key_Down);
         k.add(idle(), Qt::Key_Return);
         k.add(box(d.p, 224), Qt::Key_Return);
     },
     Keys::Tree},
};

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    // Every dialog, message box and progress dialog closed from the keyboard gives the keys
    // back to the window that had them: the main window is active and its focus widget is
    // where the person left it (or in the window the message was about).
    void keysComeBackAfterEveryDialog() {
        QStringList wrong;
        for (const Case& c : kCases) {
            Desk d;
            if (c.setUp) c.setUp(d);
            QApplication::processEvents();
            KeyScript script;
            c.keys(d, script);
            script.start();
            QTRY_VERIFY2_WITH_TIMEOUT(script.done() || !script.stuck().isEmpty(), c.name, 20000);
            QVERIFY2(script.stuck().isEmpty(), qPrintable(QString(c.name) + ": " + script.stuck()));
            QWidget* expectedWindow = d.p.frame.get();
            QWidget* within = nullptr;
            switch (c.after) {
                case Keys::ChannelGrid:
                    within = d.window(cmd::kChannelInformation);
                    break;
                case Keys::Emergency:
                    within = d.window(cmd::kEmergency);
                    break;
                case Keys::Tree:
                    expectedWindow = d.p.frame->treeNavigator();
                    within = expectedWindow;
                    break;
            }
            QVERIFY2(within, c.name);
            // In the channel window the keys go to the grid, where typing enters channels.
            QWidget* exactly = nullptr;
            if (c.after == Keys::ChannelGrid)
                exactly = qobject_cast<CChInfoView*>(static_cast<QMdiSubWindow*>(within)->widget())
                              ->grid();
            const bool sound = QTest::qWaitFor(
                [&] {
                    QWidget* focus = QApplication::focusWidget();
                    return QApplication::activeWindow() == expectedWindow &&
                           within->isAncestorOf(focus) && (!exactly || focus == exactly);
                },
                2000);
            if (!sound) {
                QWidget* active = QApplication::activeWindow();
                QWidget* focus = QApplication::focusWidget();
                wrong << QString("%1: active %2, focus on %3")
                             .arg(c.name, active ? active->objectName() : "none",
                                  focus ? focus->objectName() : "nothing");
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
    }

    // Setup > Language from the keyboard: the menu, the list, OK keeps the choice for the
    // next start (the texts stay as they are until then); Escape keeps the one before.
    void aLanguageIsChosenFromTheKeyboard() {
        QTemporaryDir dir;
        const QString english = dir.filePath("vrt58m.lng");
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/vrt58m.lng", english));
        QVERIFY(QDir(dir.path()).mkdir("languages"));
        QFile xx(dir.filePath("languages/xx.lng"));
        QVERIFY(xx.open(QIODevice::WriteOnly));
        QFile source(english);
        QVERIFY(source.open(QIODevice::ReadOnly));
        xx.write(source.readAll().replace(QByteArray("1000\0English", 12),
                                          QByteArray("1000\0Xxisch", 11)));
        xx.close();

        Desk d;
        d.p.context.languageFile = english.toStdString();
        auto* setup = d.p.frame->menuBar()->findChild<QMenu*>("menuSetup");
        QVERIFY(setup);
        const auto letter = [](const QString& text) {
            return int(mnemonicOf(text).toUpper().unicode());
        };
        auto choose = [&](int lastKey) {
            KeyScript k;
            k.add(idle(), letter(setup->title()), Qt::AltModifier);
            k.add(menuOpen("menuSetup"), letter(d.p.context.text(1001)));
            k.act(named("CLanguageDlg"), [] {
                auto* list =
                    QApplication::activeModalWidget()->findChild<QListWidget*>("languageList");
                QCOMPARE(QApplication::focusWidget(), list);
                QCOMPARE(list->count(), 2);
                QCOMPARE(list->item(0)->text(), QString("English"));
                QCOMPARE(list->item(1)->text(), QString("Xxisch"));
            });
            k.add(named("CLanguageDlg"), Qt::Key_Down);
            k.add(named("CLanguageDlg"), lastKey);
            k.start();
            QTRY_VERIFY_WITH_TIMEOUT(k.done() || !k.stuck().isEmpty(), 10000);
            QVERIFY2(k.stuck().isEmpty(), qPrintable(k.stuck()));
            QTRY_COMPARE(QApplication::focusWidget(), d.channels()->grid());
            QCOMPARE(QApplication::activeWindow(), d.p.frame.get());
        };
        choose(Qt::Key_Escape);
        QVERIFY(!d.p.context.store->readString(kSettingsSection, "Language"));
        choose(Qt::Key_Return);
        QCOMPARE(d.p.context.store->readString(kSettingsSection, "Language"), std::string("xx"));
        QCOMPARE(d.p.context.languageCode, std::string("en"));
        QCOMPARE(d.p.context.text(12), QString("&Cancel"));
    }

    // Model Information: Enter on "All settings will be initialized" keeps everything, and
    // the dialog stays open with the choice made.
    void reinitialiseQuestionDefaultsToCancel() {
        Desk d;
        const std::string model = *modelName(d.p.context.image);
        KeyScript k;
        k.act(idle(), [&d] { d.p.frame->runCommand(cmd::kModelInformation); });
        k.act(named("CModelInfoDlg"),
              [] { QApplication::activeModalWidget()->findChild<QComboBox*>("1016")->setFocus(); });
        k.add(named("CModelInfoDlg"), Qt::Key_Down);
        k.add(named("CModelInfoDlg"), Qt::Key_Return);
        k.add(box(d.p, 219), Qt::Key_Return);
        k.add(named("CModelInfoDlg"), Qt::Key_Escape);
        k.start();
        QTRY_VERIFY_WITH_TIMEOUT(k.done() || !k.stuck().isEmpty(), 10000);
        QVERIFY2(k.stuck().isEmpty(), qPrintable(k.stuck()));
        QCOMPARE(*modelName(d.p.context.image), model);
    }

    // A model change that re-initialises the configuration offers unsaved edits for saving
    // first; Cancel there changes nothing, No goes on, and the change is one undo step that
    // gives back the edits (unsaved again) and the model.
    void reinitialisingOffersUnsavedEditsFirst() {
        test::Program p;
        p.frame->show();
        QApplication::setActiveWindow(p.frame.get());
        ChannelCells(p.context.image, p.context.texts)
            .setCellText("150.000", 0, 0, ChannelColumn::Receive, false);
        p.frame->updateModifiedMarker();
        QVERIFY(p.frame->isWindowModified());
        const std::string model = *modelName(p.context.image);
        const auto edited = p.context.image.working().main;
        auto changeModel = [&p] {
            QTimer::singleShot(50, [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* dialog = qobject_cast<QDialog*>(w);
                        dialog && dialog->isVisible() && dialog->objectName() == "CModelInfoDlg") {
                        auto* list = dialog->findChild<QComboBox*>("1016");
                        list->setCurrentIndex((list->currentIndex() + 1) % list->count());
                        emit list->activated(list->currentIndex());
                        dialog->accept();
                    }
            });
            p.frame->runCommand(cmd::kModelInformation);
            QApplication::processEvents();
        };
        const QString saveQuestion = p.context.text(216);
        p.prompts->answers = {Answer::Ok, Answer::Cancel};
        changeModel();
        QCOMPARE(p.prompts->asked.size(), 2);
        QVERIFY(p.prompts->asked.back().startsWith(saveQuestion));
        QCOMPARE(*modelName(p.context.image), model);
        QVERIFY(p.context.image.working().main == edited);
        QVERIFY(p.frame->isWindowModified());

        p.prompts->answers = {Answer::Ok, Answer::No};
        changeModel();
        QCOMPARE(p.prompts->asked.size(), 4);
        QVERIFY(p.prompts->asked.back().startsWith(saveQuestion));
        QVERIFY(*modelName(p.context.image) != model);
        QVERIFY(!p.frame->isWindowModified());  // nothing of the new set-up to save
        p.frame->undoHistory().undo();
        QApplication::processEvents();
        QCOMPARE(*modelName(p.context.image), model);
        QVERIFY(p.context.image.working().main == edited);
        QVERIFY(p.frame->isWindowModified());
    }

    // Home in the channel grid goes to RX Freq., not to the row number; a character typed on
    // the row number starts the entry in RX Freq.; a click on a row number selects the row.
    void homeAndTypingOnTheRowNumber() {
        Desk d;
        CMSFlexGrid* grid = d.channels()->grid();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(2, 3));
        QApplication::processEvents();
        const int rx = 1;  // RX Freq., after the row number
        QTest::keyClick(grid, Qt::Key_Home);
        QApplication::processEvents();
        QCOMPARE(grid->currentIndex().column(), rx);
        QCOMPARE(grid->currentIndex().row(), 2);
        grid->setCurrentIndex(grid->model()->index(2, 0));
        QApplication::processEvents();
        for (char c : QByteArray("151.5")) {
            QTest::keyClick(QApplication::focusWidget(), c);
            QApplication::processEvents();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(grid->model()->index(2, rx).data().toString(), QString("151.50000"));

        const QRect number = grid->visualRect(grid->model()->index(4, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, number.center());
        QApplication::processEvents();
        QVERIFY(grid->selectionModel()->isRowSelected(4, QModelIndex()));
        QCOMPARE(grid->selectedRows(), std::make_pair(4, 4));
    }

    // Ctrl+F4 closes the window that has the keys; Ctrl+F6 and Ctrl+Shift+F6 go round the
    // windows, also from a tabbed form; the child's system menu names those keys.
    void windowKeys() {
        Desk d;
        d.p.frame->runCommand(cmd::kOptionalFeatures);
        d.p.frame->runCommand(cmd::kDtmf);
        QApplication::processEvents();
        QMdiSubWindow* dtmf = d.window(cmd::kDtmf);
        QTRY_VERIFY(dtmf->isAncestorOf(QApplication::focusWidget()));
        QMdiArea* area = d.p.frame->mdiArea();
        QStringList seen;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier);
            QApplication::processEvents();
            QVERIFY(area->activeSubWindow());
            QVERIFY(area->activeSubWindow()->isAncestorOf(QApplication::focusWidget()));
            seen << area->activeSubWindow()->objectName();
        }
        seen.removeDuplicates();
        QCOMPARE(seen.size(), 3);
        QVERIFY(area->activeSubWindow() == dtmf);  // round again to where it began
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
        QVERIFY(area->activeSubWindow() != dtmf);
        QMdiSubWindow* back = area->activeSubWindow();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(area->activeSubWindow(), dtmf);
        Q_UNUSED(back);

        QStringList keys;
        for (QAction* a : dtmf->systemMenu()->actions())
            if (!a->shortcut().isEmpty()) keys << a->shortcut().toString();
        QVERIFY2(
            keys.contains("Ctrl+F4") && keys.contains("Ctrl+F6") && keys.contains("Ctrl+Shift+F6"),
            qPrintable(keys.join(", ")));

        // A desktop whose close key is Ctrl+W alone (GNOME): Ctrl+F4 still closes.
        for (QAction* a : dtmf->systemMenu()->actions())
            if (a->shortcuts().contains(QKeySequence("Ctrl+F4")))
                a->setShortcuts({QKeySequence("Ctrl+W")});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier);
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
        QCOMPARE(area->activeSubWindow(), dtmf);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        QApplication::processEvents();
        QTRY_VERIFY(!d.window(cmd::kDtmf));
        QVERIFY(d.window(cmd::kOptionalFeatures));
        QVERIFY(d.window(cmd::kChannelInformation));
        QVERIFY(area->activeSubWindow());
    }

    // With the tree open at the top left, a window that opens there comes out from under it:
    // its title bar, and the system menu in it, stay in reach.
    void windowsOpenClearOfTheTree() {
        test::Program p;
        p.frame->show();
        QApplication::setActiveWindow(p.frame.get());
        QVERIFY(QTest::qWaitForWindowExposed(p.frame.get()));
        p.frame->runCommand(cmd::kTreeView);
        QApplication::processEvents();
        const QRect tree = p.frame->treeNavigator()->frameGeometry();
        for (int command : {cmd::kChannelInformation, cmd::kOptionalFeatures, cmd::kDtmf}) {
            QMdiSubWindow* sub = p.frame->openEditor(command);
            QApplication::processEvents();
            const QRect title(sub->mapToGlobal(QPoint(0, 0)), QSize(sub->width(), 20));
            QVERIFY2(!title.intersects(tree), qPrintable(sub->windowTitle()));
        }
    }

    // A window that closes while the user works elsewhere (the help window left open) does not
    // take the keys back to where they were when it opened.
    void aWindowClosingInTheBackgroundLeavesTheKeys() {
        Desk d;
        QMdiSubWindow* features = d.p.frame->openEditor(cmd::kOptionalFeatures);
        QTRY_VERIFY(features->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QApplication::processEvents();
        HelpWindow* help = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<HelpWindow*>(w); h && h->isVisible()) help = h;
        QVERIFY(help);
        // Back to the channels, as a click on the main window does.
        QApplication::setActiveWindow(d.p.frame.get());
        CMSFlexGrid* grid = d.channels()->grid();
        QTRY_COMPARE(QApplication::focusWidget(), grid);
        help->close();
        QTest::qWait(50);
        QCOMPARE(QApplication::focusWidget(), grid);
    }

    // A dialog closed by a quick key before the window system has made it active: the
    // activation that still arrives for it does not leave the program without the keys.
    void aDialogClosedBeforeItsActivationArrives() {
        for (const bool overADialog : {false, true}) {
            Desk d;
            QWidget* window = d.p.frame.get();
            QWidget* keys = d.channels()->grid();
            QTRY_COMPARE(QApplication::focusWidget(), keys);
            // Also from a window of its own, where the keys go back to that window.
            QDialog outer(d.p.frame.get());
            auto* edit = new QLineEdit(&outer);
            if (overADialog) {
                outer.show();
                QTRY_COMPARE(QApplication::activeWindow(), &outer);
                edit->setFocus();
                QTRY_COMPARE(QApplication::focusWidget(), edit);
                window = &outer;
                keys = edit;
            }
            QDialog dialog(window);
            dialog.setObjectName("quick");
            dialog.show();  // its activation is on the way
            dialog.hide();  // and the dialog is gone before it comes
            QApplication::processEvents();
            QTest::qWait(50);
            QTRY_COMPARE(QApplication::activeWindow(), window);
            QTRY_COMPARE(QApplication::focusWidget(), keys);
            QTest::qWait(50);  // and they stay there
            QCOMPARE(QApplication::activeWindow(), window);
            QCOMPARE(QApplication::focusWidget(), keys);
        }
    }

    // F1 on any control of any editor opens the page of that field or of its window, never
    // the contents.
    void f1OpensTheFieldsOrTheWindowsPage() {
        test::Program p;  // messages as the windows open are answered at once
        p.frame->show();
        QApplication::setActiveWindow(p.frame.get());
        for (const gui::EditorKind& kind : p.registry.kinds()) {
            if (kind.command == 0 || !kind.factory) continue;
            QMdiSubWindow* sub = p.frame->openEditor(kind.command);
            if (!sub) continue;  // a second band only
            QApplication::processEvents();
            auto* form = qobject_cast<CFeatureView*>(sub->widget());
            int pressed = 0;
            const QList<QWidget*> controls = sub->widget()->findChildren<QWidget*>();
            for (QWidget* control : controls) {
                if (!(control->focusPolicy() & Qt::TabFocus) || !control->isEnabled()) continue;
                if (form) {
                    // Each page of a form, each of its controls.
                    for (int t = 0; t < form->tabs()->count(); ++t)
                        if (form->tabs()->widget(t)->isAncestorOf(control))
                            form->tabs()->setCurrentIndex(t);
                }
                if (!control->isVisible()) continue;
                control->setFocus();
                QApplication::processEvents();
                if (QApplication::focusWidget() != control) continue;
                QTest::keyClick(control, Qt::Key_F1);
                QApplication::processEvents();
                HelpWindow* help = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* h = qobject_cast<HelpWindow*>(w); h && h->isVisible()) help = h;
                const QString where = sub->windowTitle() + " / " + control->objectName() + " " +
                                      control->metaObject()->className();
                QVERIFY2(help, qPrintable(where));
                QVERIFY2(help->currentPage() != "index.html", qPrintable(where));
                QVERIFY2(QFileInfo::exists(HelpWindow::helpFolder() + "/" + help->currentPage()),
                         qPrintable(where));
                if (form && !qobject_cast<CMSFlexGrid*>(control)) {
                    const QString page =
                        HelpWindow::pageOf(form->helpContextOf(control), form->helpContextOf(form));
                    QCOMPARE(help->currentPage(), page);
                }
                help->close();
                QApplication::processEvents();
                ++pressed;
            }
            QVERIFY2(pressed > 0, qPrintable(sub->windowTitle()));  // the walk reached its controls
            sub->close();
            QApplication::processEvents();
        }
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
