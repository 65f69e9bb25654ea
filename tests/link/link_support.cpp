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
    static const LanguageTexts t = LanguageTexts::placeholder();
    return t;
}

}  // namespace zid::test
