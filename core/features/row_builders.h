#pragma once
// Builders for the rows most feature pages are made of: check boxes, lists and numbers on
// one byte, group boxes, and the group/channel reference edits.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "features/form.h"

namespace zid::rowbuild {

std::uint8_t& at(FeatureContext& c, std::size_t offset);
int get(const FeatureContext& c, std::size_t offset);
std::string text(const FeatureContext& c, int n);
std::function<int(const FeatureContext&)> fixedLength(int n);

// The row of a page with that value control id, for setting links and rules after the
// page is built; a table naming a row it does not have is a fault in the table (abort).
FeatureRow& byId(FeaturePage& page, int valueId);

FeatureRow groupBox(int labelText, int id, int help);
// How a check box's state reads in lists, the terminal and the print-out.
std::string checkText(const FeatureContext& c, bool on);

// A check box on one byte: `isOn` reads it, `onValue`/`offValue` are stored.
FeatureRow check(int labelText, int id, std::size_t offset, int help, int onValue = 1,
                 int offValue = 0, std::function<bool(int)> isOn = nullptr);
// A drop-down list on one byte; the shown item is the one whose data equals the byte.
FeatureRow list(int labelText, int id, std::size_t offset, std::vector<std::pair<int, int>> items,
                int help);
// A number with a spin on one byte, within min..max by 1, wrapping.
FeatureRow number(int labelText, int id, int spin, std::size_t offset, int min, int max, int help,
                  int length);

// The highest group or channel number a reference byte can hold (0xFF means "not set").
inline constexpr long kHighestReferenceNumber = 254;
// Image offset of group/channel reference slot k (0 priority 1, 1 priority 2, 2 home, 3 emergency).
std::size_t referenceAt(int slot);
// The group or channel byte of a reference: shown 1-based, empty = not set; a group or
// channel that does not exist is refused with text 241; a new group clears the channel.
FeatureRow referenceRow(int slot, bool channelByte, int labelText, int valueId, int help,
                        std::function<bool(const FeatureContext&)> enabled);
// A reference is offered while its function is set up; its channel byte only once a group
// is chosen.
std::function<bool(const FeatureContext&)> referenceEnabled(int slot, bool channelByte);

// A length byte and up to 16 DTMF characters in a field of `fieldSize` bytes, the rest 0xFF.
FeatureRow dtmfId(int labelText, int id, std::size_t lengthAt, std::size_t charsAt,
                  std::size_t fieldSize, int help);

// A Zendral fleet (100..349, stored less 99 in a byte) and ID (1000..4999, stored less 999 in
// a word); 0xFF and 0xFFFF are "not set" and show empty. Entries are clamped, spins wrap.
FeatureRow fleetRow(int labelText, int id, std::size_t offset, int help);
FeatureRow zendralIdRow(int labelText, int id, std::size_t offset, int help);

}  // namespace zid::rowbuild
