/*
 * Edits the remote and repeater channel lists as grids of group and channel numbers, one
 * ChannelPair per row. Numbers are shown and typed 1-based, and 0xFF marks an unset part. The
 * group must be set before the channel, so editColumn sends a channel edit to the group column
 * first. A commit checks the store that the group is in use and the channel exists; for the remote
 * list it also checks that no other row names the same channel.
 */
#include "core/features/channel_lists.h"

#include "core/areas/remote_list.h"
#include "core/channels/channel_store.h"
#include "core/features/editor_list.h"
#include "core/grid/char_filter.h"
#include "core/model/model_tables.h"
#include "core/model/numeric_text.h"
#include "core/model/records.h"

namespace zid {

namespace {

constexpr int kGroupColumn = 1, kChannelColumn = 2;
// Message ids returned with a rejected commit, or when opening the remote list.
constexpr int kMissing = 241, kAlreadyListed = 239, kNotAvailable = 238;
constexpr long kHighestNumber = 254;  // 0xFF means "not set"

ChannelPair entryOf(RadioImage& image, bool repeater, int row) {
    return repeater ? repeaterEntry(image, row) : remoteEntry(image, row);
}

}  // namespace

ChannelListGrid::ChannelListGrid(RadioImage& image, bool repeater)
    : image_(image), repeater_(repeater) {}

int ChannelListGrid::rowCount() const {
    return repeater_ ? layout::common::kRepeaterListEntries : kRemoteListRows;
}

// Remote entries beyond the radio's capacity cannot be used.
bool ChannelListGrid::usable(int row) const {
    if (repeater_) return true;
    const auto capacity = remoteListCapacity(image_);
    // With no known capacity, no remote row is usable.
    return capacity && row < *capacity;
}

std::string ChannelListGrid::cellText(int row, int column) const {
    if (column == 0) return std::to_string(row + 1);
    const ChannelPair entry = entryOf(image_, repeater_, row);
    const int value = column == kGroupColumn ? entry.group() : entry.channel();
    // 0xFF (not set) shows as an empty cell.
    return value == 0xFF ? std::string() : std::to_string(value);
}

CellEditor ChannelListGrid::editor(int row, int column) const {
    if (column == 0 || !usable(row)) return {};
    // The channel cannot be edited while the group is unset.
    if (column == kChannelColumn && entryOf(image_, repeater_, row).group() == 0xFF) return {};
    return {EditorKind::Edit, filter::kDigits, 3, {}};
}

int ChannelListGrid::editColumn(int row, int column) const {
    if (column == kChannelColumn && entryOf(image_, repeater_, row).group() == 0xFF)
        return kGroupColumn;
    return column;
}

CommitResult ChannelListGrid::commitText(int row, int column, const std::string& text) {
    if (row < 0 || row >= rowCount() || column == 0 || !usable(row)) return {false, 0};
    ChannelPair entry = entryOf(image_, repeater_, row);
    const ChannelStore store = ChannelStore::reader(image_);
    const long n = text.empty() ? 0 : parseInteger(text);
    if (column == kGroupColumn) {
        if (text.empty()) {
            // Clearing the group clears the whole entry, channel included.
            entry.clear();
            return {};
        }
        // n is 1-based, so group 3 checks store group index 2; 254 is the limit because 0xFF means
        // unset.
        if (n < 1 || n > kHighestNumber || !store.groupInUse(static_cast<int>(n) - 1))
            return {false, kMissing};
        // A channel belongs to its group: another group leaves no channel behind.
        if (n != entry.group()) entry.set(static_cast<int>(n), 0xFF);
        return {};
    }
    if (entry.group() == 0xFF) return {false, 0};
    if (text.empty()) {
        entry.set(entry.group(), 0xFF);
        return {};
    }
    // Retyping the current channel is accepted without further checks.
    if (n == entry.channel()) return {};
    if (n < 1 || n > kHighestNumber ||
        !store.channelExists(entry.group() - 1, static_cast<int>(n) - 1))
        return {false, kMissing};
    // Remote list only: the same group and channel may not appear in two rows.
    if (!repeater_)
        for (int i = 0; i < kRemoteListRows; ++i)
            if (i != row && remoteEntry(image_, i).names(entry.group(), static_cast<int>(n)))
                return {false, kAlreadyListed};
    entry.set(entry.group(), static_cast<int>(n));
    return {};
}

namespace {

FeatureViewTable listTable(int command, int title, int help, bool repeater) {
    FeaturePage page(0);
    page.grid = FeatureGrid{[repeater](FeatureContext& c) -> std::unique_ptr<GridModel> {
                                return std::make_unique<ChannelListGrid>(c.image, repeater);
                            },
                            help, refresh::kChannelInfo};
    // The repeater page is present only when the image has a second band.
    if (repeater) page.present = [](const FeatureContext& c) { return hasSecondBand(c.image); };
    return FeatureViewTable(command, title, help, {page});
}

}  // namespace

FeatureViewTable remoteChannelListTable() {
    FeatureViewTable table = listTable(command::kRemoteList, 254, 42, false);
    table.openingMessage = [](const FeatureContext& c) {
        const auto capacity = remoteListCapacity(c.image);
        // With no capacity, or a capacity of 0, opening shows the not-available message; otherwise
        // 0.
        return capacity && *capacity > 0 ? 0 : kNotAvailable;
    };
    return table;
}

FeatureViewTable repeaterChannelListTable() {
    return listTable(command::kRepeaterList, 255, 43, true);
}

}  // namespace zid
