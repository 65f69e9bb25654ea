#pragma once
// A grid as the core sees it: rows and columns of texts, the editor each cell takes, and
// what committing a cell does. The desktop adapts it to a Qt model; any grid of the
// program (channels, keys, ports, lists) is one of these.
#include <string>
#include <vector>

namespace zid {

enum class EditorKind { None, Edit, List, Tone };

struct CellEditor {
    EditorKind kind = EditorKind::None;
    int filter = 0;                  // character filter of an Edit (and of the tone combo's text)
    int maxLength = 0;               // 0 = no limit
    std::vector<std::string> items;  // List: item texts in value order
};

struct ColumnInfo {
    int headerText;  // language text number
    int width;       // pixels
    bool centred = false;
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
    virtual CommitResult commitText(int row, int column, const std::string& text) = 0;
    virtual void commitChoice(int row, int column, int value) = 0;
};

}  // namespace zid
