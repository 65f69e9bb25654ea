/*
 * Keeps one help window for the whole program: showPage makes it on first use, reuses it while it
 * lives, and it deletes itself when closed. Page names are resolved in the help folder, and any
 * that is missing falls back to index.html.
 */
#include "gui/services/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/text/language.h"
#include "gui/services/qt_paths.h"
#include "gui/services/qt_text.h"

namespace zid::gui {

namespace {
// Guarded pointer: it turns null once the window closes and deletes itself, so the next show makes
// a new window.
QPointer<HelpWindow> shared;
// Held as a pointer and not copied; useTexts(nullptr) turns the title back to the built-in English
// texts.
const LanguageTexts* programTexts = nullptr;
}  // namespace

void HelpWindow::useTexts(const LanguageTexts* texts) {
    programTexts = texts;
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent, Qt::Window) {
    setObjectName("HelpWindow");
    setWindowTitle(
        languageText(programTexts ? *programTexts : LanguageTexts::builtinEnglish(), 1200));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("helpBrowser");
    browser_->setOpenLinks(true);
    // Search paths let relative links inside the pages resolve against the help folder.
    browser_->setSearchPaths({helpFolder()});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 520);
}

// Checked in order: help beside the program, then the installed data folder. Each counts only when
// it holds index.html; the build-time data folder is returned without a check.
QString HelpWindow::helpFolder() {
    const QString beside = QCoreApplication::applicationDirPath() + "/help";
    if (QFileInfo::exists(beside + "/index.html")) return beside;
    const QString installed =
        fromPath(installedDataDir(toPath(QCoreApplication::applicationDirPath())) / "help");
    if (QFileInfo::exists(installed + "/index.html")) return installed;
    return QString(ZID_DATA_DIR) + "/help";
}

void HelpWindow::openTopic(int context) {
    openPage(context == 0 ? QString() : QString("%1.html").arg(context));
}

void HelpWindow::openPage(const QString& name) {
    QString page = name;
    // current_ records the page actually shown, so after a fallback it reads "index.html".
    if (page.isEmpty() || !QFileInfo::exists(helpFolder() + "/" + page)) page = "index.html";
    current_ = page;
    browser_->setSource(QUrl::fromLocalFile(helpFolder() + "/" + page));
}

HelpWindow* HelpWindow::show(QWidget* parent, int context) {
    return showPage(parent, context == 0 ? QString() : QString("%1.html").arg(context));
}

QString HelpWindow::pageOf(int context, int fallback) {
    // Example: pageOf(305, 300) gives "305.html" if that file exists, else "300.html" if it
    // exists, else an empty name; a topic of 0 is skipped.
    for (int topic : {context, fallback}) {
        const QString page = QString("%1.html").arg(topic);
        if (topic != 0 && QFileInfo::exists(helpFolder() + "/" + page)) return page;
    }
    return {};
}

HelpWindow* HelpWindow::show(QWidget* parent, int context, int fallback) {
    return showPage(parent, pageOf(context, fallback));
}

HelpWindow* HelpWindow::showPage(QWidget* parent, const QString& page) {
    if (!shared) {
        shared = new HelpWindow(parent);
        shared->setAttribute(Qt::WA_DeleteOnClose);
    }
    shared->openPage(page);
    // Qualified because the static show overloads hide QDialog::show by name.
    shared->QDialog::show();
    shared->raise();
    return shared;
}

}  // namespace zid::gui
