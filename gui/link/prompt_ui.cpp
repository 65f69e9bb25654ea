#include "link/prompt_ui.h"

#include <QApplication>

namespace zid::gui {

namespace {
QString q(std::string_view s) {
    return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

bool PromptUi::askRetry(std::string_view question, std::string_view caption) {
    return context_.prompts->ask(parent_, q(question), q(caption), Icon::Stop,
                                 {Answer::Retry, Answer::Cancel}, Answer::Retry) == Answer::Retry;
}

bool PromptUi::askOkCancel(std::string_view question, std::string_view caption) {
    return context_.prompts->ask(parent_, q(question), q(caption), Icon::Exclamation,
                                 {Answer::Ok, Answer::Cancel}, Answer::Ok) == Answer::Ok;
}

void PromptUi::message(std::string_view text, std::string_view caption, MessageIcon icon) {
    const Icon shown = icon == MessageIcon::Stop      ? Icon::Stop
                       : icon == MessageIcon::Warning ? Icon::Exclamation
                                                      : Icon::Information;
    context_.prompts->inform(parent_, q(text), q(caption), shown);
}

void PromptUi::pump() {
    // Repaint only: a click must not start a second command while one is on the line.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace zid::gui
