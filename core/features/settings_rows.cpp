/*
 * Turns one feature view's page table into settings lines and applies values to them. appendLines
 * walks the pages and rows in order. Each address is built from the English title, the page
 * caption where the page asks for it and the row label, and repeated addresses are numbered. Grid
 * pages add one line per cell past the first column. apply routes grid lines to applyGridCell and
 * rows by kind: edits are typed through the filter, lists are matched by numbered names and check
 * boxes by on/off words. A row's leave runs after a change is stored.
 */
#include "core/features/settings_rows.h"

#include <algorithm>
#include <map>

#include "core/features/row_builders.h"
#include "core/features/settings_typing.h"
#include "core/text/language.h"

namespace zid {

using settingstyping::refused;
using settingstyping::sameText;

namespace {

// A list's items as the terminal names them: a text the list holds more than once is
// counted from its second time on ("Off", "Off (2)"), so that every item can be chosen.
std::vector<std::string> itemNames(const std::vector<ListItem>& items) {
    // Example: texts "Off", "On", "Off" give "Off", "On", "Off (2)".
    std::vector<std::string> names;
    std::map<std::string, int> seen;
    for (const auto& item : items) {
        const int count = ++seen[item.text];
        names.push_back(count > 1 ? item.text + " (" + std::to_string(count) + ")" : item.text);
    }
    return names;
}

// A list row's value as the terminal names it.
std::string listText(const FeatureContext& context, const FeatureRow& row) {
    // The row's own text does not tell repeated items apart. When the shown text is repeated, the
    // numbered name whose data equals the row's number is used instead.
    std::string shown = row.text(context);
    const auto options = row.options(context);
    const auto names = itemNames(options);
    for (std::size_t i = 0; i < options.size(); ++i)
        if (names[i] != options[i].text && options[i].text == shown &&
            options[i].data == row.number(context))
            shown = names[i];
    return shown;
}

bool isSetting(const FeatureRow& r) {
    return r.kind != RowKind::Separator && r.kind != RowKind::GroupBox;
}

// An edit of a page table: typed as the window's filter takes it, then committed.
SetOutcome applyEdit(FeatureContext& context, const SettingLine& line, const std::string& value) {
    // Precondition: line.row is set, which holds for Edit and EditSpin rows.
    const FeatureRow& row = *line.row;
    settingstyping::EditField field{line.address, row.filter, row.maxLength(context)};
    SetOutcome outcome;
    auto typed = settingstyping::typeInto(field, value, outcome);
    if (!typed && settingstyping::asksNumber(row.filter)) {
        // A number field's own special texts ("Off", "None") are taken back as shown.
        RadioImage scratch = context.image;
        FeatureContext trial{scratch, context.texts};
        // The trial commit runs on a copy. A special text is kept only if the commit accepts it
        // and the row then shows the same text.
        if (row.commit(trial, value).accepted && sameText(row.text(trial), value)) typed = value;
    }
    if (!typed) return outcome;
    const CommitOutcome committed = row.commit(context, *typed);
    if (!committed.accepted)
        return refused(line.address + ": " + std::string(context.texts.text(committed.message)));
    // leave runs only after a successful commit.
    if (row.leave) row.leave(context);
    return settingstyping::stored(line.address, value, row.text(context));
}

// The address of a grid row: the model's own name, or the first column's header and text.
std::string gridRowName(const GridModel& grid, int row, const LanguageTexts& english) {
    // Without a model name, the address is the first column's header followed by that row's first
    // cell.
    std::string name = grid.rowName(row);
    if (!name.empty()) return name;
    return std::string(english.text(grid.columns().front().headerText)) + " " +
           grid.cellText(row, 0);
}

// Every editable cell of a page's grid, first column (the row's name) left out.
void appendGridLines(const FeatureContext& context, const FeaturePage& page, int pageIndex,
                     const std::string& prefix, bool present, const SettingsProvider* provider,
                     std::vector<SettingLine>& lines) {
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    // Listing reads only, but the grid models work on a writable image.
    RadioImage scratch = context.image;
    FeatureContext reading{scratch, context.texts};
    // The model is built on the copy, so listing never changes context.image.
    const auto grid = page.grid->make(reading);
    const auto& columns = grid->columns();
    for (int r = 0; r < grid->rowCount(); ++r) {
        const std::string rowPrefix = prefix + gridRowName(*grid, r, english) + ": ";
        // Column 0 names the row, so cells start from column 1.
        for (int c = 1; c < static_cast<int>(columns.size()); ++c) {
            const auto& column = columns[static_cast<std::size_t>(c)];
            SettingLine line{
                rowPrefix + std::string(english.text(column.headerText)),
                page.gridStored ? page.gridStored(context, r, c) : grid->cellText(r, c),
                present && grid->editable(r, c), nullptr};
            line.page = pageIndex;
            line.gridRow = r;
            line.gridColumn = c;
            line.provider = provider;
            lines.push_back(std::move(line));
        }
    }
}

// A grid cell: typed or chosen as its editor takes it.
SetOutcome applyGridCell(FeatureContext& context, const FeaturePage& page, const SettingLine& line,
                         const std::string& value) {
    const auto grid = page.grid->make(context);
    const int r = line.gridRow, c = line.gridColumn;
    const CellEditor editor = grid->editor(r, c);
    const auto item = std::find_if(editor.items.begin(), editor.items.end(),
                                   [&](const std::string& text) { return sameText(text, value); });
    // A List editor must match one of its items. An EditableList uses an item when one matches and
    // otherwise falls through to typed text.
    if (editor.kind == EditorKind::List ||
        (editor.kind == EditorKind::EditableList && item != editor.items.end())) {
        if (item == editor.items.end()) {
            std::string choices;
            for (const auto& text : editor.items) choices += (choices.empty() ? "" : ", ") + text;
            return refused(line.address + ": \"" + value + "\" is not one of: " + choices);
        }
        grid->commitChoice(r, c, static_cast<int>(item - editor.items.begin()));
        // The editor's own spelling of the item is reported, not the text as typed.
        return settingstyping::stored(line.address, *item, grid->cellText(r, c));
    }
    if (editor.kind == EditorKind::None) return refused(line.address + " cannot be set");
    SetOutcome outcome;
    const auto typed = settingstyping::typeInto(
        settingstyping::EditField{line.address, editor.filter, editor.maxLength}, value, outcome);
    if (!typed) return outcome;
    const CommitResult committed = grid->commitText(r, c, *typed);
    if (!committed.accepted)
        return refused(line.address + ": " + std::string(context.texts.text(committed.message)));
    return settingstyping::stored(line.address, value, grid->cellText(r, c));
}

}  // namespace

// The `everything` flag is unused: every setting row is listed, with enabled false where the page
// or row is off. lastLabel carries across pages.
void FeatureTableSettings::appendLines(const FeatureContext& context,
                                       std::vector<SettingLine>& lines, bool) const {
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    const std::string title = std::string(english.text(view_.titleText)) + ": ";
    std::map<std::string, int> seen;
    std::string lastLabel;
    for (std::size_t p = 0; p < view_.pages.size(); ++p) {
        const FeaturePage& page = view_.pages[p];
        const bool present = page.present(context);
        // The caption is added only when the view has more than one page and the page has a
        // caption. Grid lines always get pagePrefix.
        const std::string pagePrefix =
            view_.pages.size() > 1 && page.captionText
                ? title + std::string(english.text(page.captionText)) + ": "
                : title;
        const std::string prefix = page.addressByPage ? pagePrefix : title;
        for (const FeatureRow& row : page.rows) {
            if (!isSetting(row)) continue;
            // A row without a label continues the one before it ("Home Group/Channel (2)").
            std::string label =
                row.labelText ? std::string(english.text(row.labelText)) : lastLabel;
            if (row.labelText) lastLabel = label;
            // Counting is by full address, so two rows with the same label under one prefix become
            // "X" and "X (2)".
            const int count = ++seen[prefix + label];
            if (count > 1) label += " (" + std::to_string(count) + ")";
            SettingLine line{prefix + label,
                             row.kind == RowKind::List ? listText(context, row) : row.text(context),
                             present && row.enabled(context), &row};
            line.page = static_cast<int>(p);
            line.provider = this;
            lines.push_back(std::move(line));
        }
        if (page.grid)
            appendGridLines(context, page, static_cast<int>(p), pagePrefix, present, this, lines);
    }
}

SetOutcome FeatureTableSettings::apply(FeatureContext& context, const SettingLine& line,
                                       const std::string& value) const {
    if (!line.enabled) return refused(line.address + " is disabled by the other settings");
    // A line without a row is a grid cell.
    if (!line.row)
        return applyGridCell(context, view_.pages[static_cast<std::size_t>(line.page)], line,
                             value);
    const FeatureRow& row = *line.row;
    switch (row.kind) {
        case RowKind::Edit:
        case RowKind::EditSpin:
            return applyEdit(context, line, value);
        case RowKind::List: {
            const auto options = row.options(context);
            const auto names = itemNames(options);
            const auto chosen =
                std::find_if(names.begin(), names.end(),
                             [&](const std::string& name) { return sameText(name, value); });
            if (chosen == names.end()) {
                // A value the list withholds is refused with the withheld item's own reason rather
                // than with the list of choices.
                for (const WithheldItem& item : row.withheld(context))
                    if (sameText(item.text, value))
                        return refused(line.address + ": \"" + value + "\" " + item.reason);
                std::string choices;
                for (const auto& name : names) choices += (choices.empty() ? "" : ", ") + name;
                return refused(line.address + ": \"" + value + "\" is not one of: " + choices);
            }
            // The matched name's index picks the option whose data is chosen, which is how "Off
            // (2)" reaches the second "Off".
            row.choose(context, options[static_cast<std::size_t>(chosen - names.begin())].data);
            break;
        }
        case RowKind::Check: {
            // The words a check box shows are taken too, in whatever language they are.
            auto on = settingstyping::parseOnOff(value);
            if (!on && sameText(value, rowbuild::checkText(context, true))) on = true;
            if (!on && sameText(value, rowbuild::checkText(context, false))) on = false;
            if (!on) return refused(line.address + ": \"" + value + "\" is not on or off");
            row.choose(context, *on ? 1 : 0);
            break;
        }
        default:
            return refused(line.address + " cannot be set");
    }
    if (row.leave) row.leave(context);
    return {};
}

}  // namespace zid
