/*
 * Shows and edits the Operator Selectable Tone settings page and its table of named tone pairs.
 * OstGridModel maps each grid row to one name record and to two tone words in the image. Cell text
 * is read straight from the image, and commits write straight back to it. ostTable builds one page
 * with the Back Up list, the Direct OST check box and the Name Display list, followed by the grid.
 * Back Up and Name Display work out their choices from the image on each call: a choice the
 * current image cannot keep is left out and reported as withheld, with a reason.
 */
#include "core/features/ost.h"

#include <algorithm>

#include "core/features/configuration.h"
#include "core/features/editor_list.h"
#include "core/features/optional_features.h"
#include "core/features/row_builders.h"
#include "core/grid/char_filter.h"
#include "core/model/text_field.h"
#include "core/model/tone.h"
#include "core/text/language.h"

namespace zid {

using namespace layout;

namespace {

constexpr int kHelp = 40;
constexpr int kNameColumn = 1, kFirstTone = 2, kSecondTone = 3;
// The OST names start at this name record: the byte offset of the OST texts divided by the size of
// one record.
constexpr int kFirstNameRecord = static_cast<int>(kOstTexts / kNameRecordSize);
constexpr std::size_t kNameShown = 14;  // of the 16-byte record

// Both the shown name and the typed name are cut to this length, so the editor, the display and
// the commit always agree.
std::size_t nameLength(const RadioImage& image) {
    return head14(image) ? 14 : 8;
}

// Why a choice the larger capacity keeps is not offered without it.
std::string largerCapacityOnly(const char* setting) {
    return std::string(
               "is kept only with the larger channel capacity (zid started with kwkw): "
               "without it every open and read of the configuration turns ") +
           setting + " back";
}

// OST Back Up: the extended-limits switch offers a third choice under other names.
FeatureRow backUp() {
    using rowbuild::text;
    FeatureRow r = rowbuild::list({.label = 547,
                                   .id = 1015,
                                   .offset = kCommon + common::kOstBackUp,
                                   .items = {},
                                   .help = kHelp});
    // With the larger capacity, stored value 1 is shown as text 344 and value 2 is added. Without
    // it, only 0 and 1 are offered.
    r.options = [](const FeatureContext& c) {
        if (c.image.flags().largeCapacity)
            return std::vector<ListItem>{{text(c, 282), 0}, {text(c, 344), 1}, {text(c, 304), 2}};
        return std::vector<ListItem>{{text(c, 282), 0}, {text(c, 281), 1}};
    };
    r.withheld = [](const FeatureContext& c) {
        if (c.image.flags().largeCapacity) return std::vector<WithheldItem>();
        return std::vector<WithheldItem>{{text(c, 304), largerCapacityOnly("OST Back Up")}};
    };
    // The base list row has no items, so its own text callback would show nothing. This one looks
    // the stored byte up in the capacity-dependent options. A byte of 2 without the larger
    // capacity shows an empty string.
    r.text = [r](const FeatureContext& c) {
        for (const ListItem& item : r.options(c))
            if (item.data == rowbuild::get(c, kCommon + common::kOstBackUp)) return item.text;
        return std::string();
    };
    return r;
}

// OST Name Display: On only where it outlasts the next open.
FeatureRow nameDisplay() {
    using rowbuild::text;
    FeatureRow r = rowbuild::list({.label = 552,
                                   .id = 1017,
                                   .offset = kCommon + common::kOstNameDisplay,
                                   .items = {{282, 0}, {281, 1}},
                                   .help = kHelp});
    // The base options come from the fixed items {282, 0} and {281, 1}, so pop_back removes On.
    // The list row's text callback still uses the full items, so a stored 1 still reads as On.
    const auto all = r.options;
    r.options = [all](const FeatureContext& c) {
        auto items = all(c);
        if (!keepsOstNameDisplay(c.image)) items.pop_back();
        return items;
    };
    r.withheld = [](const FeatureContext& c) {
        if (keepsOstNameDisplay(c.image)) return std::vector<WithheldItem>();
        return std::vector<WithheldItem>{{text(c, 281), largerCapacityOnly("OST Name Display")}};
    };
    return r;
}

}  // namespace

OstGridModel::OstGridModel(RadioImage& image, const LanguageTexts& texts)
    : image_(image), texts_(texts) {
    columns_ = {{259, 40, true}, {549, 120}, {551, 90}, {550, 90}};
    // The tone choices are built once, and the same vector is handed to every tone editor.
    toneItems_ = toneListTexts(texts.text(kToneOffText));
}

int OstGridModel::rowCount() const {
    return kOstEntries;
}

std::size_t OstGridModel::toneAt(int row, int column) const {
    // Each entry takes kOstEntrySize bytes, with the first tone word at its start and the second 2
    // bytes further on. For example, row 3, second tone is kOst + 3 * kOstEntrySize + 2.
    return kOst + kOstEntrySize * static_cast<std::size_t>(row) + (column == kSecondTone ? 2 : 0);
}

std::string OstGridModel::cellText(int row, int column) const {
    switch (column) {
        case 0:
            return std::to_string(row + 1);
        case kNameColumn:
            // Only the first kNameShown bytes of the record are passed, and these are then read up
            // to nameLength characters.
            return readTextField(image_.nameRecord(kFirstNameRecord + row).first(kNameShown),
                                 nameLength(image_));
        case kFirstTone:
        case kSecondTone:
            return toneCodeToText(image_.word(toneAt(row, column)), texts_.text(kToneOffText));
        default:
            return {};
    }
}

CellEditor OstGridModel::editor(int, int column) const {
    if (column == kNameColumn)
        return {EditorKind::Edit, filter::kName, static_cast<int>(nameLength(image_)), {}};
    if (column == kFirstTone || column == kSecondTone)
        return {EditorKind::EditableList, filter::kName, 5, toneItems_};
    // The number column, and any unknown column, gets a default editor.
    return {};
}

CommitResult OstGridModel::commitText(int row, int column, const std::string& text) {
    // Rows outside the table, and columns that cannot be edited, are refused with no text id.
    if (row < 0 || row >= kOstEntries) return {false, 0};
    if (column == kNameColumn) {
        // Text longer than nameLength is cut before it is written. For example, ten characters on
        // an 8-character model keep the first eight.
        writeTextField(image_.nameRecord(kFirstNameRecord + row),
                       std::string_view(text).substr(0, nameLength(image_)));
        return {};
    }
    if (column != kFirstTone && column != kSecondTone) return {false, 0};
    // Blanks (the tone combo's empty entry is five of them) mean no tone, not the number 0.
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
    image_.setWord(toneAt(row, column),
                   blank ? kToneOff : toneTextToCode(text, texts_.text(kToneOffText)));
    return {};
}

void OstGridModel::commitChoice(int row, int column, int value) {
    if (row < 0 || row >= kOstEntries || (column != kFirstTone && column != kSecondTone)) return;
    const std::string_view off = texts_.text(kToneOffText);
    // The list index is turned into its text and then parsed, so a picked item and a typed item go
    // through the same conversion.
    image_.setWord(toneAt(row, column), toneTextToCode(toneListText(value, off), off));
}

FeatureViewTable ostTable() {
    FeaturePage page{251, {}};
    page.rows.push_back(backUp());
    FeatureRow direct = rowbuild::check({.label = 548,
                                         .id = 1403,
                                         .offset = kCommon + common::kDirectOst,
                                         .help = kHelp,
                                         .on = 1,
                                         .off = 0,
                                         .isOn = [](int v) { return v != 0; }});
    // Changing Direct OST asks for the feature views to be refreshed.
    direct.refreshes = refresh::kFeatureViews;
    page.rows.push_back(direct);
    page.rows.push_back(nameDisplay());
    // Each call makes a new model holding references to the context's image and texts, so those
    // must outlive the model.
    page.grid = FeatureGrid{[](FeatureContext& c) -> std::unique_ptr<GridModel> {
                                return std::make_unique<OstGridModel>(c.image, c.texts);
                            },
                            kHelp};
    return FeatureViewTable{command::kOst, 251, kHelp, {page}};
}

}  // namespace zid
