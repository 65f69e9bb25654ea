/*
 * Tests the main window and the start-up code around it. Covered here are command-line switches,
 * menus and title, editor windows, the New/Open/Save questions, stored settings, the start-up
 * language, reading and writing a simulated radio under injected faults, backups, the port dialog,
 * toolbar icons, shortcuts and the editor list. Most tests build a test::Program and queue answers
 * and file names in its scripted prompts before the call. They then compare the questions recorded
 * in p.prompts->asked. Modal dialogs block in exec, so a QTimer::singleShot armed beforehand finds
 * the visible top-level dialog and drives it from inside that dialog's own event loop.
 */
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QTemporaryDir>
#include <QTranslator>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include "core/channels/channel_store.h"
#include "core/features/configuration.h"
#include "core/files/backups.h"
#include "core/files/data_file.h"
#include "core/print/print_selection.h"
#include "core/text/message_ids.h"
#include "gui/print/print_out_list_dialog.h"
#include "gui/services/mnemonics.h"
#include "gui/services/qt_paths.h"
#include "gui/services/qt_settings_store.h"
#include "gui/shell/app_icons.h"
#include "gui/shell/com_port_dialog.h"
#include "gui/shell/records_dialogs.h"
#include "gui/shell/screenshots.h"
#include "gui/shell/startup.h"
#include "gui/shell/transfer_dialog.h"
#include "gui/shell/tree_navigator.h"
#include "sim/sim_server.h"
#include "sim/sim_setup.h"
#include "tests/gui/gui_support.h"

using namespace zid;
using namespace zid::gui;

// One private slot per behaviour. Each slot builds its own Program, and therefore its own context,
// image and temporary folder, so no slot depends on the state another one left.
class MainFrameTest : public QObject {
    Q_OBJECT

