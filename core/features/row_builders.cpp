/*
 * Builds the common feature rows from small named-field structs. Each builder fills in a
 * FeatureRow: its ids, kind, input filter and help, plus callbacks that read or write the image's
 * main bytes through at and get. The callbacks capture offsets and limits by value, so a row stays
 * valid after its fields struct is gone. Reference rows pair a group byte with the channel byte
 * after it. When a new group is stored, the channel is cleared. Fleet and Zendral ID rows share
 * offsetNumber, which maps a stored value to the shown one by a shift, with a sentinel meaning not
 * set.
 */
#include "core/features/row_builders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/areas/channel_references.h"
#include "core/channels/channel_store.h"
#include "core/grid/char_filter.h"
#include "core/model/numeric_text.h"
#include "core/text/language.h"
#include "core/text/text_ids.h"

namespace zid::rowbuild {

using namespace layout;

// Returns a reference into the image, so assigning through it changes the image directly.
std::uint8_t& at(FeatureContext& c, std::size_t offset) {
    return c.image.mainByte(offset);
}
int get(const FeatureContext& c, std::size_t offset) {
    return c.image.mainByte(offset);
}
std::string text(const FeatureContext& c, int n) {
    return std::string(c.texts.text(n));
}
std::function<int(const FeatureContext&)> fixedLength(int n) {
    return [n](const FeatureContext&) { return n; };
}

// Searches the rows in order; a value id of 0 never matches. On a miss it prints the page's
// caption text id and the missing id, then aborts.
FeatureRow& byId(FeaturePage& page, int valueId) {
    for (FeatureRow& r : page.rows)
        if (valueId != 0 && r.valueId == valueId) return r;
    std::fprintf(stderr, "page %d has no row %d\n", page.captionText, valueId);
    std::abort();
}

FeatureRow groupBox(const GroupBoxFields& f) {
    FeatureRow r;
    r.labelId = r.valueId = f.id;
    r.labelText = f.label;
    r.kind = RowKind::GroupBox;
    r.help = f.help;
    return r;
}

std::string checkText(const FeatureContext& c, bool on) {
    return std::string(c.texts.text(on ? txt::kCheckOnText : txt::kCheckOffText));
}

FeatureRow check(const CheckFields& f) {
    const std::size_t offset = f.offset;
    const int onValue = f.on, offValue = f.off;
    std::function<bool(int)> isOn = f.isOn;
    FeatureRow r;
    r.labelId = r.valueId = f.id;
    r.labelText = f.label;
    r.kind = RowKind::Check;
    r.help = f.help;
    // Without a custom test, the byte reads as on only when it equals on exactly. With a custom
    // test such as v != 0, any nonzero byte reads as on, yet choose still stores exactly on or
    // off.
    if (!isOn) isOn = [onValue](int v) { return v == onValue; };
    r.number = [offset, isOn](const FeatureContext& c) { return isOn(get(c, offset)) ? 1 : 0; };
    // r is copied after number is set, so the captured copy carries the reader this text uses.
    r.text = [r](const FeatureContext& c) { return checkText(c, r.number(c) != 0); };
    r.choose = [offset, onValue, offValue](FeatureContext& c, int on) {
        at(c, offset) = static_cast<std::uint8_t>(on ? onValue : offValue);
    };
    return r;
}

FeatureRow list(const ListFields& f) {
    const std::size_t offset = f.offset;
    // This only refers to f.items; the lambdas below take their own copies.
    const std::vector<std::pair<int, int>>& items = f.items;
    FeatureRow r;
    r.labelId = f.id - 1;
    r.valueId = f.id;
    r.labelText = f.label;
    r.kind = RowKind::List;
    r.help = f.help;
    r.options = [items](const FeatureContext& c) {
        std::vector<ListItem> out;
        for (auto [t, data] : items) out.push_back({text(c, t), data});
        return out;
    };
    r.number = [offset](const FeatureContext& c) { return get(c, offset); };
    // A byte that matches no item's data shows an empty string.
    r.text = [items, offset](const FeatureContext& c) {
        for (auto [t, data] : items)
            if (data == get(c, offset)) return text(c, t);
        return std::string();
    };
    r.choose = [offset](FeatureContext& c, int data) {
        at(c, offset) = static_cast<std::uint8_t>(data);
    };
    return r;
}

FeatureRow number(const NumberFields& f) {
    const std::size_t offset = f.offset;
    const int min = f.min, max = f.max;
    FeatureRow r;
    r.labelId = f.id - 1;
    r.valueId = f.id;
    r.spinId = f.spin;
    r.labelText = f.label;
    r.kind = RowKind::EditSpin;
    r.filter = filter::kDigits;
    r.maxLength = fixedLength(f.length);
    r.help = f.help;
    r.number = [offset](const FeatureContext& c) { return get(c, offset); };
    r.text = [offset](const FeatureContext& c) { return std::to_string(get(c, offset)); };
    r.commit = [offset, min, max](FeatureContext& c, const std::string& t) {
        // Typed text is parsed and then clamped to min..max before being narrowed to a byte.
        at(c, offset) = static_cast<std::uint8_t>(rows::clampToStep(parseInteger(t), min, max, 1));
        return CommitOutcome{};
    };
    r.step = [offset, min, max](FeatureContext& c, int d) {
        // The spin moves the current byte by d in steps of 1, wrapping within min..max.
        at(c, offset) = static_cast<std::uint8_t>(rows::wrapStep(get(c, offset), min, max, 1, d));
    };
    return r;
}

std::size_t referenceAt(int slot) {
    return kCommon + common::channelReference(slot);
}

std::function<bool(const FeatureContext&)> referenceEnabled(int slot, bool channelByte) {
    return [slot, channelByte](const FeatureContext& c) {
        // A group edit depends only on the slot being in use. A channel edit also needs the group
        // byte, at the slot's first offset, to be set rather than 0xFF.
        return referenceInUse(c.image, slot) && (!channelByte || get(c, referenceAt(slot)) != 0xFF);
    };
}

FeatureRow referenceRow(const ReferenceFields& f) {
    const bool channelByte = f.channel;
    std::function<bool(const FeatureContext&)> enabled = f.enabled;
    FeatureRow r;
    // A row with no label gets label id 0 instead of id - 1.
    r.labelId = f.label ? f.id - 1 : 0;
    r.valueId = f.id;
    r.labelText = f.label;
    r.kind = RowKind::Edit;
    r.filter = filter::kDigits;
    r.maxLength = fixedLength(3);
    r.help = f.help;
    const std::size_t groupAt = referenceAt(f.slot);
    // The group byte comes first, and its channel byte follows directly after it.
    const std::size_t offset = channelByte ? groupAt + 1 : groupAt;
    r.number = [offset](const FeatureContext& c) { return get(c, offset); };
    r.text = [offset, enabled](const FeatureContext& c) {
        // A disabled reference shows nothing.
        if (!enabled(c) || get(c, offset) == 0xFF) return std::string();
        // Stored numbers are 0-based: a byte of 4 shows as "5".
        return std::to_string(get(c, offset) + 1);
    };
    r.commit = [offset, groupAt, channelByte](FeatureContext& c, const std::string& t) {
        // A channel belongs to its group: another group (or none) leaves no channel behind.
        auto store = [&c, offset, groupAt, channelByte](std::uint8_t value) {
            // Only a group write that changes the group sets the channel to 0xFF. Clearing the
            // group with an empty entry also clears the channel, unless the group was already
            // 0xFF.
            if (!channelByte && value != get(c, groupAt)) at(c, groupAt + 1) = 0xFF;
            at(c, offset) = value;
        };
        if (t.empty()) {
            store(0xFF);
            return CommitOutcome{};
        }
        const long n = parseInteger(t);
        // Typing the group number already stored returns before any checks, so its channel stays.
        // The channel byte has no such shortcut.
        if (!channelByte && get(c, offset) != 0xFF && n == get(c, offset) + 1)
            return CommitOutcome{};
        // Numbers outside 1..254 are refused with text 241. For example, "255" is refused because
        // 0xFF means not set.
        if (n < 1 || n > kHighestReferenceNumber) return CommitOutcome{false, 241};
        const ChannelStore reader = ChannelStore::reader(c.image);
        // A channel is checked within the group currently stored, and a group is checked for being
        // in use.
        const bool exists = channelByte
                                ? reader.channelExists(get(c, groupAt), static_cast<int>(n) - 1)
                                : reader.groupInUse(static_cast<int>(n) - 1);
        if (!exists) return CommitOutcome{false, 241};
        store(static_cast<std::uint8_t>(n - 1));
        return CommitOutcome{};
    };
    // The text callback already holds its own copy of enabled, so moving it into the row here is
    // safe.
    r.enabled = std::move(enabled);
    r.refreshes = refresh::kChannelInfo;
    return r;
}

FeatureRow dtmfId(const DtmfIdFields& f) {
    static constexpr std::size_t kLongest = 16;
    const std::size_t lengthAt = f.lengthAt, charsAt = f.charsAt, fieldSize = f.fieldSize;
    FeatureRow r;
    r.labelId = f.id - 100;
    r.valueId = f.id;
    r.labelText = f.label;
    r.kind = RowKind::Edit;
    r.filter = filter::kDtmf;
    r.fixedPitch = true;
    r.maxLength = fixedLength(static_cast<int>(kLongest));
    r.help = f.help;
    r.text = [lengthAt, charsAt](const FeatureContext& c) {
        // The length byte is capped at 16, so a length of 0xFF reads 16 characters.
        const std::size_t n = std::min<std::size_t>(get(c, lengthAt), kLongest);
        std::string t;
        for (std::size_t i = 0; i < n; ++i) t += static_cast<char>(get(c, charsAt + i));
        return t;
    };
    r.commit = [lengthAt, charsAt, fieldSize](FeatureContext& c, const std::string& t) {
        auto field = c.image.mainSpan(charsAt, fieldSize);
        // The whole field is set to 0xFF before the new characters are copied in. Text longer than
        // 16 is cut, and the length byte records the count actually kept.
        std::fill(field.begin(), field.end(), 0xFF);
        const std::size_t n = std::min(t.size(), kLongest);
        std::copy_n(t.begin(), n, field.begin());
        at(c, lengthAt) = static_cast<std::uint8_t>(n);
        return CommitOutcome{};
    };
    return r;
}

namespace {

// An edit over a stored number shown `shift` more, within min..max as shown; `stored` reads
// the raw value, with `unset` for "not set", and `store` writes one.
struct OffsetNumberFields {
    int length = 0;
    int min = 0;
    int max = 0;
    int shift = 0;
    int unset = 0;
    std::function<int(const FeatureContext&)> stored;
    std::function<void(FeatureContext&, int)> store;
};
// Shown value = stored + shift, and commits store shown - shift. The sentinel unset shows empty.
FeatureRow offsetNumber(const StoredNumberFields& names, const OffsetNumberFields& f) {
    const int min = f.min, max = f.max, shift = f.shift, unset = f.unset;
    const auto& stored = f.stored;
    const auto& store = f.store;
    FeatureRow r;
    r.labelId = names.id - 1;
    r.valueId = names.id;
    r.labelText = names.label;
    r.kind = RowKind::Edit;
    r.filter = filter::kDigits;
    r.maxLength = fixedLength(f.length);
    r.help = names.help;
    r.number = stored;
    r.text = [stored, shift, unset](const FeatureContext& c) {
        const int v = stored(c);
        return v == unset ? std::string() : std::to_string(v + shift);
    };
    r.commit = [store, min, max, shift](FeatureContext& c, const std::string& t) {
        // For example, a fleet entry of "150" is clamped within 100..349 and stored as 51.
        store(c, rows::clampToStep(parseInteger(t), min, max, 1) - shift);
        return CommitOutcome{};
    };
    r.step = [stored, store, min, max, shift, unset](FeatureContext& c, int d) {
        const int v = stored(c);
        // For example, an unset fleet starts from a shown 99, so the first step begins from just
        // below the range.
        const int shown = v == unset ? min - 1 : v + shift;  // not set: outside the range
        store(c, rows::wrapStep(shown, min, max, 1, d) - shift);
    };
    return r;
}

}  // namespace

FeatureRow fleetRow(const StoredNumberFields& f) {
    const std::size_t offset = f.offset;
    // A stored byte of 1..250 shows as 100..349; for example, byte 1 shows "100".
    return offsetNumber(
        f, {.length = 3,
            .min = 100,
            .max = 349,
            .shift = 99,
            .unset = 0xFF,
            .stored = [offset](const FeatureContext& c) { return get(c, offset); },
            .store = [offset](FeatureContext& c,
                              int v) { at(c, offset) = static_cast<std::uint8_t>(v); }});
}

FeatureRow zendralIdRow(const StoredNumberFields& f) {
    const std::size_t offset = f.offset;
    // The ID uses a whole word: stored 1..4000 shows as 1000..4999, and 0xFFFF shows empty.
    return offsetNumber(
        f,
        {.length = 4,
         .min = 1000,
         .max = 4999,
         .shift = 999,
         .unset = 0xFFFF,
         .stored =
             [offset](const FeatureContext& c) { return static_cast<int>(c.image.word(offset)); },
         .store = [offset](FeatureContext& c,
                           int v) { c.image.setWord(offset, static_cast<std::uint16_t>(v)); }});
}

}  // namespace zid::rowbuild
