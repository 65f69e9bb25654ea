#pragma once
// The feature editors as data: a view has pages, a page has control rows, and each row
// knows how to show its value, commit a typed text, step, offer its list and whether it
// is enabled. The desktop's generic form view, the printer and zid-cli read these tables.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/grid/grid_model.h"
#include "core/model/model_tables.h"
#include "core/model/radio_image.h"

namespace zid {

class LanguageTexts;

struct FeatureContext {
    RadioImage& image;
    const LanguageTexts& texts;
};

enum class RowKind { Separator = 0, Edit = 1, EditSpin = 2, List = 3, Check = 4, GroupBox = 7 };

// What a change needs refreshed beyond its own row.
namespace refresh {
inline constexpr int kNone = 0, kChannelViews = 1, kChannelInfo = 2;
// Another feature window reads the value (Direct OST governs rows of DTMF).
inline constexpr int kFeatureViews = 4;
}  // namespace refresh

// A list item the configuration does not offer as it stands, and why: the terminal names
// the reason when the item is asked for.
struct WithheldItem {
    std::string text;
    std::string reason;
};

struct CommitOutcome {
    bool accepted = true;
    int message = 0;  // language text to show, 0 for none
};

namespace rows {
bool enabledAlways(const FeatureContext&);
}

// A row's functions default to "nothing to show, no limit, always enabled", so a table
// sets only what the row has.
struct FeatureRow {
    int labelId = 0;  // control ids of the label, the value control and the spin
    int valueId = 0;
    int spinId = 0;
    int labelText = 0;  // language text; 0 keeps no label
    RowKind kind = RowKind::Separator;
    int filter = 0;           // character class of an edit
    bool fixedPitch = false;  // texts whose characters line up with the radio's display
    std::function<int(const FeatureContext&)> maxLength = [](const FeatureContext&) { return 0; };
    int help = 0;
    // Text and number shown (edit text, list item text, check state).
    std::function<std::string(const FeatureContext&)> text = [](const FeatureContext&) {
        return std::string();
    };
    std::function<int(const FeatureContext&)> number = [](const FeatureContext&) { return 0; };
    std::function<CommitOutcome(FeatureContext&, const std::string&)> commit;  // edits
    std::function<void(FeatureContext&, int)> step;                            // spins: +1 / -1
    std::function<std::vector<ListItem>(const FeatureContext&)> options =      // lists
        [](const FeatureContext&) { return std::vector<ListItem>(); };
    std::function<void(FeatureContext&, int)> choose;  // list data byte, or check state 0/1
    std::function<std::vector<WithheldItem>(const FeatureContext&)> withheld =
        [](const FeatureContext&) { return std::vector<WithheldItem>(); };
    std::function<bool(const FeatureContext&)> enabled = rows::enabledAlways;
    std::function<void(FeatureContext&)> leave;  // when the control loses the focus
    std::vector<int> dependents;  // value control ids of the rows shown again after a change
    int refreshes = refresh::kNone;
};

// A list of entries shown as a grid on a page, below its rows (the auto-dial numbers, the
// tones, the port functions). The model works on the context's image; the window and the
// terminal each make their own.
struct FeatureGrid {
    std::function<std::unique_ptr<GridModel>(FeatureContext&)> make;
    int help = 0;                    // help context of F1 in the grid where its column names none
    int refreshes = refresh::kNone;  // what a committed cell needs refreshed
};

namespace rows {
bool presentAlways(const FeatureContext&);
}

struct FeaturePage {
    explicit FeaturePage(int caption = 0, std::vector<FeatureRow> pageRows = {})
        : captionText(caption), rows(std::move(pageRows)) {}
    int captionText;
    std::vector<FeatureRow> rows;
    std::optional<FeatureGrid> grid;
    // Whether the page is there; asked when the window opens (a tab that exists only with
    // a setting or a fitted unit). The terminal lists an absent page's settings as disabled.
    std::function<bool(const FeatureContext&)> present = rows::presentAlways;
    // Pages with the same rows (one per code) name their settings by the page's caption.
    bool addressByPage = false;
    // What the image holds in a grid cell where the window shows less (a value it does not
    // take); the terminal lists this. Unset: the cell's text.
    std::function<std::string(const FeatureContext&, int row, int column)> gridStored;
};

struct FeatureViewTable {
    FeatureViewTable(int commandId, int title, int helpContext, std::vector<FeaturePage> viewPages)
        : command(commandId), titleText(title), help(helpContext), pages(std::move(viewPages)) {}
    int command;    // menu command that opens the view
    int titleText;  // window caption
    int help;       // help context of the view
    std::vector<FeaturePage> pages;
    // A message (language text) shown once when the window opens; 0 for none.
    std::function<int(const FeatureContext&)> openingMessage = [](const FeatureContext&) {
        return 0;
    };
};

// The views whose tables exist, in menu order.
const std::vector<FeatureViewTable>& featureViews();
const FeatureViewTable* featureView(int command);

// Where the row with a value control id lies in its view; rows are named by their control
// id, which stays when rows are added or moved.
struct RowPosition {
    int page = -1;
    int row = -1;
};
std::optional<RowPosition> findRowPosition(const FeatureViewTable& view, int valueId);
// The row with that value control id, or null.
const FeatureRow* findRow(const FeatureViewTable& view, int valueId);

// Shared helpers for the tables.
namespace rows {
// Spin rules: wrapping within [min, max] by step; and wrapping through Off (0xFF).
int wrapStep(int value, int min, int max, int step, int direction);
int wrapStepThroughOff(int value, int min, int max, int step, int direction);
// Parse, clamp and round down to the step.
int clampToStep(long value, int min, int max, int step);
}  // namespace rows

}  // namespace zid
