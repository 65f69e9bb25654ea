#pragma once
// Texts from the core (language texts, cell and field texts) as Qt strings.
#include <QString>
#include <string_view>

#include "core/text/language.h"

namespace zid::gui {

// Language text n. Language files are UTF-8 whatever the system's own encoding.
inline QString languageText(const LanguageTexts& texts, int n) {
    const std::string_view t = texts.text(n);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

// The core's texts are in the local 8-bit encoding, as the language file is. A text ends
// at its first NUL byte, as a name taken from the radio's bytes may hold one.
inline QString toQString(std::string_view text) {
    const auto end = text.find('\0');
    if (end != std::string_view::npos) text = text.substr(0, end);
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace zid::gui
