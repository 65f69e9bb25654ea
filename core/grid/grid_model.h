#pragma once
// A grid as the core sees it: rows and columns of texts, the editor each cell takes, and
// what committing a cell does. The desktop adapts it to a Qt model; any grid of the
// program (channels, keys, ports, lists) is one of these.
#include <string>
#include <vector>

namespace zid {

// None: the cell cannot be edited. Edit: a filtered text. List: one of `items`.
// EditableList: one of `items` or a text typed under the filter (the tone combo).
enum class EditorKind { None, Edit, List, EditableList };

struct CellEditor {
    EditorKind kind = EditorKind::None;
    int filter = 0;                  // character filter of the typed text (Edit, EditableList)
    int maxLength = 0;               // 0 = no limit
    std::vector<std::string> items;  // List, EditableList: item texts in value order
};

struct ColumnInfo {
    int headerText;  // language text number
    int width;       // pixels
    bool centred = false;
    int help = 0;  // help context of F1 in the column; 0 = the window's
};

// Committing a cell: whether it was accepted and a message (language text) to show.
struct CommitResult {
    bool accepted = true;
    int message = 0;
};

class GridModel {
  public:
    virtual ~GridModel() = default;
    virtual int rowCount() const = 0;
    virtual const std::vector<ColumnInfo>& columns() const = 0;
    virtual std::string cellText(int row, int column) const = 0;
    virtual CellEditor editor(int row, int column) const = 0;
    // Whether the cell takes an editor; asked for every cell drawn, so a grid whose editors
    // carry long lists answers it without building them.
    virtual bool editable(int row, int column) const {
        return editor(row, column).kind != EditorKind::None;
    }
    // Where an edit started in this cell goes: a cell that needs another one set first (a
    // channel needs its group, a transmit frequency its receive one) sends it there.
    virtual int editColumn(int row, int column) const {
        (void)row;
        return column;
    }
    // How the terminal names a row in a setting's address; empty for the header of the
    // first column and the row's text in it ("CH 3").
    virtual std::string rowName(int row) const {
        (void)row;
        return {};
    }
    // A typed text (Edit, or an EditableList text that is none of its items).
    virtual CommitResult commitText(int row, int column, const std::string& text) = 0;
    // The value-th item of a List or EditableList.
    virtual void commitChoice(int row, int column, int value) = 0;
};

}  // namespace zid
