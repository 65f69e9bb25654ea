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

}  // namespace zid
