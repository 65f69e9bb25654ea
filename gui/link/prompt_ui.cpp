/*
 * Turns the transfer's retry, OK/Cancel and message requests into the application's prompt dialogs
 * over the current parent window. It maps the core's answer and icon enums onto those of the
 * prompt service.
 */
#include "gui/link/prompt_ui.h"

#include <QApplication>

#include "gui/services/qt_text.h"

namespace zid::gui {

bool PromptUi::askRetry(std::string_view question, std::string_view caption) {
    // Retry is the default answer, and only Retry gives true.
    return context_.prompts->ask(parent_, toQString(question), toQString(caption), Icon::Stop,
                                 {Answer::Retry, Answer::Cancel}, Answer::Retry) == Answer::Retry;
}

bool PromptUi::askOkCancel(std::string_view question, std::string_view caption,
                           DefaultAnswer defaultAnswer) {
    return context_.prompts->ask(
               parent_, toQString(question), toQString(caption), Icon::Exclamation,
               {Answer::Ok, Answer::Cancel},
               defaultAnswer == DefaultAnswer::Ok ? Answer::Ok : Answer::Cancel) == Answer::Ok;
}

void PromptUi::message(std::string_view text, std::string_view caption, MessageIcon icon) {
    const Icon shown = icon == MessageIcon::Stop      ? Icon::Stop
                       : icon == MessageIcon::Warning ? Icon::Exclamation
                                                      : Icon::Information;
    context_.prompts->inform(parent_, toQString(text), toQString(caption), shown);
}

void PromptUi::pump() {
    // Repaint only: a click must not start a second command while one is on the line.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace zid::gui
