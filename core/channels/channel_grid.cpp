/*
 * Adapts ChannelCells to the generic grid for the group chosen with setGroup. Grid column 0 shows
 * the 1-based row number, and each later column maps one to one onto a ChannelColumn value. Reads,
 * editors and commits all translate the grid column first, then pass group, row and column to
 * ChannelCells.
 */
#include "core/channels/channel_grid.h"

#include "core/grid/char_filter.h"
#include "core/model/tone.h"
#include "core/text/language.h"

namespace zid {

ChannelGridModel::ChannelGridModel(RadioImage& image, const LanguageTexts& texts)
    : image_(image), texts_(texts), cells_(image, texts) {
    // The channel number, then Receive to Signalling.
    columns_ = {{259, 40, true}, {348, 90},  {349, 90}, {551, 85},
                {550, 85},       {350, 120}, {351, 75}, {352, 85}};
    toneItems_ = toneListTexts(texts.text(kToneOffText));
}

std::optional<ChannelColumn> channelColumnAt(int gridColumn) {
    // Example: grid column 1 maps to the first ChannelColumn value, while column 0 and any column
    // at or past kChannelGridColumns map to none.
    if (gridColumn <= kChannelNumberColumn || gridColumn >= kChannelGridColumns) return {};
    return static_cast<ChannelColumn>(gridColumn - kChannelNumberColumn - 1);
}

int columnIndex(ChannelColumn column) {
    return kChannelNumberColumn + 1 + static_cast<int>(column);
}

std::string ChannelGridModel::cellText(int row, int column) const {
    if (column == kChannelNumberColumn) return std::to_string(row + 1);
    const auto col = channelColumnAt(column);
    return col ? cells_.cellText(group_, row, *col) : std::string();
}

bool ChannelGridModel::editable(int row, int column) const {
    const auto col = channelColumnAt(column);
    // An empty row takes only a receive frequency, which makes the channel.
    return col && (*col == ChannelColumn::Receive || cells_.store().channelExists(group_, row));
}

// Frequency edits take up to 9 decimal characters. Tone cells take up to 5 typed characters or an
// item from the tone list. The name length follows the setting ChannelCells reports.
CellEditor ChannelGridModel::editor(int row, int column) const {
    if (!editable(row, column)) return {};
    switch (*channelColumnAt(column)) {
        case ChannelColumn::Receive:
        case ChannelColumn::Transmit:
            return {EditorKind::Edit, filter::kDecimal, 9, {}};
        case ChannelColumn::Decode:
        case ChannelColumn::Encode:
            return {EditorKind::EditableList, filter::kName, 5, toneItems_};
        case ChannelColumn::Name:
            return {EditorKind::Edit, filter::kName, cells_.nameLength(), {}};
        case ChannelColumn::ScanAdd:
            return {EditorKind::List, 0, 0, cells_.scanAddItems()};
        case ChannelColumn::Signalling:
            return {EditorKind::List, 0, 0, cells_.signallingItems()};
    }
    return {};
}

CommitResult ChannelGridModel::commitText(int row, int column, const std::string& text) {
    const auto col = channelColumnAt(column);
    // The number column and columns outside the grid are refused with message 0.
    if (!col) return {false, 0};
    const CellResult r = cells_.setCellText(text, group_, row, *col, true);
    return {r.accepted, r.message};
}

void ChannelGridModel::commitChoice(int row, int column, int value) {
    if (const auto col = channelColumnAt(column)) cells_.setCellChoice(group_, row, *col, value);
}

}  // namespace zid
