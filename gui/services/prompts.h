#pragma once
// Message boxes and file dialogs, behind one seam so that tests can answer them.
#include <QString>
#include <initializer_list>
#include <vector>

class QWidget;

namespace zid::gui {

enum class Icon { Information, Exclamation, Question, Stop };
enum class Answer { Ok, Cancel, Yes, No, Retry };

class Prompts {
  public:
    virtual ~Prompts() = default;
    virtual Answer ask(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                       const std::vector<Answer>& buttons, Answer defaultButton) = 0;
    // An empty name means the user cancelled.
    virtual QString openFileName(QWidget* parent, const QString& filter, const QString& folder) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& filter, const QString& folder,
                                 const QString& name) = 0;

    void inform(QWidget* parent, const QString& text, const QString& caption, Icon icon) {
        ask(parent, text, caption, icon, {Answer::Ok}, Answer::Ok);
    }
};

// The extension a file name typed without one gets in a save dialog: the filter's first
// ("Channel list (*.csv)" gives "csv").
QString defaultSuffix(const QString& filter);

// QMessageBox and QFileDialog.
class QtPrompts : public Prompts {
  public:
    Answer ask(QWidget* parent, const QString& text, const QString& caption, Icon icon,
               const std::vector<Answer>& buttons, Answer defaultButton) override;
    QString openFileName(QWidget* parent, const QString& filter, const QString& folder) override;
    QString saveFileName(QWidget* parent, const QString& filter, const QString& folder,
                         const QString& name) override;
};

}  // namespace zid::gui
