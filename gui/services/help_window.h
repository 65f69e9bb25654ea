#pragma once
// Help topics by context number, from the HTML pages in the help folder.
#include <QDialog>

class QTextBrowser;

namespace zid {
class LanguageTexts;
}

namespace zid::gui {

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent);
    // The texts the window's title comes from (the built-in English ones while none are set);
    // the owner of the texts sets them back to none before they go.
    static void useTexts(const LanguageTexts* texts);
    // Opens (or reuses) the help window at a topic; 0 or a missing topic shows the contents.
    static HelpWindow* show(QWidget* parent, int context);
    // A field's topic, or its window's (`fallback`) when the field has no page of its own.
    static HelpWindow* show(QWidget* parent, int context, int fallback);
    // The page either of those opens: the first of the two topics with a page, else none.
    static QString pageOf(int context, int fallback);
    // A page of the help folder by its file name ("fleet.html"), for windows of our own.
    static HelpWindow* showPage(QWidget* parent, const QString& page);
    void openTopic(int context);
    void openPage(const QString& page);
    QString currentPage() const { return current_; }
    static QString helpFolder();

  private:
    QTextBrowser* browser_;
    QString current_;
};

}  // namespace zid::gui
