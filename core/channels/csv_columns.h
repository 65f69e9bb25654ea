#pragma once
// The columns of a channel list in CSV: one table that the export writes and the import reads,
// so the two cannot drift apart. Each column says what it shows for a channel and how a cell
// goes back into the channel through the same rules as the windows.
#include <string>
#include <string_view>
#include <vector>

#include "core/channels/channel_fields.h"

namespace zid {

// What a column's functions work on.
struct CsvChannel {
    RadioImage& image;
    ChannelFields& fields;
    const LanguageTexts& texts;
    int g, c;
};

enum class CsvRole { Group, Channel, Receive, Value };

struct CsvColumn {
    int headerText;  // language text of the header
    CsvRole role;
    // A name may start with blanks ("  12"); other cells are trimmed on both sides.
    bool keepsLeadingBlanks;
    // The cell text for an existing channel (export, and the test for "unchanged").
    std::string (*text)(const CsvChannel&);
    // Takes a non-empty cell into the channel. Returns an empty string when done (a value
    // equal to the channel's writes nothing), otherwise why the cell is refused.
    std::string (*apply)(CsvChannel&, const std::string& cell);
};

const std::vector<CsvColumn>& csvColumns();

// The header text of column i.
std::string csvHeader(const LanguageTexts& texts, std::size_t i);

// Whether a cell the column took was stored as another value than it gives (the text of the
// channel now is `stored`): a frequency off the channel step is cut to the step, as typing
// it into the window cuts it.
bool roundedOnStoring(const CsvColumn& column, std::string_view cell, std::string_view stored);

// A value as a message quotes it: at most its first 40 characters, then "...".
inline constexpr std::size_t kCsvExcerptLength = 40;
std::string csvExcerpt(std::string_view value);

// Equal but for the case of ASCII letters.
bool sameWord(std::string_view a, std::string_view b);

}  // namespace zid
