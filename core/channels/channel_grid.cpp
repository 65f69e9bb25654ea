#include "channels/channel_grid.h"

#include "grid/char_filter.h"
#include "model/tone.h"
#include "text/language.h"

namespace zid {

ChannelGridModel::ChannelGridModel(RadioImage& image, const LanguageTexts& texts)
    : image_(image), texts_(texts), cells_(image, texts) {
    columns_ = {{259, 40, true}, {348, 90},  {349, 90}, {551, 85},
                {550, 85},       {350, 120}, {351, 75}, {352, 85}};
    toneItems_ = toneListTexts(texts.text(kToneOffText));
}

std::string ChannelGridModel::cellText(int row, int column) const {
    if (column == 0) return std::to_string(row + 1);
    return cells_.cellText(group_, row, column - 1);
}

bool ChannelGridModel::editable(int row, int column) const {
    if (column < 1 || column >= static_cast<int>(columns_.size())) return false;
    // An empty row takes only a receive frequency, which makes the channel.
    return column - 1 == column::kReceive || cells_.store().channelExists(group_, row);
}

CellEditor ChannelGridModel::editor(int row, int column) const {
    if (!editable(row, column)) return {};
    switch (column - 1) {
        case column::kReceive:
        case column::kTransmit:
            return {EditorKind::Edit, filter::kDecimal, 9, {}};
        case column::kDecode:
        case column::kEncode:
            return {EditorKind::EditableList, filter::kName, 5, toneItems_};
        case column::kName:
            return {EditorKind::Edit, filter::kName, cells_.nameLength(), {}};
        case column::kScanAdd:
            return {EditorKind::List, 0, 0, cells_.scanAddItems()};
        case column::kSignalling:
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
