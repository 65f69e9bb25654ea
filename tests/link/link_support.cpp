#include "tests/link/link_support.h"

namespace zid::test {

ScriptedDevice::Responder simResponder(sim::SimRadio& radio) {
    return [&radio](const std::uint8_t* data, std::size_t count, int speed) {
        std::vector<std::uint8_t> out;
        for (std::size_t i = 0; i < count; ++i) radio.receive(data[i], speed, out);
        return out;
    };
}

const LanguageTexts& texts() {
    // "#N" for the texts 0 to 552, so that a test sees which one a message took; the
    // numbered texts that put a message together are the English ones.
    static const LanguageTexts t = [] {
        std::string bytes;
        for (int n = 0; n < kLanguageTextCount; ++n)
            bytes += std::string(1, '\0') + "#" + std::to_string(n) + "\n";
        LanguageTexts texts;
        texts.parse(bytes);
        texts.fallBackTo(&LanguageTexts::builtinEnglish());
        return texts;
    }();
    return t;
}

}  // namespace zid::test
