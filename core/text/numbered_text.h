#pragma once
// A language text with its values filled in: the one way the core words a message, so that a
// translation decides the word order and the core only gives the values.
#include <string>
#include <vector>

#include "core/text/language.h"
#include "core/text/text_format.h"

namespace zid {

inline std::string formatText(const LanguageTexts& texts, int n,
                              const std::vector<TextArg>& args = {}) {
    return formatText(texts.text(n), args);
}

// A message decided where no texts are at hand, worded later by whoever shows it.
struct TextMessage {
    int text = 0;  // none
    std::vector<TextArg> args;
    bool empty() const { return text == 0; }
};

inline std::string formatText(const LanguageTexts& texts, const TextMessage& message) {
    return message.empty() ? std::string() : formatText(texts, message.text, message.args);
}

}  // namespace zid
