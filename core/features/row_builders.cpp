#include "features/row_builders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "areas/channel_references.h"
#include "channels/channel_store.h"
#include "grid/char_filter.h"
#include "model/numeric_text.h"
#include "text/language.h"
#include "text/text_ids.h"

namespace zid::rowbuild {

using namespace layout;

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

FeatureRow& byId(FeaturePage& page, int valueId) {
    for (FeatureRow& r : page.rows)
        if (valueId != 0 && r.valueId == valueId) return r;
    std::fprintf(stderr, "page %d has no row %d\n", page.captionText, valueId);
    std::abort();
}

FeatureRow groupBox(int labelText, int id, int help) {
    FeatureRow r;
    r.labelId = r.valueId = id;
    r.labelText = labelText;
    r.kind = RowKind::GroupBox;
    r.help = help;
    return r;
}

std::string checkText(const FeatureContext& c, bool on) {
    return std::string(c.texts.text(on ? txt::kCheckOnText : txt::kCheckOffText));
}

// A check box on one byte: `isOn` reads it, `onValue`/`offValue` are stored.
FeatureRow check(int labelText, int id, std::size_t offset, int help, int onValue, int offValue,
                 std::function<bool(int)> isOn) {
    FeatureRow r;
    r.labelId = r.valueId = id;
    r.labelText = labelText;
    r.kind = RowKind::Check;
    r.help = help;
    if (!isOn) isOn = [onValue](int v) { return v == onValue; };
    r.number = [offset, isOn](const FeatureContext& c) { return isOn(get(c, offset)) ? 1 : 0; };
    r.text = [r](const FeatureContext& c) { return checkText(c, r.number(c) != 0); };
    r.choose = [offset, onValue, offValue](FeatureContext& c, int on) {
        at(c, offset) = static_cast<std::uint8_t>(on ? onValue : offValue);
    };
    return r;
}

// A drop-down list on one byte; the shown item is the one whose data equals the byte.
FeatureRow list(int labelText, int id, std::size_t offset, std::vector<std::pair<int, int>> items,
                int help) {
    FeatureRow r;
    r.labelId = id - 1;
    r.valueId = id;
    r.labelText = labelText;
    r.kind = RowKind::List;
    r.help = help;
    r.options = [items](const FeatureContext& c) {
        std::vector<ListItem> out;
        for (auto [t, data] : items) out.push_back({text(c, t), data});
        return out;
    };
    r.number = [offset](const FeatureContext& c) { return get(c, offset); };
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

// A number with a spin on one byte: 0..max by 1, an optional special text for one value.
FeatureRow number(int labelText, int id, int spin, std::size_t offset, int min, int max, int help,
                  int length) {
    FeatureRow r;
    r.labelId = id - 1;
    r.valueId = id;
    r.spinId = spin;
    r.labelText = labelText;
    r.kind = RowKind::EditSpin;
    r.filter = filter::kDigits;
    r.maxLength = fixedLength(length);
    r.help = help;
    r.number = [offset](const FeatureContext& c) { return get(c, offset); };
    r.text = [offset](const FeatureContext& c) { return std::to_string(get(c, offset)); };
    r.commit = [offset, min, max](FeatureContext& c, const std::string& t) {
        at(c, offset) = static_cast<std::uint8_t>(rows::clampToStep(parseInteger(t), min, max, 1));
        return CommitOutcome{};
    };
    r.step = [offset, min, max](FeatureContext& c, int d) {
        at(c, offset) = static_cast<std::uint8_t>(rows::wrapStep(get(c, offset), min, max, 1, d));
    };
    return r;
}

std::size_t referenceAt(int slot) {
    return kCommon + common::channelReference(slot);
}

std::function<bool(const FeatureContext&)> referenceEnabled(int slot, bool channelByte) {
    return [slot, channelByte](const FeatureContext& c) {
        return referenceInUse(c.image, slot) && (!channelByte || get(c, referenceAt(slot)) != 0xFF);
    };
}

FeatureRow referenceRow(int slot, bool channelByte, int labelText, int valueId, int help,
                        std::function<bool(const FeatureContext&)> enabled) {
    FeatureRow r;
    r.labelId = labelText ? valueId - 1 : 0;
    r.valueId = valueId;
    r.labelText = labelText;
    r.kind = RowKind::Edit;
    r.filter = filter::kDigits;
    r.maxLength = fixedLength(3);
    r.help = help;
    const std::size_t groupAt = referenceAt(slot);
    const std::size_t offset = channelByte ? groupAt + 1 : groupAt;
    r.number = [offset](const FeatureContext& c) { return get(c, offset); };
    r.text = [offset, enabled](const FeatureContext& c) {
        // A disabled reference shows nothing.
        if (!enabled(c) || get(c, offset) == 0xFF) return std::string();
        return std::to_string(get(c, offset) + 1);
    };
    r.commit = [offset, groupAt, channelByte](FeatureContext& c, const std::string& t) {
        // A channel belongs to its group: another group (or none) leaves no channel behind.
        auto store = [&c, offset, groupAt, channelByte](std::uint8_t value) {
            if (!channelByte && value != get(c, groupAt)) at(c, groupAt + 1) = 0xFF;
            at(c, offset) = value;
        };
        if (t.empty()) {
            store(0xFF);
            return CommitOutcome{};
        }
        const long n = parseInteger(t);
        if (!channelByte && get(c, offset) != 0xFF && n == get(c, offset) + 1)
            return CommitOutcome{};
        if (n < 1 || n > kHighestReferenceNumber) return CommitOutcome{false, 241};
        const ChannelStore reader = ChannelStore::reader(c.image);
        const bool exists = channelByte
                                ? reader.channelExists(get(c, groupAt), static_cast<int>(n) - 1)
                                : reader.groupInUse(static_cast<int>(n) - 1);
        if (!exists) return CommitOutcome{false, 241};
        store(static_cast<std::uint8_t>(n - 1));
        return CommitOutcome{};
    };
    r.enabled = std::move(enabled);
    r.refreshes = refresh::kChannelInfo;
    return r;
}

FeatureRow dtmfId(int labelText, int id, std::size_t lengthAt, std::size_t charsAt,
                  std::size_t fieldSize, int help) {
    static constexpr std::size_t kLongest = 16;
    FeatureRow r;
    r.labelId = id - 100;
    r.valueId = id;
    r.labelText = labelText;
    r.kind = RowKind::Edit;
    r.filter = filter::kDtmf;
    r.fixedPitch = true;
    r.maxLength = fixedLength(static_cast<int>(kLongest));
    r.help = help;
    r.text = [lengthAt, charsAt](const FeatureContext& c) {
        const std::size_t n = std::min<std::size_t>(get(c, lengthAt), kLongest);
        std::string t;
        for (std::size_t i = 0; i < n; ++i) t += static_cast<char>(get(c, charsAt + i));
        return t;
    };
    r.commit = [lengthAt, charsAt, fieldSize](FeatureContext& c, const std::string& t) {
        auto field = c.image.mainSpan(charsAt, fieldSize);
        std::fill(field.begin(), field.end(), 0xFF);
        const std::size_t n = std::min(t.size(), kLongest);
        std::copy_n(t.begin(), n, field.begin());
        at(c, lengthAt) = static_cast<std::uint8_t>(n);
        return CommitOutcome{};
    };
    return r;
}

namespace {

// An edit over a stored number shown with an offset; `stored` reads the raw value, with
// `unset` for "not set", and `store` writes one.
FeatureRow offsetNumber(int labelText, int id, int help, int length, int min, int max, int shift,
                        int unset, std::function<int(const FeatureContext&)> stored,
                        std::function<void(FeatureContext&, int)> store) {
    FeatureRow r;
    r.labelId = id - 1;
    r.valueId = id;
    r.labelText = labelText;
    r.kind = RowKind::Edit;
    r.filter = filter::kDigits;
    r.maxLength = fixedLength(length);
    r.help = help;
    r.number = stored;
    r.text = [stored, shift, unset](const FeatureContext& c) {
        const int v = stored(c);
        return v == unset ? std::string() : std::to_string(v + shift);
    };
    r.commit = [store, min, max, shift](FeatureContext& c, const std::string& t) {
        store(c, rows::clampToStep(parseInteger(t), min, max, 1) - shift);
        return CommitOutcome{};
    };
    r.step = [stored, store, min, max, shift, unset](FeatureContext& c, int d) {
        const int v = stored(c);
        const int shown = v == unset ? min - 1 : v + shift;  // not set: outside the range
        store(c, rows::wrapStep(shown, min, max, 1, d) - shift);
    };
    return r;
}

}  // namespace

FeatureRow fleetRow(int labelText, int id, std::size_t offset, int help) {
    return offsetNumber(
        labelText, id, help, 3, 100, 349, 99, 0xFF,
        [offset](const FeatureContext& c) { return get(c, offset); },
        [offset](FeatureContext& c, int v) { at(c, offset) = static_cast<std::uint8_t>(v); });
}

FeatureRow zendralIdRow(int labelText, int id, std::size_t offset, int help) {
    return offsetNumber(
        labelText, id, help, 4, 1000, 4999, 999, 0xFFFF,
        [offset](const FeatureContext& c) { return static_cast<int>(c.image.word(offset)); },
        [offset](FeatureContext& c, int v) {
            c.image.setWord(offset, static_cast<std::uint16_t>(v));
        });
}

}  // namespace zid::rowbuild