  private:
    // Gives the menu bar's top-level titles in order, with their & marks as the language file
    // gives them, so the comparison also checks the Alt letters.
    static QStringList menuTitles(CMainFrame& frame) {
        QStringList titles;
        for (QAction* a : frame.menuBar()->actions()) titles << a->text();
        return titles;
    }
    // Membership is decided by the pointer of the frame's QAction for the command. A different
    // action with the same text in the Edit menu would not count.
    static bool editMenuHas(CMainFrame& frame, int command) {
        auto* edit = frame.findChild<QMenu*>("menuEdit");
        return edit->actions().contains(frame.action(command));
    }
    // Clicks the start button of the next modal transfer dialog once it is up.
    static void startNextTransfer() {
        // Must be armed before the blocking call that opens the dialog. The 50 ms delay lets that
        // call reach its event loop first. It fires once: it clicks Start on the first visible
        // TransferDialog and returns. If no transfer dialog is up at that moment, nothing is
        // clicked and nothing retries.
        QTimer::singleShot(50, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TransferDialog*>(w); d && d->isVisible()) {
                    d->startButton()->click();
                    return;
                }
        });
    }

  private slots:
    // Only exact lower-case words are switches: "kwkw" sets largeCapacity and "vlon" sets
    // fineVhfStep. "KWKW" in capitals is not a switch, so it stays in the file list after
    // "radio.dat".
    void commandLineSwitchesAreNotFiles() {
        const StartupOptions o = parseCommandLine({"zid", "kwkw", "radio.dat", "vlon", "KWKW"});
        QVERIFY(o.flags.largeCapacity);
        QVERIFY(o.flags.fineVhfStep);
        QCOMPARE(o.files, (QStringList{"radio.dat", "KWKW"}));  // exact words only
        // The large-capacity flag alone is enough for the image's limits to reach 255 channels.
        test::Program big(o.flags);
        QCOMPARE(big.context.image.limits().maxChannels, 255);
    }

    // The suffix is the extension of the filter's pattern. A bare "*" pattern has no extension, so
    // no suffix is added.
    void saveDialogsAddTheirFiltersExtension() {
        QCOMPARE(defaultSuffix("Data files (*.dat)"), QString("dat"));
        QCOMPARE(defaultSuffix("PDF files (*.pdf)"), QString("pdf"));
        QCOMPARE(defaultSuffix("Channel list (*.csv)"), QString("csv"));
        QCOMPARE(defaultSuffix("Everything (*)"), QString());
    }

    // Built with no settings, so the default language, model and port apply.
    void menusComeFromTheLanguageFile() {
        test::Program p;
        // Each with a letter for Alt; Help leaves H to the Help buttons of the windows.
        QCOMPARE(menuTitles(*p.frame),
                 (QStringList{"&File", "&Model", "&Edit", "&Channel Function", "&Program", "&Setup",
                              "&View", "&Window", "He&lp"}));
        // Actions are looked up by their numeric command id. Both the text and the shortcut come
        // from the loaded texts.
        QCOMPARE(p.frame->action(200)->text(), QString("&New"));
        QCOMPARE(p.frame->action(200)->shortcut(), QKeySequence("Ctrl+N"));
        QCOMPARE(p.frame->action(40060)->shortcut(), QKeySequence("Ctrl+R"));
        QCOMPARE(p.frame->action(32774)->text(), QString("&Optional Features"));
        // Within each menu no two entries share a letter.
        for (QMenu* menu : p.frame->menuBar()->findChildren<QMenu*>()) {
            QSet<QChar> letters;
            for (QAction* a : menu->actions()) {
                if (a->isSeparator() || a->text().isEmpty()) continue;
                // mnemonicOf gives a null QChar when the text has no & letter. Every entry that is
                // not a separator and has text must have one.
                const QChar letter = mnemonicOf(a->text());
                QVERIFY2(!letter.isNull(), qPrintable(a->text()));
                QVERIFY2(!letters.contains(letter), qPrintable(menu->title() + ": " + a->text()));
                letters.insert(letter);
            }
        }
        // With no stored port, the status pane shows port 1, whose device is /dev/ttyS0.
        QCOMPARE(p.frame->findChild<QLabel*>("portPane")->text(), QString("/dev/ttyS0"));
    }

    // The default model has one VHF band, and the repeater list's command is not allowed with it.
    void titleAndMenusFollowTheBands() {
        test::Program p;
        // A repeater list window, so that its band rule shows.
        p.registry.setFactory(32786, [](AppContext&) { return new QLabel("repeater"); });
        // renewState recomputes the title and the enablement of the commands. Neither follows a
        // change by itself.
        p.frame->renewState();
        QCOMPARE(p.frame->windowTitle(),
                 QString("VRT-58M[*]  [ LX-120 VHF : 143-179 MHz (R) ] [ File : vrt58m.dat ]"));
        QVERIFY(!editMenuHas(*p.frame, 32786));
        QVERIFY(!p.frame->action(32786)->isEnabled());
        // This record adds a second, UHF band. The title gains a bracket for it, and the repeater
        // list becomes available.
        setModelRecord(p.context.image,
                       zid::ModelRecordBytes{'Q', '0', '1', '2', '0', 4, 0xF0, 0x40, 6, 0xF0});
        p.frame->renewState();
        QCOMPARE(
            p.frame->windowTitle(),
            QString("VRT-58M[*]  [ LX-120 VHF : 143-179 MHz (R) ] [ LX-130 UHF : 445-495 MHz (R) "
                    "] [ File : vrt58m.dat ]"));
        QVERIFY(editMenuHas(*p.frame, 32786));
        QVERIFY(p.frame->action(32786)->isEnabled());
        // With the second band present, command 40064 is disabled.
        QVERIFY(!p.frame->action(40064)->isEnabled());
    }

    // made counts how often the factory builds a widget. That shows whether a command opened a new
    // window or reused the open one.
    void oneWindowPerEditor() {
        test::Program p;
        int made = 0;
        p.registry.setFactory(32774, [&](AppContext&) {
            ++made;
            return new QLabel("features");
        });
        QMdiSubWindow* first = p.frame->openEditor(32774);
        QVERIFY(first);
        // Triggering the action of an editor that is already open activates that sub-window. The
        // factory is not called again.
        p.frame->action(32774)->trigger();
        QCOMPARE(made, 1);
        QCOMPARE(p.frame->mdiArea()->subWindowList().size(), 1);
        QCOMPARE(p.frame->mdiArea()->activeSubWindow(), first);
        QCOMPARE(first->windowTitle(), QString("Optional Features"));
        // A null factory marks the kind as having no window. openEditor then returns null instead
        // of an empty sub-window.
        p.registry.setFactory(32780, nullptr);  // a kind without a window:
        QVERIFY(!p.frame->openEditor(32780));   // its command opens nothing
        // Command 40012 leaves no sub-window open. The event loop runs once so that any deferred
        // closing is done before the count.
        p.frame->runCommand(40012);
        QApplication::processEvents();
        QCOMPARE(p.frame->mdiArea()->subWindowList().size(), 0);
        // With the earlier window gone, opening the editor again builds a fresh widget, so made
        // reaches 2.
        p.frame->openEditor(32774);
        QCOMPARE(made, 2);
    }

    // Scripted answers are consumed in order, one per question asked. Unmodified work still gets
    // the question of text 219, and Cancel there makes fileNew return false.
    void newAsksAndUnsavedWorkIsNeverLost() {
        test::Program p;
        p.prompts->answers = {Answer::Cancel};
        QVERIFY(!p.frame->fileNew());
        QCOMPARE(p.prompts->asked.last(), p.context.text(219));

        // Flipping one bit of a main-image byte is enough to mark the configuration as modified.
        p.context.image.mainByte(0x100) ^= 1;  // unsaved work
        // Yes to saving, then the Save As dialog is cancelled: New must not go on.
        p.prompts->answers = {Answer::Ok, Answer::Yes};
        QVERIFY(!p.frame->fileNew());
        QCOMPARE(p.prompts->asked.last(), QString("%1 \"vrt58m.dat\" ?").arg(p.context.text(216)));
        QVERIFY(p.context.image.isModified());

        // No: the changes are dropped and a new configuration is made.
        p.prompts->answers = {Answer::Ok, Answer::No};
        QVERIFY(p.frame->fileNew());
        QVERIFY(!p.context.image.isModified());

        // Yes and a successful Save As: saved, then New.
        p.context.image.mainByte(0x100) ^= 1;
        // The queued file name is what the Save As dialog returns, so the save succeeds and New
        // goes on.
        p.prompts->answers = {Answer::Ok, Answer::Yes};
        p.prompts->files = {p.path("kept.dat")};
        QVERIFY(p.frame->fileNew());
        QVERIFY(QFileInfo::exists(p.path("kept.dat")));
    }

    void openSaveAndTheirMessages() {
        test::Program p;
        // The first Save As names the file, and the title then shows it. The filter offered comes
        // from the model name.
        p.prompts->files = {p.path("one.dat")};
        QVERIFY(p.frame->fileSaveAs());
        QVERIFY(p.frame->windowTitle().endsWith("[ File : one.dat ]"));
        QCOMPARE(p.prompts->filters.last(), QString("VRT-58M Data Files (*.dat)"));

        // Save on an existing file asks first; Cancel keeps the file as it is.
        p.context.image.mainByte(0x100) ^= 1;
        const QDateTime before = QFileInfo(p.path("one.dat")).lastModified();
        p.prompts->answers = {Answer::Cancel};
        QVERIFY(!p.frame->fileSave());
        QVERIFY(p.prompts->asked.last().startsWith(p.context.text(217) + "\n\n" +
                                                   p.context.text(218) + " : one.dat"));
        QCOMPARE(QFileInfo(p.path("one.dat")).lastModified(), before);
        // Ok to the same question writes the file, and the configuration counts as saved.
        p.prompts->answers = {Answer::Ok};
        QVERIFY(p.frame->fileSave());
        QVERIFY(!p.context.image.isModified());

        // A file that exists but is not a data file. The error gives text 220, the path and the
        // reason.
        QFile junk(p.path("junk.dat"));
        junk.open(QIODevice::WriteOnly);
        junk.write("not a data file at all");
        junk.close();
        const ImageCopy kept = p.context.image.working();
        QVERIFY(!p.frame->openPath(p.path("junk.dat")));
        QCOMPARE(p.prompts->asked.last(),
                 p.context.text(220) + "\n" + p.path("junk.dat") + " is not a VRT58M data file");
        // A path that does not exist gets text 207 instead. Neither failure touches the working
        // image or the title.
        QVERIFY(!p.frame->openPath(p.path("missing.dat")));
        QCOMPARE(p.prompts->asked.last(), p.context.text(207) + "\n" + p.path("missing.dat"));
        QVERIFY(p.context.image.working() == kept);
        QVERIFY(p.frame->windowTitle().endsWith("[ File : one.dat ]"));

        // Open through the file dialog, answered from the queue, loads a file unmodified.
        p.prompts->files = {p.path("one.dat")};
        QVERIFY(p.frame->fileOpen());
        QVERIFY(!p.context.image.isModified());
    }

    // The raw INI is written inside its own scope. The QSettings object is destroyed there, which
    // flushes the values before initialise reads them.
    void settingsRoundTrip() {
        QTemporaryDir dir;
        const QString ini = dir.filePath("s.ini");
        {
            QSettings raw(ini, QSettings::IniFormat);
            raw.setValue("Backup/LastModel", "51:30:31:33:30:07:F0:00");
            raw.setValue("Backup/LastModel2", "FF:F0");
            // Port numbers count from 1 and device names from 0, so stored port 3 becomes
            // /dev/ttyS2, just as the default port 1 is /dev/ttyS0.
            raw.setValue("Backup/ComPort", 3);
            raw.setValue("Backup/ComCloseDelay", 1);
            raw.setValue("Backup/LastFilePath", "/data/");
        }
        AppContext context(StartupFlags{});
        context.store = std::make_unique<QtSettingsStore>(ini);
        context.prompts = std::make_unique<test::ScriptedPrompts>();
        QVERIFY(initialise(context, false));
        QCOMPARE(modelDescription(context.image, 0), std::string("LX-130 UHF : 475-517 MHz (R2)"));
        QCOMPARE(int(context.link.portNumber()), 3);
        QCOMPARE(context.link.devicePath(), std::string("/dev/ttyS2"));
        QCOMPARE(int(context.link.closeDelay()), 1);
        QCOMPARE(context.file.lastFolder.string(), std::string("/data/"));
        // A device path that is not a numbered port is written under ComPortPath. sync forces the
        // store to disk before the file is read back.
        context.link.setDevicePath("sim");
        writeSettingsAtExit(context);
        static_cast<QtSettingsStore&>(*context.store).sync();
        QSettings after(ini, QSettings::IniFormat);
        // The model record is written back exactly as it was read.
        QCOMPARE(after.value("Backup/LastModel").toString(), QString("51:30:31:33:30:07:F0:00"));
        QCOMPARE(after.value("Backup/ComPortPath").toString(), QString("sim"));

        // Nonsense everywhere: every value takes its default.
        {
            QSettings raw(ini, QSettings::IniFormat);
            raw.setValue("Backup/LastModel", "garbage");
            raw.setValue("Backup/ComPort", "COM99");
            raw.setValue("Backup/ComCloseDelay", "maybe");
            raw.setValue("Backup/LastWinPos", "1:2:3");
            raw.remove("Backup/ComPortPath");
        }
        AppContext fresh(StartupFlags{});
        fresh.store = std::make_unique<QtSettingsStore>(ini);
        fresh.prompts = std::make_unique<test::ScriptedPrompts>();
        QVERIFY(initialise(fresh, false));
        // Each value falls back on its own default: the VHF model, port 1, no close delay and no
        // window placement.
        QCOMPARE(modelDescription(fresh.image, 0), std::string("LX-120 VHF : 143-179 MHz (R)"));
        QCOMPARE(int(fresh.link.portNumber()), 1);
        QCOMPARE(int(fresh.link.closeDelay()), 0);
        QVERIFY(!readWindowPlacement(*fresh.store));
    }

    // The first folder holds a 15-byte language file that opens with a NUL and has one text. The
    // second folder has no language file at all. Either way initialise fails and the program
    // counts as not started.
    void aDamagedOrMissingLanguageFileStopsTheStart() {
        QTemporaryDir dir;
        QFile damaged(dir.filePath("vrt58m.lng"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray("\0only one text\n", 15));
        damaged.close();
        QTemporaryDir empty;
        // The third argument of initialise is the list of folders searched for the language file.
        for (const QString& folder : {dir.path(), empty.path()}) {
            AppContext context(StartupFlags{});
            context.store = std::make_unique<QtSettingsStore>(dir.filePath("s.ini"));
            context.prompts = std::make_unique<test::ScriptedPrompts>();
            QVERIFY(!initialise(context, false, {folder.toStdString()}));
            QVERIFY(!context.started);
        }
    }

    // The language to start in: --language, else the stored choice, else English; a chosen
    // file that is missing or damaged is said in English, and the stored choice is kept.
    void startsInTheChosenLanguageOrSaysWhyNot() {
        // The English file is copied from the folder of the test program, and the language
        // variants are made from it.
        QTemporaryDir dir;
        const QString english = dir.filePath("vrt58m.lng");
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/vrt58m.lng", english));
        QVERIFY(QDir(dir.path()).mkdir("languages"));
        QFile source(english);
        QVERIFY(source.open(QIODevice::ReadOnly));
        // Language texts are stored as number, NUL, text, newline. Replacing the bytes of the
        // Cancel text and of entry 1000 makes a distinct language "xx". Its first 300 bytes make a
        // damaged one.
        QByteArray xx = source.readAll();
        xx.replace(QByteArray("\0&Cancel\n", 9), QByteArray("\0&Xxcancel\n", 11));
        xx.replace(QByteArray("1000\0English", 12), QByteArray("1000\0Xxisch", 11));
        for (const auto& [name, bytes] : {std::pair{"xx.lng", xx}, {"broken.lng", xx.left(300)}}) {
            QFile f(dir.filePath(QString("languages/") + name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const QString missing = dir.filePath("languages/zz.lng");
        const QString broken = dir.filePath("languages/broken.lng");
        using Opt = std::optional<std::string>;
        // One start-up: the stored choice, the --language choice if any, the text 12 expected
        // after start, and the one message expected, or none.
        struct Case {
            const char* what;
            Opt stored, commandLine;
            const char* cancel;  // text 12 as the program then shows it
            QString message;
        };
        const Case cases[] = {
            {"stored", "xx", {}, "&Xxcancel", {}},
            {"command line over the store", "broken", "xx", "&Xxcancel", {}},
            {"command line English", "xx", "en", "&Cancel", {}},
            {"stored damaged",
             "broken",
             {},
             "&Cancel",
             "The language file " + broken +
                 " has been damaged. ZID goes on in English; install it again to use it."},
            {"command line missing", "xx", "zz", "&Cancel",
             "The language file " + missing + " cannot be found. ZID goes on in English."},
        };
        // Each case gets a fresh context over the same INI file. Writing the stored choice first
        // keeps the cases independent.
        for (const Case& c : cases) {
            AppContext context(StartupFlags{});
            context.store = std::make_unique<QtSettingsStore>(dir.filePath("s.ini"));
            context.store->writeString(kSettingsSection, "Language", *c.stored);
            auto prompts = std::make_unique<test::ScriptedPrompts>();
            test::ScriptedPrompts& asked = *prompts;
            context.prompts = std::move(prompts);
            // A damaged or missing chosen language still starts the program, in English. Only a
            // bad English file stops it, as the previous test shows.
            QVERIFY2(initialise(context, false, {dir.path().toStdString()}, c.commandLine), c.what);
            QVERIFY2(context.started, c.what);
            QCOMPARE(context.text(12), QString(c.cancel));
            QCOMPARE(asked.asked, c.message.isEmpty() ? QStringList() : QStringList{c.message});
            // The stored choice is never rewritten, whether the command line overrode it or the
            // file it names failed.
            QCOMPARE(context.store->readString(kSettingsSection, "Language"), c.stored);
        }
    }

    // Qt's own buttons and dialogs speak the chosen language; English needs nothing.
    void qtsOwnTextsFollowTheLanguage() {
        // English needs no translation, and "xx" has no Qt translation files, so both return
        // false. German installs and changes Qt's own button texts.
        QVERIFY(!installQtTranslations("en"));
        QVERIFY(!installQtTranslations("xx"));
        QVERIFY(installQtTranslations("de"));
        QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString("Abbrechen"));
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QString("Speichern"));
        // The installed translators are children of the application. They are removed and deleted
        // so later tests see Qt in English again.
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    // The device path "sim" is served by the simulated radio.
    void readAndWriteThroughTheDialogs() {
        test::Program p;
        p.context.link.setDevicePath("sim");
        // Write a configuration with a channel to the simulated radio...
        ChannelStore store(p.context.image);
        // Group index 4, channel index 0, receive frequency 150.0 MHz.
        store.createChannel(4, 0);
        store.setChannelFrequency(4, 0, false, "150.0");
        p.context.image.takeSnapshot();
        startNextTransfer();
        // Text 171 is the last message after a write that went through. The failing writes further
        // down check that it is absent.
        p.frame->writeToRadio();
        QCOMPARE(p.prompts->asked.last(), p.context.text(171));
        // ... then start afresh and read it back.
        p.prompts->answers = {Answer::Ok, Answer::No};
        QVERIFY(p.frame->fileNew());
        QCOMPARE(ChannelStore(p.context.image).channelCount(4), 0);
        startNextTransfer();
        QVERIFY(p.frame->readFromRadio());
        QCOMPARE(p.prompts->asked.last(), p.context.text(164));
        QCOMPARE(ChannelStore(p.context.image).channelCount(4), 1);
        // The read was backed up, in the test's own folder, and opens as it came.
        const auto backups = listBackups(p.path("backups").toStdString());
        QCOMPARE(int(backups.size()), 1);
        RadioImage backup;
        // loadDataFile fills the transfer copy. It has to be copied into the working copy before
        // ChannelStore, which reads the working copy, can see the channel.
        QCOMPARE(int(loadDataFile(backup, backups[0].path)), int(LoadResult::Loaded));
        backup.copyTransferToWorking();
        QCOMPARE(ChannelStore(backup).channelCount(4), 1);
        QVERIFY(!p.context.image.isModified());
        QVERIFY(p.frame->windowTitle().endsWith("[ File : vrt58m.dat ]"));
    }

    void channelsOutsideTheBandAreAskedAboutBeforeAWrite() {
        test::Program p;
        // A port that cannot open makes sure nothing reaches a radio even if the check let the
        // write through.
        p.context.link.setDevicePath("/nonexistent/port");
        ChannelStore store(p.context.image);
        store.createChannel(1, 2);
        // Group index 1 and channel index 2 are shown as "Group 2, Channel 3", because the indices
        // count from 0 and the message counts from 1.
        store.setChannelFrequency(1, 2, false, "190.0");  // LX-120 type 4: 143-179 MHz
        p.prompts->answers = {Answer::Cancel};
        p.frame->writeToRadio();
        // Cancel on the out-of-band question ends the write there, so it is the only question
        // asked.
        QCOMPARE(p.prompts->asked.size(), 1);  // nothing further: no write dialog
        QVERIFY(p.prompts->asked[0].contains("\nGroup 2, Channel 3: RX 190.00000 MHz\n"));
    }

    // A write that the pre-write check refuses is refused before anything is asked.
    void aRefusedWriteAsksNothing() {
        test::Program p;
        p.context.link.setDevicePath("/nonexistent/port");
        ChannelStore store(p.context.image);
        store.createChannel(1, 2);
        store.setChannelFrequency(1, 2, false, "190.0");  // outside the band
        // A named OST entry without tones is something the pre-write check refuses.
        p.context.image.nameByte(0x1A00) = 'A';           // an OST entry named, without tones
        p.prompts->answers = {Answer::Ok, Answer::Ok};
        p.frame->writeToRadio();
        // The refusal is the only message, and it does not list the out-of-band channel. Only the
        // first ten characters of text 176 are compared.
        QCOMPARE(p.prompts->asked.size(), 1);
        QVERIFY(!p.prompts->asked[0].contains("190.00000"));
        QVERIFY(p.prompts->asked[0].startsWith(p.context.text(176).left(10)));
        QVERIFY(!QApplication::activeModalWidget());  // no write dialog either
    }

    // A configuration made with the larger capacity, opened or read without it: the user is
    // told what the standard capacity deletes, and Cancel leaves the configuration as it was.
    void theLargerCapacityIsAskedForBeforeChannelsAreDeleted() {
        // Saved through an image started with the larger capacity, so the file keeps all 175
        // channels.
        const ImageCopy large = test::largeCapacityConfiguration();
        test::Program p;
        const QString path = p.path("large.dat");
        {
            RadioImage file(StartupFlags{true, false});
            file.working() = large;
            QCOMPARE(int(saveDataFile(file, toPath(path)).result), int(SaveResult::Written));
        }
        // The numbers in this message are worked out from the file: 175 channels in use, of which
        // 15 in 2 groups lie beyond the standard capacity, leaving the 160 counted after Ok.
        const QString consequences =
            " was made with the larger channel capacity (255 channels, numbers up to 254 in a "
            "group). The standard capacity would delete 15 of its channels, in 2 groups, and "
            "reset 0 settings that only the larger capacity offers.\n\nZID runs with the "
            "standard capacity (it was started without the word kwkw). Take the configuration "
            "with the standard capacity all the same?";
        const ImageCopy before = p.context.image.working();
        const QString title = p.frame->windowTitle();
        p.prompts->answers = {Answer::Cancel};
        // Cancel leaves both the working image and the title exactly as before.
        QVERIFY(!p.frame->openPath(path));
        QCOMPARE(p.prompts->asked.last(), "large.dat" + consequences);
        QVERIFY(p.context.image.working() == before);
        QCOMPARE(p.frame->windowTitle(), title);
        p.prompts->answers = {Answer::Ok};
        QVERIFY(p.frame->openPath(path));
        QCOMPARE(ChannelStore(p.context.image).channelsInUse(), 160);

        // A read: asked after the read's own message; Cancel keeps the configuration, and the
        // backup keeps the radio's whole one.
        auto radio =
            std::make_unique<sim::SimRadio>(currentModelRecordOf(large), sim::SimOptions{});
        radio->load(large);
        sim::SimServer server(std::move(radio));
        QVERIFY(server.start());
        p.context.link.setDevicePath(server.path());
        const ImageCopy opened = p.context.image.working();
        // Ok answers the read's own message, and Cancel answers the capacity question that follows
        // it.
        p.prompts->answers = {Answer::Ok, Answer::Cancel};
        startNextTransfer();
        QVERIFY(!p.frame->readFromRadio());
        QCOMPARE(p.prompts->asked.last(), "The radio's configuration" + consequences);
        QVERIFY(p.context.image.working() == opened);
        // The backup is written before the capacity question, so it keeps all 175 channels even
        // though the read was refused.
        const auto backups = listBackups(p.path("backups").toStdString());
        QCOMPARE(int(backups.size()), 1);
        RadioImage backup(StartupFlags{true, false});
        QCOMPARE(int(loadDataFile(backup, backups[0].path)), int(LoadResult::Loaded));
        backup.copyTransferToWorking();
        QCOMPARE(ChannelStore(backup).channelsInUse(), 175);

        // Started with the larger capacity, the program takes it whole without a question.
        test::Program big(StartupFlags{true, false});
        QVERIFY(big.frame->openPath(path));
        QVERIFY(big.prompts->asked.isEmpty());
        QCOMPARE(ChannelStore(big.context.image).channelsInUse(), 175);
        server.stop();
    }

    void writeIsVerifiedByDefaultAndAWrongByteFailsIt() {
        test::Program p;
        sim::SimOptions options;
        // The simulated radio stores a wrong value at main-image address 0x2000, so only a
        // read-back can notice it.
        options.faults.wrongStoredByte = 0x2000;
        sim::SimServer server(sim::radioFromRecord(defaultModelRecord(), options));
        QVERIFY(server.start());
        p.context.link.setDevicePath(server.path());
        CWriteDlg dialog(p.context, p.frame.get());
        QVERIFY(dialog.verifyBox()->isChecked());
        startNextTransfer();
        // The verify step's failure names the deck and the address. Text 171 never appears. The
        // radio sees two End commands, one after the write and one after the read-back.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(p.prompts->asked.last(), QString("The radio does not hold what was written:\n"
                                                  "deck 1, main image 0x2000"));
        QVERIFY(!p.prompts->asked.contains(p.context.text(171)));
        server.stop();
        QCOMPARE(server.radio().counters().ends, 2);  // the write, then the read-back
    }

    // A name byte damaged on its way from the radio: the second look of the default read
    // catches it; a read without it (the box cleared from the keyboard) takes it.
    void readIsVerifiedByDefaultAndTheBoxTurnsItOff() {
        // The same damaged line is read once with verification and once with it switched off from
        // the keyboard.
        for (bool verify : {true, false}) {
            test::Program p;
            sim::SimOptions options;
            // Chunk 10, byte 5: after the mode ACK, identification, ACK, 128 blocks of 131
            // and 9 records of 18 bytes, each chunk reply is 36 bytes, its data from the 4th.
            const long at = 12 + 131 * 128 + 9 * 18 + 36 * 10 + 3 + 5;
            options.faults.line = {sim::LineDirection::FromRadio, sim::LineDamage::Flip, at, 2};
            sim::SimServer server(sim::radioFromRecord(defaultModelRecord(), options));
            QVERIFY(server.start());
            p.context.link.setDevicePath(server.path());
            // A wait function that returns at once removes the link's pauses, which keeps the test
            // fast.
            p.context.link.setWaitFunction([](std::uint32_t) {});
            CReadDlg dialog(p.context, p.frame.get());
            QVERIFY(dialog.verifyBox()->isChecked());
            auto* text = dialog.findChild<QLabel*>("1857");
            // With verification on, the progress counts 256 steps. Switched off before the start,
            // it counts 192, so the second look accounts for 64 steps.
            QCOMPARE(text->text(), p.context.text(165) + " 0 / 256");
            QString shown;
            if (!verify)
                QTimer::singleShot(20, [&] {
                    dialog.verifyBox()->setFocus();
                    QTest::keyClick(dialog.verifyBox(), Qt::Key_Space);
                    shown = text->text();
                });
            startNextTransfer();
            QCOMPARE(dialog.exec(), int(QDialog::Accepted));
            server.stop();
            if (!verify) QCOMPARE(shown, p.context.text(165) + " 0 / 192");
            // Only the verified read has caught the flipped byte, so only its names match what the
            // radio holds.
            QCOMPARE(p.context.image.transfer().names == server.radio().headNames(0), verify);
        }
    }

    // Cancel after the cable is pulled half-way: the window says what the radio now holds.
    void aWriteCutShortSaysWhatTheRadioHolds() {
        test::Program p;
        sim::SimOptions options;
        // The radio goes silent after the 12 bytes of mode and identification and 20 blocks.
        options.faults.silenceAfterBytes = 12 + 20;  // mode, identification, 20 blocks
        sim::SimServer server(sim::radioFromRecord(defaultModelRecord(), options));
        QVERIFY(server.start());
        p.context.link.setDevicePath(server.path());
        p.context.link.setWaitFunction([](std::uint32_t) {});
        p.prompts->answers = {Answer::Cancel};
        CWriteDlg dialog(p.context, p.frame.get());
        startNextTransfer();
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        server.stop();
        // Cancel answers the Retry question. The second message says what a partial write left in
        // the radio, and text 171 never appears.
        QCOMPARE(p.prompts->asked.size(), 2);  // the Retry question, then what it left
        QCOMPARE(p.prompts->asked.last(), p.context.text(msg::kWriteIncomplete));
        QVERIFY(!p.prompts->asked.contains(p.context.text(171)));
    }

    void backupsOpenAndCompareFromTheFileMenu() {
        test::Program p;
        // Two backups, 600 seconds apart: the older holds the plain configuration, the newer adds
        // channel 1 of group 1.
        const std::filesystem::path folder = p.path("backups").toStdString();
        const ImageCopy plain = p.context.image.working();
        ChannelStore store(p.context.image);
        store.createChannel(0, 0);
        store.setChannelFrequency(0, 0, false, "150.0");
        QVERIFY(saveBackup(plain, folder, 1700000000).saved);
        QVERIFY(saveBackup(p.context.image.working(), folder, 1700000600).saved);
        // The working image goes back to plain, and a snapshot is taken. Opening the backup can
        // then only show the channel if it loaded the newer one.
        p.context.image.working() = plain;
        p.context.image.takeSnapshot();

        QStringList times;
        // Reads the list and the limit box while the Backups dialog is modal. Accept opens the
        // entry selected first, which is the newest, as the time order shows.
        QTimer::singleShot(50, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<BackupsDialog*>(w); d && d->isVisible()) {
                    auto* list = d->findChild<QTreeWidget*>("backupList");
                    for (int i = 0; i < list->topLevelItemCount(); ++i)
                        times << list->topLevelItem(i)->text(0);
                    QCOMPARE(d->findChild<QSpinBox*>("backupLimit")->value(), 0);
                    d->accept();  // the newest, selected first
                }
        });
        p.frame->findChild<QAction*>("openBackup")->trigger();
        QCOMPARE(times.size(), 2);
        QVERIFY(times[0] > times[1]);
        QCOMPARE(ChannelStore(p.context.image).channelCount(0), 1);

        // The differences show the channel going to "(none)", so entry 1 of listBackups is the
        // older, plain backup, compared against the working image that has the channel.
        p.prompts->files = {QString::fromStdString(listBackups(folder)[1].path.string())};
        QStringList shown;
        QTimer::singleShot(50, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<CompareDialog*>(w); d && d->isVisible()) {
                    auto* list = d->findChild<QListWidget*>("differences");
                    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
                    d->reject();
                }
        });
        p.frame->findChild<QAction*>("compareWith")->trigger();
        QVERIFY(!shown.isEmpty());
        // The group and its one channel, nothing else.
        for (const QString& line : shown) QVERIFY2(line.startsWith("Group 1"), qPrintable(line));
        QVERIFY(shown.contains("Group 1, Channel 1: " + p.context.text(348) +
                               " = \"150.00000\" -> (none)"));
    }

    void retryAndCancelInTheReadDialog() {
        test::Program p;
        sim::SimOptions options;
        // Silence after mode, identification and two 131-byte blocks. The read stalls, Retry
        // stalls again, and Cancel ends it.
        options.faults.silenceAfterBytes = 12 + 2 * 131;
        sim::SimServer server(sim::radioFromRecord(defaultModelRecord(), options));
        QVERIFY(server.start());
        p.context.link.setDevicePath(server.path());
        p.context.link.setWaitFunction([](std::uint32_t) {});
        const ImageCopy before = p.context.image.working();
        p.prompts->answers = {Answer::Retry, Answer::Cancel};
        startNextTransfer();
        QVERIFY(!p.frame->readFromRadio());
        QCOMPARE(p.prompts->asked.size(), 2);
        // The first stall asks text 209 under caption 204. The refused read leaves the working
        // image unchanged.
        QCOMPARE(p.prompts->asked[0], p.context.text(209));
        QCOMPARE(p.prompts->captions[0], p.context.text(204));
        QVERIFY(p.context.image.working() == before);
        server.stop();
        // One End command reached the radio. It was sent by Cancel, and its reply was lost in the
        // silence.
        QCOMPARE(server.radio().counters().ends,
                 1);  // Cancel sent End (its answer lost in the silence)
    }

    void writeDialogRefusesBeforeSending() {
        test::Program p;
        p.context.link.setDevicePath("/nonexistent/port");
        // Setting main byte 0 to 1 asks for priority scan without a priority channel, which the
        // dialog refuses before opening the port.
        p.context.image.mainByte(0x0000) = 1;  // priority scan without a priority channel
        CWriteDlg dialog(p.context, p.frame.get());
        QTimer::singleShot(0, [&] {});
        const int result = dialog.exec();
        QCOMPARE(result, int(QDialog::Rejected));
        // The refusal starts with text 173 and names the field of text 435 in quotes.
        QVERIFY(p.prompts->asked.last().startsWith(p.context.text(173)));
        QVERIFY(p.prompts->asked.last().contains("\"" + p.context.text(435) + "\""));
    }

    void comPortDialogOffersOnlyUsablePorts() {
        test::Program p;
        sim::SimServer server(sim::radioFromRecord(defaultModelRecord(), {}));
        QVERIFY(server.start());
        p.context.link.setDevicePath(server.path());
        // The port list passed in replaces the system's ports. The radio buttons are named 1013,
        // 1014 and onward in list order.
        CComPortDlg dialog(p.context, p.frame.get(),
                           {{"/nonexistent/ttyX", {}}, {server.path(), {}}});
        auto* gone = dialog.findChild<QRadioButton*>("1013");
        auto* pty = dialog.findChild<QRadioButton*>("1014");
        QVERIFY(gone && pty);
        QVERIFY(!gone->isEnabled());
        QVERIFY(pty->isEnabled());
        // The pseudo-terminal is the current device path, so it starts checked. The missing device
        // is disabled and gets a label saying why.
        QVERIFY(pty->isChecked());
        // A port not offered says why; an offered one says nothing.
        auto* why = dialog.findChild<QLabel*>("1013problem");
        QVERIFY(why);
        QCOMPARE(why->text(), QString("/nonexistent/ttyX does not exist."));
        QVERIFY(!dialog.findChild<QLabel*>("1014problem"));
        // Choosing "sim" with box 1037 checked sets close delay 1. Accepting does not open the
        // port.
        dialog.findChild<QRadioButton*>("sim")->setChecked(true);
        dialog.findChild<QCheckBox*>("1037")->setChecked(true);
        dialog.accept();
        QCOMPARE(p.context.link.devicePath(), std::string("sim"));
        QCOMPARE(int(p.context.link.closeDelay()), 1);
        QVERIFY(!p.context.link.isOpen());

        // The port's description and why it is not offered speak the program's language.
        QFile english(QCoreApplication::applicationDirPath() + "/vrt58m.lng");
        QVERIFY(english.open(QIODevice::ReadOnly));
        QByteArray own = english.readAll();
        // Builds a language line, number NUL text, so the English texts 1840 and 1866 can be
        // replaced in a copied file.
        auto line = [](const char* n, const char* text) { return n + QByteArray(1, '\0') + text; };
        own.replace(line("1840", "%s does not exist.\n"), line("1840", "%s fehlt.\n"));
        own.replace(line("1866", "Serial port (%s)\n"), line("1866", "Schnittstelle (%s)\n"));
        QFile file(p.path("own.lng"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(own) == own.size());
        file.close();
        QCOMPARE(p.context.texts.loadFile(p.path("own.lng").toStdString()), LanguageLoadResult::Ok);
        // The port's description is text 1866 with "x" in place of %s. The reason it is not
        // offered uses text 1840 with the path.
        CComPortDlg translated(p.context, p.frame.get(), {{"/nonexistent/ttyX", {1866, {"x"}}}});
        QCOMPARE(translated.findChild<QRadioButton*>("1013")->text(),
                 QString("/nonexistent/ttyX  —  Schnittstelle (x)"));
        QCOMPARE(translated.findChild<QLabel*>("1013problem")->text(),
                 QString("/nonexistent/ttyX fehlt."));
    }

    // The toolbar's icons read each image size only when drawn at it, and must still draw
    // what the style's own icons draw at every size (below, between and above the images)
    // and in every mode, the disabled look of Save and Write at start-up among them.
    void toolbarIconsDrawTheStylesPixels() {
        const QStyle::StandardPixmap icons[] = {
            QStyle::SP_FileIcon,         QStyle::SP_DialogOpenButton,
            QStyle::SP_DialogSaveButton, QStyle::SP_ArrowDown,
            QStyle::SP_ArrowUp,          QStyle::SP_ArrowBack,
            QStyle::SP_ArrowForward,     QStyle::SP_MessageBoxInformation};
        // Sizes 0 and beyond, between and past the available image sizes, including one on each
        // side of 32.
        const int sides[] = {0, 8, 16, 20, 24, 31, 32, 33, 48, 128, 160};
        QStyle* style = QApplication::style();
        for (QStyle::StandardPixmap which : icons) {
            const QIcon ours = standardIcon(style, which);
            const QIcon theirs = style->standardIcon(which);
            // Besides equal pixels, the reported sizes and actual sizes must match for every side
            // and mode.
            QCOMPARE(ours.availableSizes(), theirs.availableSizes());
            for (int side : sides)
                for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                    const QSize size(side, side);
                    QCOMPARE(ours.actualSize(size, mode), theirs.actualSize(size, mode));
                    QCOMPARE(ours.pixmap(size, mode).toImage(),
                             theirs.pixmap(size, mode).toImage());
                }
            // drawnTheirs copies the image before either is filled, and then both are cleared to
            // transparent.
            QImage drawnOurs(40, 40, QImage::Format_ARGB32), drawnTheirs = drawnOurs;
            drawnOurs.fill(Qt::transparent);
            drawnTheirs.fill(Qt::transparent);
            {
                QPainter a(&drawnOurs), b(&drawnTheirs);
                ours.paint(&a, QRect(4, 4, 24, 24));
                theirs.paint(&b, QRect(4, 4, 24, 24));
            }
            QCOMPARE(drawnOurs, drawnTheirs);
        }
    }

    // Every shortcut of the program, its menus' and its child windows', belongs to one thing
    // only wherever the focus is: an ambiguous key does nothing at all.
    void noShortcutIsAmbiguous() {
        test::Program p;
        p.frame->show();
        // Every editor kind that has a command is opened, along with the tree navigator, so that
        // the shortcuts of all child windows are present.
        for (const EditorKind& kind : p.registry.kinds())
            if (kind.command != 0) p.frame->runCommand(kind.command);
        p.frame->runCommand(cmd::kTreeView);
        const QList<QMdiSubWindow*> children = p.frame->mdiArea()->subWindowList();
        QVERIFY(children.size() >= 4);
        // Per key: who holds it for the whole window, and who only inside one child.
        QMap<QString, QStringList> everywhere;
        QMap<QString, QMap<QMdiSubWindow*, QStringList>> inChild;
        auto note = [&](QObject* owner, const QList<QKeySequence>& keys, Qt::ShortcutContext scope,
                        QWidget* at) {
            // A menu's actions act where the menu belongs.
            while (auto* menu = qobject_cast<QMenu*>(at)) at = menu->parentWidget();
            QMdiSubWindow* child = nullptr;
            // The child is the sub-window that is, or contains, the widget. A null child means the
            // main window itself.
            for (QMdiSubWindow* c : children)
                if (c == at || c->isAncestorOf(at)) child = c;
            for (const QKeySequence& key : keys) {
                const QString name = owner->objectName() + " in " +
                                     (child ? child->objectName() : QString("the main window"));
                // One action listed in several menus is still one owner of its key.
                if (scope == Qt::WindowShortcut || scope == Qt::ApplicationShortcut)
                    everywhere[key.toString()] << QString("%1 (window-wide %2)")
                                                      .arg(owner->objectName())
                                                      .arg(quintptr(owner), 0, 16);
                else if (!child)
                    everywhere[key.toString()] << name;
                else
                    inChild[key.toString()][child] << name;
            }
        };
        QList<QWidget*> tops{p.frame.get()};
        // The tree navigator is searched as a top of its own, in addition to the frame.
        if (p.frame->treeNavigator()) tops << p.frame->treeNavigator();
        for (QWidget* top : tops) {
            for (QAction* a : top->findChildren<QAction*>()) {
                // A disabled action or shortcut cannot fire, so it cannot make a key ambiguous.
                if (!a->isEnabled()) continue;
                for (QObject* w : a->associatedObjects())
                    if (auto* widget = qobject_cast<QWidget*>(w))
                        note(a, a->shortcuts(), a->shortcutContext(), widget);
                // An action associated with no widget is counted as belonging to the top it was
                // found under.
                if (a->associatedObjects().isEmpty())
                    note(a, a->shortcuts(), a->shortcutContext(), top);
            }
            for (QShortcut* s : top->findChildren<QShortcut*>())
                if (s->isEnabled())
                    note(s, s->keys(), s->context(), qobject_cast<QWidget*>(s->parent()));
        }
        // Ctrl+W must be held window-wide. The test below relies on that.
        QVERIFY(everywhere.contains("Ctrl+W"));
        for (auto it = everywhere.begin(); it != everywhere.end(); ++it) {
            it.value().removeDuplicates();
            QVERIFY2(it.value().size() == 1, qPrintable(it.key() + ": " + it.value().join(", ")));
        }
        for (auto it = inChild.cbegin(); it != inChild.cend(); ++it)
            for (const QStringList& owners : it.value()) {
                // A key held inside a child must have one owner there, counting the window-wide
                // owners of the same key.
                QStringList all = owners + everywhere.value(it.key());
                all.removeDuplicates();
                QVERIFY2(all.size() == 1, qPrintable(it.key() + ": " + all.join(", ")));
            }
    }

    // Ctrl+W writes to the radio also while an editor window is active, pressed as a person
    // does: Ctrl down, W, Ctrl up, with the event loop running in between.
    void ctrlWWritesWithAnEditorActive() {
        test::Program p;
        p.frame->show();
        QApplication::setActiveWindow(p.frame.get());
        QMdiSubWindow* grid = p.frame->openEditor(cmd::kChannelInformation);
        // Desktops whose close key is Ctrl+W give it to every child window's Close as well.
        QAction* close = nullptr;
        // Ctrl+F4 finds the sub-window's Close action. Adding Ctrl+W to it reproduces the clash
        // with the write command that such desktops bring.
        for (QAction* a : grid->systemMenu()->actions())
            if (a->shortcuts().contains(QKeySequence("Ctrl+F4"))) close = a;
        QVERIFY(close);
        close->setShortcuts({QKeySequence("Ctrl+F4"), QKeySequence("Ctrl+W")});
        p.frame->openEditor(cmd::kOptionalFeatures);
        p.frame->mdiArea()->setActiveSubWindow(grid);
        // The focus goes to widget 1019 inside the channel grid, so the key press starts in an
        // editor.
        QWidget* focus = grid->widget()->findChild<QWidget*>("1019");
        focus->setFocus();
        QApplication::processEvents();
        bool writeShown = false;
        // The write dialog is modal. The timer, armed first, records that it appeared and rejects
        // it so the key handling can return.
        QTimer::singleShot(200, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<CWriteDlg*>(w); d && d->isVisible()) {
                    writeShown = true;
                    static_cast<QDialog*>(d)->reject();
                }
        });
        // Press, click and release are sent separately with the event loop between them, as real
        // typing arrives. The qWait gives the 200 ms timer time to fire.
        QTest::keyPress(focus, Qt::Key_Control, Qt::ControlModifier);
        QApplication::processEvents();
        QTest::keyClick(focus, Qt::Key_W, Qt::ControlModifier);
        QApplication::processEvents();
        QTest::keyRelease(focus, Qt::Key_Control);
        QTest::qWait(300);
        QVERIFY(writeShown);
        // The grid window is still open, so Ctrl+W went to Write and not to the window's Close.
        QCOMPARE(p.frame->editorWindow(cmd::kChannelInformation), grid);  // still open
    }

    // A command whose window or action is not built yet is disabled in the menu, the toolbar
    // and the tree navigator, and does nothing when run.
    void unbuiltCommandsAreDisabled() {
        test::Program p;
        // A null factory makes the command count as unbuilt. renewState then disables its action.
        p.registry.setFactory(cmd::kTwoTone, nullptr);
        p.frame->renewState();
        QVERIFY(!p.frame->action(cmd::kTwoTone)->isEnabled());
        // Built: enabled (Test Mode only with one band).
        for (int command : {cmd::kMemoryMap, cmd::kTestMode, cmd::kPrint, cmd::kPrintPreview})
            QVERIFY2(p.frame->action(command)->isEnabled(), qPrintable(QString::number(command)));
        QVERIFY(p.frame->findChild<QToolBar*>("toolBar")
                    ->widgetForAction(p.frame->action(cmd::kPrint))
                    ->isEnabled());
        p.frame->runCommand(cmd::kTwoTone);
        QVERIFY(!p.frame->editorWindow(cmd::kTwoTone));
        p.frame->runCommand(cmd::kTreeView);
        QTreeWidgetItem* root = p.frame->treeNavigator()->tree()->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i) {
            QTreeWidgetItem* item = root->child(i);
            const int command = item->data(0, Qt::UserRole).toInt();
            // Each tree entry's enabled flag, and its action's, equal commandBuilt for the entry's
            // command.
            QCOMPARE(bool(item->flags() & Qt::ItemIsEnabled), p.frame->commandBuilt(command));
            QCOMPARE(p.frame->action(command)->isEnabled(), p.frame->commandBuilt(command));
        }
        // Once built, it is offered.
        p.registry.setFactory(cmd::kTwoTone, [](AppContext&) { return new QLabel("2-tone"); });
        p.frame->renewState();
        QVERIFY(p.frame->action(cmd::kTwoTone)->isEnabled());
        p.frame->action(cmd::kTwoTone)->trigger();
        QVERIFY(p.frame->editorWindow(cmd::kTwoTone));
        // Every enabled command does something.
        for (QAction* a : p.frame->findChildren<QAction*>()) {
            bool isCommand = false;
            // Only actions whose object name is a number are commands. Each of those that is
            // enabled must be built.
            const int command = a->objectName().toInt(&isCommand);
            if (isCommand && a->isEnabled())
                QVERIFY2(p.frame->commandBuilt(command), qPrintable(a->objectName()));
        }
    }

    // Writing another model's configuration into a radio: Enter (the default) cancels.
    void modelMismatchDefaultsToCancel() {
        test::Program p;
        // The simulated radio reports a different model record from the configuration's default
        // one.
        sim::SimServer server(sim::radioFromRecord(
            zid::ModelRecordBytes{'Q', '0', '1', '3', '0', 6, 0xF0, 0x00, 0xFF, 0xF0}, {}));
        QVERIFY(server.start());
        p.context.link.setDevicePath(server.path());
        p.context.link.setWaitFunction([](std::uint32_t) {});
        startNextTransfer();
        // No answers are queued, so each question takes its default, and the mismatch question,
        // text 213, defaults to Cancel.
        p.frame->writeToRadio();  // no answer scripted: every question takes its default
        QVERIFY(p.prompts->asked.contains(p.context.text(213)));
        QVERIFY(!p.prompts->asked.contains(p.context.text(171)));
        server.stop();
        // No block was written, and text 171 never appeared, so the default really cancelled the
        // write.
        QCOMPARE(server.radio().counters().blockWrites, 0);
    }

    // OK in Model Information without a change leaves unsaved edits unsaved.
    void modelInformationKeepsUnsavedEdits() {
        test::Program p;
        p.context.image.mainByte(0x100) ^= 1;
        // Accepts whichever dialog is up 50 ms later, the Model Information dialog, without
        // changing anything in it.
        QTimer::singleShot(50, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->accept();
        });
        p.frame->runCommand(cmd::kModelInformation);
        QVERIFY(p.context.image.isModified());
    }

    void treeNavigatorAndClosing() {
        test::Program p;
        setModelRecord(p.context.image,
                       zid::ModelRecordBytes{'Q', '0', '1', '2', '0', 4, 0xF0, 0x40, 6, 0xF0});
        // Command 40008 opens the tree navigator. Running it again returns the same navigator
        // rather than a second one.
        p.frame->runCommand(40008);
        CTreeNavigator* tree = p.frame->treeNavigator();
        QVERIFY(tree);
        p.frame->runCommand(40008);
        QCOMPARE(p.frame->treeNavigator(), tree);  // only one
        QTreeWidgetItem* root = tree->tree()->topLevelItem(0);
        QCOMPARE(root->text(0), QString("LX-120 / LX-130"));
        // With two bands the root gets 14 entries, the last captioned by text 167.
        QCOMPARE(root->childCount(), 14);
        QCOMPARE(root->child(13)->text(0), p.context.text(167));
        // Every entry reads whole: what the entries need fits the tree's visible width.
        QApplication::processEvents();
        // resizeColumnToContents sets the width the entries need. That width must fit the
        // viewport, or some entry would be cut.
        tree->tree()->resizeColumnToContents(0);
        QVERIFY2(tree->tree()->columnWidth(0) <= tree->tree()->viewport()->width(),
                 qPrintable(QString("%1 > %2")
                                .arg(tree->tree()->columnWidth(0))
                                .arg(tree->tree()->viewport()->width())));

        // No in the exit question keeps the program running.
        p.frame->show();
        // The exit question's No makes close return false, and the window stays shown.
        p.prompts->answers = {Answer::No};
        QVERIFY(!p.frame->close());
        QVERIFY(p.frame->isVisible());
        p.prompts->answers = {Answer::Yes};
        QVERIFY(p.frame->close());
        // Closing with Yes stores the window placement, which can then be read back from the
        // store.
        QVERIFY(readWindowPlacement(*p.context.store).has_value());
    }
    // An editor is added by its entry in the editor list alone: it is in the Edit menu and
    // the tree, has its box in the Print Out List and its name in the terminal's areas, and
    // is drawn among the screenshots.
    void anEditorInTheListIsEverywhere() {
        // ScopedEditorEntry adds the entry only for this scope. The print area is 0x8000, with
        // check box 1990, caption text 97 and the terminal name "test-editor".
        constexpr int kCommand = 39990;  // a command no other entry uses
        const ScopedEditorEntry added(
            EditorEntry{.command = kCommand,
                        .menuText = 97,  // "Print Out List"
                        .captionText = 97,
                        .help = 8,
                        .print = EditorPrintArea{0x8000, 1990, 97, 15, "test-editor"}});
        test::Program p;
        p.registry.setFactory(kCommand, [](AppContext&) { return new QLabel("test editor"); });
        p.frame->renewState();
        QVERIFY(editMenuHas(*p.frame, kCommand));
        QCOMPARE(p.frame->action(kCommand)->text(), QString("&Print Out List"));
        QVERIFY(p.frame->action(kCommand)->isEnabled());

        p.frame->runCommand(40008);
        QTreeWidgetItem* root = p.frame->treeNavigator()->tree()->topLevelItem(0);
        // The added entry comes last in the tree, and its item data is the new command.
        QCOMPARE(root->child(root->childCount() - 1)->text(0), QString("Print Out List"));
        QCOMPARE(root->child(root->childCount() - 1)->data(0, Qt::UserRole).toInt(), kCommand);

        CPrintOutListDialog list(p.context, p.frame.get(), {}, {});
        auto* box = list.findChild<QCheckBox*>("1990");
        QVERIFY(box);
        QCOMPARE(box->text(), QString("Print Out List"));
        // Checking box 1990 puts area 0x8000 into the selection.
        box->setChecked(true);
        QVERIFY(list.selection().has(0x8000));
        std::string error;
        // The terminal's area name parses to the same area. In the list of area names it sits just
        // before "model" and "message".
        QCOMPARE(print::parseAreaList("test-editor", error), std::optional<unsigned>(0x8000));
        QVERIFY(print::areaNames().ends_with(", test-editor, model, message"));
        QVERIFY(print::everything(p.context.image).has(0x8000));

        // Every entry is drawn, this one too; with two bands, so the repeater list opens.
        setModelRecord(p.context.image,
                       zid::ModelRecordBytes{'Q', '0', '1', '2', '0', 4, 0xF0, 0x40, 6, 0xF0});
        p.frame->renewState();
        QTemporaryDir shots;
        renderScreenshots(*p.frame, shots.path());
        QVERIFY(QFile::exists(shots.filePath("print_out_list.png")));
        QVERIFY(QFile::exists(shots.filePath("main_with_print_out_list.png")));
        QVERIFY(QFile::exists(shots.filePath("language.png")));  // Setup > Language
        for (const EditorEntry& entry : editorList()) {
            // Screenshot names are the caption in lower case, with each run of non-word characters
            // turned into one underscore: "Print Out List" becomes print_out_list.
            const QString name = p.context.text(entry.captionText)
                                     .toLower()
                                     .replace(QRegularExpression("\\W+"), "_");
            QVERIFY2(QFile::exists(shots.filePath(name + ".png")), qPrintable(name));
        }
    }
};

QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
