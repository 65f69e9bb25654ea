#pragma once
// zid-sim's options for several radios: a value "V" is for every radio, "N:V" for radio N
// (1-based) alone; an option may be given several times, later values win.
#include <functional>
#include <string>
#include <vector>

#include "sim/sim_radio.h"

namespace zid::sim {

struct RadioSpec {
    std::string record;  // 20 hex digits, or empty
    std::string file;    // data file, or empty
    SimOptions options;
};

// Applies every value of one option to the specs; `set` stores a value into a spec and
// returns an empty string or what is wrong with it. Returns the problem, naming the option.
std::string applyPerRadio(const std::string& option, const std::vector<std::string>& values,
                          std::vector<RadioSpec>& specs,
                          const std::function<std::string(RadioSpec&, const std::string&)>& set);

// A whole number within [low, high] into target; the problem otherwise.
std::string parseNumber(const std::string& text, long low, long high, long& target);

}  // namespace zid::sim
