#include "channels/channel_grid.h"

#include "grid/char_filter.h"
#include "text/language.h"

namespace zid {

ChannelGridModel::ChannelGridModel(RadioImage& image, const LanguageTexts& texts)
    : image_(image), texts_(texts), cells_(image, texts) {
    columns_ = {{259, 40, true}, {348, 90},  {349, 90}, {551, 85},
                {550, 85},       {350, 120}, {351, 75}, {352, 85}};
}

std::string ChannelGridModel::cellText(int row, int column) const {
    if (column == 0) return std::to_string(row + 1);
    return cells_.cellText(group_, row, column - 1);
}

CellEditor ChannelGridModel::editor(int row, int column) const {
    switch (column - 1) {
        case column::kReceive:
            return {EditorKind::Edit, filter::kDecimal, 9, {}};
        case column::kTransmit:
            // A transmit frequency needs the channel first.
            if (!cells_.store().channelExists(group_, row)) return {};
            return {EditorKind::Edit, filter::kDecimal, 9, {}};
        case column::kDecode:
        case column::kEncode:
            if (!cells_.store().channelExists(group_, row)) return {};
            return {EditorKind::Tone, filter::kName, 5, {}};
        case column::kName:
            if (!cells_.store().channelExists(group_, row)) return {};
            return {EditorKind::Edit, filter::kName, cells_.nameLength(), {}};
        case column::kScanAdd:
            if (!cells_.store().channelExists(group_, row)) return {};
            return {EditorKind::List, 0, 0, cells_.scanAddItems()};
        case column::kSignalling:
            if (!cells_.store().channelExists(group_, row)) return {};
            return {EditorKind::List, 0, 0, cells_.signallingItems()};
        default:
            return {};
    }
}

CommitResult ChannelGridModel::commitText(int row, int column, const std::string& text) {
    const CellResult r = cells_.setCellText(text, group_, row, column - 1, true);
    return {r.accepted, r.message};
}

void ChannelGridModel::commitChoice(int row, int column, int value) {
    cells_.setCellChoice(group_, row, column - 1, value);
}

}  // namespace zid
