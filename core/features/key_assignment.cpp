/*
 * Reads and writes the function codes of each head's panel keys and Up/Down knob, stored as bytes
 * of the image's main memory. keyFunctions and knobFunctions are fixed tables of text id, stored
 * code and help id. keyFunctionOf maps a stored byte back to an entry. offeredKeyFunctions narrows
 * the key table to what the model has: second head, second band, data option and large capacity.
 * KeyGridModel shows the keys of the head chosen with setHead; its commit, paste and clear write
 * only through panelKeyOffset for that head.
 */
#include "core/features/key_assignment.h"

#include <algorithm>

#include "core/areas/key_defaults.h"
#include "core/model/records.h"
#include "core/text/language.h"

namespace zid {

using namespace layout;

const std::vector<KeyFunction>& keyFunctions() {
    static const std::vector<KeyFunction> functions{
        {309, 0xFF, 220}, {310, 0, 221},  {311, 1, 222},  {312, 2, 223},  {313, 3, 224},
        {314, 4, 225},    {315, 5, 226},  {316, 6, 227},  {317, 7, 228},  {318, 8, 229},
        {319, 9, 230},    {320, 10, 231}, {321, 11, 232}, {322, 12, 233}, {323, 13, 234},
        {324, 14, 235},   {325, 15, 236}, {326, 16, 237}, {327, 17, 238}, {328, 18, 239},
        {329, 19, 240},   {330, 20, 241}, {331, 21, 242}, {332, 22, 243}, {333, 23, 244},
        {343, 34, 33},    {342, 33, 33},  {335, 25, 246}, {336, 26, 247}, {334, 24, 245},
        {337, 27, 248},   {338, 28, 249}, {339, 29, 250}, {341, 32, 33},  {340, 30, 251},
    };
    return functions;
}

// Linear search in table order; a byte matching no entry gives null, which callers show as empty
// text.
const KeyFunction* keyFunctionOf(int code) {
    for (const KeyFunction& f : keyFunctions())
        if (f.code == code) return &f;
    return nullptr;
}

const std::vector<KeyFunction>& knobFunctions() {
    static const std::vector<KeyFunction> functions{{307, 0, 210}, {308, 1, 211}};
    return functions;
}

std::vector<ListItem> offeredKeyFunctions(const RadioImage& image, const LanguageTexts& texts,
                                          int head) {
    const bool secondHead = hasSecondHead(image);
    const bool secondDeck = hasSecondBand(image);
    // The data option counts when band 1's option choice is 1. Band 2's choice of 1 counts only
    // when a second band is fitted, or for the first head.
    const bool dataOption =
        optionChoice(image, 0) == 1 || (optionChoice(image, 1) == 1 && (secondDeck || head == 0));
    std::vector<ListItem> items;
    // Items keep table order but skip filtered codes, so a list position is not a code: without a
    // second head, codes 20 and 27 drop out and later entries move up.
    for (const KeyFunction& f : keyFunctions()) {
        if ((f.code == 20 || f.code == 27) && !secondHead) continue;
        if (f.code == 21 && !secondDeck) continue;
        if (f.code == 24 && !dataOption) continue;
        if ((f.code == 32 || f.code == 33 || f.code == 34) && !image.flags().largeCapacity)
            continue;
        items.push_back({std::string(texts.text(f.text)), f.code});
    }
    return items;
}

std::string knobFunctionText(const RadioImage& image, const LanguageTexts& texts, int head) {
    // The raw knob byte is compared with each knob code; any other byte gives empty text.
    for (const KeyFunction& f : knobFunctions())
        if (f.code == image.mainByte(knobOffset(head))) return std::string(texts.text(f.text));
    return {};
}

std::size_t knobOffset(int head) {
    return KeyPortAreaView::knobAt(head);
}

KeyGridModel::KeyGridModel(RadioImage& image, const LanguageTexts& texts)
    : image_(image), texts_(texts) {
    // 1875 and 2400 twips.
    columns_ = {{0, 125}, {461, 160}};
}

int KeyGridModel::rowCount() const {
    return static_cast<int>(headKeys(image_, head_).size());
}

// Maps a grid row to a key number of the current head through headKeys; the row must lie in
// 0..rowCount()-1, as the vector index is not checked.
int KeyGridModel::keyIndex(int row) const {
    return headKeys(image_, head_)[static_cast<std::size_t>(row)];
}

std::string KeyGridModel::cellText(int row, int column) const {
    const int key = keyIndex(row);
    // Key names are consecutive language texts starting at 466, one per key number.
    if (column == 0) return std::string(texts_.text(466 + key));
    const KeyFunction* f = keyFunctionOf(image_.mainByte(panelKeyOffset(head_, key)));
    return f ? std::string(texts_.text(f->text)) : std::string();
}

CellEditor KeyGridModel::editor(int, int column) const {
    if (column != 1) return {};
    // The list is rebuilt on each call, so it follows the model and the head as they are now.
    CellEditor e{EditorKind::List, 0, 0, {}};
    for (const ListItem& item : offeredKeyFunctions(image_, texts_, head_))
        e.items.push_back(item.text);
    return e;
}

void KeyGridModel::commitChoice(int row, int column, int value) {
    if (column != 1) return;
    // value indexes the same filtered list the editor showed; the byte written is that item's
    // code, and an out-of-range value writes nothing.
    const auto items = offeredKeyFunctions(image_, texts_, head_);
    if (value < 0 || value >= static_cast<int>(items.size())) return;
    image_.mainByte(panelKeyOffset(head_, keyIndex(row))) =
        static_cast<std::uint8_t>(items[static_cast<std::size_t>(value)].data);
}

std::vector<int> KeyGridModel::codes(int first, int last) const {
    std::vector<int> result;
    // The range is inclusive and clipped to existing rows: first -1, last 3 on a two-row grid
    // reads rows 0 and 1.
    for (int row = std::max(first, 0); row <= last && row < rowCount(); ++row)
        result.push_back(image_.mainByte(panelKeyOffset(head_, keyIndex(row))));
    return result;
}

void KeyGridModel::paste(int first, int count, const std::vector<int>& codes) {
    const auto offered = offeredKeyFunctions(image_, texts_, head_);
    // A count of 0 or less pastes every copied code; a positive count is capped by the codes at
    // hand, so count 5 with 3 codes pastes 3.
    const int rows = count > 0 ? std::min<int>(count, static_cast<int>(codes.size()))
                               : static_cast<int>(codes.size());
    // Rows past the grid's end are dropped. A code the head is not offered leaves its row
    // unchanged, while later rows are still pasted.
    for (int i = 0; i < rows && first + i < rowCount(); ++i) {
        const int code = codes[static_cast<std::size_t>(i)];
        const bool ok = std::any_of(offered.begin(), offered.end(),
                                    [code](const ListItem& item) { return item.data == code; });
        if (ok)
            image_.mainByte(panelKeyOffset(head_, keyIndex(first + i))) =
                static_cast<std::uint8_t>(code);
    }
}

void KeyGridModel::clear(int first, int last) {
    // Same inclusive, clipped range as codes(); every cleared row gets kNoKeyFunction.
    for (int row = std::max(first, 0); row <= last && row < rowCount(); ++row)
        image_.mainByte(panelKeyOffset(head_, keyIndex(row))) = kNoKeyFunction;
}

}  // namespace zid
