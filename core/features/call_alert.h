#pragma once
// Call Alert and Transpond of a decoder (2-Tone codes and DTMF): the pair is kept in two
// bytes, an alert mode and an alert byte, which neither setting owns alone.
#include <cstddef>
#include <cstdint>

#include "core/features/form.h"

namespace zid {

struct CallAlert {
    int alert = 0;  // 0, 1 or 2
    bool transpond = false;
    bool operator==(const CallAlert&) const = default;
};

struct AlertBytes {
    std::uint8_t mode = 0;
    std::uint8_t alert = 0;
    bool operator==(const AlertBytes&) const = default;
};

CallAlert readCallAlert(AlertBytes bytes);
AlertBytes callAlertBytes(CallAlert setting);

// The Call Alert list and the Transpond check box over the bytes at `modeAt` and `alertAt`;
// `id` is the value control's id.
struct CallAlertFields {
    int id = 0;
    std::size_t modeAt = 0;
    std::size_t alertAt = 0;
    int help = 0;
};
FeatureRow callAlertRow(const CallAlertFields& f);
FeatureRow transpondRow(const CallAlertFields& f);

}  // namespace zid
