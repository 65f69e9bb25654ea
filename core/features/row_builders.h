#pragma once
// Builders for the rows most feature pages are made of: check boxes, lists and numbers on
// one byte, group boxes, and the group/channel reference edits.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/features/form.h"

namespace zid::rowbuild {

std::uint8_t& at(FeatureContext& c, std::size_t offset);
int get(const FeatureContext& c, std::size_t offset);
std::string text(const FeatureContext& c, int n);
std::function<int(const FeatureContext&)> fixedLength(int n);

// The row of a page with that value control id, for setting links and rules after the
// page is built; a table naming a row it does not have is a fault in the table (abort).
FeatureRow& byId(FeaturePage& page, int valueId);

// The rows below are written with their parts named, for example
//   check({.label = 416, .id = 1099, .offset = kCommon + common::kExtPttQt, .help = 117})
// `label` is the language text of the label (0 for none), `id` the value control's id (the
// label's id follows from it), `spin` the spin control's id, `offset` the image byte and
// `help` the help context.

struct GroupBoxFields {
    int label = 0;
    int id = 0;  // the box has one control: label and value share the id
    int help = 0;
};
FeatureRow groupBox(const GroupBoxFields& f);

// How a check box's state reads in lists, the terminal and the print-out.
std::string checkText(const FeatureContext& c, bool on);

// A check box on one byte: `isOn` reads it (by default: the byte is `on`); `on` and `off` are
// stored.
struct CheckFields {
    int label = 0;
    int id = 0;  // the label shares it
    std::size_t offset = 0;
    int help = 0;
    int on = 1;
    int off = 0;
    std::function<bool(int)> isOn = nullptr;
};
FeatureRow check(const CheckFields& f);

// A drop-down list on one byte; the shown item is the one whose data equals the byte.
struct ListFields {
    int label = 0;
    int id = 0;  // the label's id is one less
    std::size_t offset = 0;
    std::vector<std::pair<int, int>> items;  // language text and stored byte of each item
    int help = 0;
};
FeatureRow list(const ListFields& f);

// A number with a spin on one byte, within min..max by 1, wrapping.
struct NumberFields {
    int label = 0;
    int id = 0;  // the label's id is one less
    int spin = 0;
    std::size_t offset = 0;
    int min = 0;
    int max = 0;
    int length = 0;  // characters that can be typed
    int help = 0;
};
FeatureRow number(const NumberFields& f);

// The highest group or channel number a reference byte can hold (0xFF means "not set").
inline constexpr long kHighestReferenceNumber = 254;
// Image offset of group/channel reference slot k (0 priority 1, 1 priority 2, 2 home, 3 emergency).
std::size_t referenceAt(int slot);
// The group or channel byte of a reference: shown 1-based, empty = not set; a group or
// channel that does not exist is refused with text 241; a new group clears the channel.
struct ReferenceFields {
    int label = 0;  // 0: no label (the channel edit beside its group)
    int id = 0;     // the label's id is one less
    int slot = 0;
    bool channel = false;  // the channel byte, else the group byte
    int help = 0;
    std::function<bool(const FeatureContext&)> enabled;
};
FeatureRow referenceRow(const ReferenceFields& f);
// A reference is offered while its function is set up; its channel byte only once a group
// is chosen.
std::function<bool(const FeatureContext&)> referenceEnabled(int slot, bool channelByte);

// A length byte and up to 16 DTMF characters in a field of `fieldSize` bytes, the rest 0xFF.
struct DtmfIdFields {
    int label = 0;
    int id = 0;  // the label's id is 100 less
    std::size_t lengthAt = 0;
    std::size_t charsAt = 0;
    std::size_t fieldSize = 0;
    int help = 0;
};
FeatureRow dtmfId(const DtmfIdFields& f);

// A Zendral fleet (100..349, stored less 99 in a byte) and ID (1000..4999, stored less 999 in
// a word); 0xFF and 0xFFFF are "not set" and show empty. Entries are clamped, spins wrap.
struct StoredNumberFields {
    int label = 0;
    int id = 0;  // the label's id is one less
    std::size_t offset = 0;
    int help = 0;
};
FeatureRow fleetRow(const StoredNumberFields& f);
FeatureRow zendralIdRow(const StoredNumberFields& f);

}  // namespace zid::rowbuild
