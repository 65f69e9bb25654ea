/*
 * Builds the one column table that channel CSV export and import share. Each entry pairs a header
 * text id with two functions. One renders a channel's cell. The other takes a cell back through
 * ChannelFields and ChannelCells, the setters the grid itself uses. The apply functions first
 * check the cell strictly: plain numbers, words of the current language, and name characters
 * passed through the grid filter. They then compare it with the channel's current value and write
 * only on a difference. They return an empty string, or a language message quoting the refused
 * cell. roundedOnStoring lets a caller tell a frequency cut to the step from the cell it was
 * given.
 */
#include "core/channels/csv_columns.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <span>
#include <utility>

#include "core/grid/char_filter.h"
#include "core/model/frequency.h"
#include "core/model/records.h"
#include "core/model/tone.h"
#include "core/text/language.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"
#include "core/text/text_ids.h"

namespace zid {

using namespace layout;

// Folds case through std::tolower on unsigned char, so only letters change; every other byte must
// match exactly, and a length mismatch fails before any byte is compared.
bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx). When the start of character
// kCsvExcerptLength + 1 is reached, the text before it is kept and "..." is added. A 45-letter
// ASCII value gives its first 40 letters plus "...", while exactly 40 letters come back whole,
// without dots.
std::string csvExcerpt(std::string_view value) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A UTF-8 character is cut whole: its continuation bytes go with it.
        if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) continue;
        if (characters++ == kCsvExcerptLength) return std::string(value.substr(0, i)) + "...";
    }
    return std::string(value);
}

namespace {

// Each list holds language text ids in the order of the values they stand for. choice returns the
// position of the matching text, and the apply functions compare and store that position, so
// reordering an entry changes the value written.
constexpr std::array<int, 2> kScanAddItems{354, 355};
constexpr std::array<int, 2> kPowerItems{203, 199};
constexpr std::array<int, 2> kWidthItems{387, 386};
constexpr std::array<int, 2> kCheckItems{280, 279};      // off, on
constexpr std::array<int, 2> kReferenceItems{278, 277};  // not this channel, this channel

// Only blanks and tabs are cut, and only at the end, so a name's leading blanks survive.
std::string trimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

// The common refusal: the cell, shortened by csvExcerpt, followed by what the column accepts.
std::string refused(const LanguageTexts& texts, const std::string& cell,
                    const std::string& accepts) {
    return formatText(texts, msg::kCellRefused, {csvExcerpt(cell), accepts});
}

// "A, B or C" of the language texts of a list.
std::string wordList(const LanguageTexts& texts, std::span<const int> items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string item(texts.text(items[i]));
        // Builds from left to right: the first item alone, middle items joined by kListNext, the
        // final one by kListLast; a single item stays bare and an empty list yields an empty
        // string.
        out = i == 0                  ? item
              : i + 1 == items.size() ? formatText(texts, msg::kListLast, {out, item})
                                      : formatText(texts, msg::kListNext, {out, item});
    }
    return out;
}

// The index of the first item whose text in the current language matches the cell regardless of
// case, or nullopt when none does.
std::optional<int> choice(const LanguageTexts& texts, std::string_view cell,
                          std::span<const int> items) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (sameWord(cell, texts.text(items[i]))) return static_cast<int>(i);
    return std::nullopt;
}

// A decimal comma is a decimal point: either one becomes the point the frequency and tone
// routines read.
std::string withPoint(std::string_view cell, char point) {
    // Both separators are replaced, so "151,5" and "151.5" read alike; a cell holding both keeps
    // two points and is then refused by plainNumber.
    std::string text(cell);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '.' || c == ','; }, point);
    return text;
}

// Digits with at most one decimal point: the lenient number reading of typed fields would
// take "150.0abc" as 150.
bool plainNumber(std::string_view text, char point) {
    int digits = 0, points = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == point)
            ++points;
        else
            return false;
    }
    // Any byte other than a digit or the point returns false, so signs, blanks and exponents fail;
    // an empty text, a lone point or a second point also fail.
    return digits > 0 && points <= 1;
}

// A tone as typed into the tone combo: "Dnnn" with octal digits and N or I, or 67.0..254.1 Hz.
bool soundTone(const std::string& text, char point) {
    // applyTone upper-cases the text before this check, so "d023n" arrives as "D023N"; the D form
    // needs exactly five characters, with the three middle ones in 0..7.
    if (!text.empty() && text[0] == 'D')
        return text.size() == 5 &&
               std::all_of(text.begin() + 1, text.begin() + 4,
                           [](char c) { return c >= '0' && c <= '7'; }) &&
               (text[4] == 'N' || text[4] == 'I');
    // A frequency must be a plain number before parseNumber reads it; both bounds are inclusive,
    // so "254.1" passes and "254.2" fails.
    if (!plainNumber(text, point)) return false;
    const double hz = parseNumber(text, point);
    return hz >= 67.0 && hz <= 254.1;
}

// The characters a name field takes as typed, worked out from the filter itself:
// "blank, # $ % ... 0-9 ... A-Z ...".
std::string nameCharacters(const LanguageTexts& texts) {
    std::string out;
    // Tries every printable ASCII byte through the name filter with an empty context and lists
    // those it returns unchanged.
    for (int c = 0x20; c < 0x7F; ++c) {
        const char ch = static_cast<char>(c);
        // A byte the filter alters or refuses is left out, so lower-case letters, which the filter
        // turns into capitals, are not listed.
        if (filterCharacter(filter::kName, ch, {}, '.') != ch) continue;
        if (!out.empty()) out += ' ';
        if (ch == ' ')
            out += std::string(texts.text(msg::kBlankCharacter)) + ",";
        else if (ch == '0' || ch == 'A') {
            out += ch == '0' ? "0-9" : "A-Z";
            // Jumps over the rest of the run so digits and letters appear as ranges; this relies
            // on the filter passing all of 0-9 and A-Z once it passes 0 and A.
            c += ch == '0' ? 9 : 25;
        } else
            out += ch;
    }
    return out;
}

// The record's band selects the range the frequency is checked against; the caller uses this only
// for a channel that exists.
bool channelInBand2(const CsvChannel& ch) {
    return ChannelRecordView(std::as_const(ch.image),
                             ch.fields.cells().store().findChannel(ch.g, ch.c))
        .band2();
}

std::string cellOf(const CsvChannel& ch, ChannelColumn col) {
    return ch.fields.cells().cellText(ch.g, ch.c, col);
}

template <ChannelField F>
std::string fieldOf(const CsvChannel& ch) {
    return ch.fields.fieldText(ch.g, ch.c, F);
}

template <ChannelColumn Col>
std::string cellColumn(const CsvChannel& ch) {
    return cellOf(ch, Col);
}

std::string groupText(const CsvChannel& ch) {
    return std::to_string(ch.g + 1);
}
std::string channelText(const CsvChannel& ch) {
    return std::to_string(ch.c + 1);
}
std::string nameText(const CsvChannel& ch) {
    return trimEnd(cellOf(ch, ChannelColumn::Name));  // the blank padding is not part of the name
}

// Group and channel cells locate the row and write nothing into it.
std::string applyNothing(CsvChannel&, const std::string&) {
    return {};
}

template <bool Transmit>
std::string applyFrequency(CsvChannel& ch, const std::string& cell) {
    const char point = localeDecimalPoint();
    const std::string text = withPoint(cell, point);
    const std::string accepts(ch.texts.text(Transmit ? msg::kTransmitInBand : msg::kReceiveInBand));
    ChannelCells& cells = ch.fields.cells();
    const ChannelColumn col = Transmit ? ChannelColumn::Transmit : ChannelColumn::Receive;
    // Refused before any lookup, so text like "150.0abc" never reaches the lenient reader.
    if (!plainNumber(text, point)) return refused(ch.texts, cell, accepts);
    // An existing channel is checked against its band first; a value that displays the same as the
    // current cell writes nothing.
    if (cells.store().channelExists(ch.g, ch.c)) {
        const auto check = checkChannelFrequency(ch.image, text, Transmit, channelInBand2(ch));
        if (!check.accepted)
            return formatText(ch.texts, msg::kCellOutsideBand, {csvExcerpt(cell), accepts});
        // check.text may carry leading blanks; stripping them lets it compare with the cell text.
        std::string_view shown = check.text;
        while (!shown.empty() && shown.front() == ' ') shown.remove_prefix(1);
        if (shown == cellOf(ch, col)) return {};  // the same frequency: the record stays as it is
    } else if (cells.store().channelsInUse() >= ch.image.limits().maxChannels) {
        return std::string(ch.texts.text(txt::kNoRoom));
    }
    // A refusal from setCellText is reported with the same outside-band message as the check
    // above.
    if (!cells.setCellText(text, ch.g, ch.c, col, false).accepted)
        return formatText(ch.texts, msg::kCellOutsideBand, {csvExcerpt(cell), accepts});
    return {};
}

template <ChannelColumn Col>
std::string applyTone(CsvChannel& ch, const std::string& cell) {
    const std::string off(ch.texts.text(kToneOffText));
    const char point = localeDecimalPoint();
    std::string text = off;
    // The off word, in any case, stands for no tone; any other cell is normalised to the point and
    // upper-cased before it is checked.
    if (!sameWord(cell, off)) {
        text = withPoint(cell, point);
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!soundTone(text, point))
            return refused(ch.texts, cell, formatText(ch.texts, msg::kToneCell, {off}));
    }
    ChannelCells& cells = ch.fields.cells();
    const ChannelRecordView record(std::as_const(ch.image), cells.store().findChannel(ch.g, ch.c));
    // Compares the code of the text with the stored encode or decode tone, so a differently
    // spelled text that gives the same code writes nothing.
    if (toneTextToCode(text, off) == record.tone(Col == ChannelColumn::Encode)) return {};
    cells.setCellText(text, ch.g, ch.c, Col, false);
    return {};
}

// A name goes through the grid's character filter, as if typed: lower case becomes upper case.
std::string applyName(CsvChannel& ch, const std::string& cell) {
    ChannelCells& cells = ch.fields.cells();
    // The length limit comes from the cells, so the message and the check below use the same name
    // length.
    const auto length = static_cast<std::size_t>(cells.nameLength());
    const std::string accepts = formatText(
        ch.texts, msg::kNameCell, {nameCharacters(ch.texts), static_cast<long long>(length)});
    std::string name;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        // Each byte is filtered with the name built so far and its length as context, as typing
        // would be; a refused byte stops the cell and is quoted with its position.
        const auto put =
            filterCharacter(filter::kName, cell[i], {name, static_cast<int>(name.size()), 0}, '.');
        if (!put)
            return formatText(ch.texts, msg::kCharacterRefused,
                              {csvExcerpt(cell), refusedCharacterText(cell, i), accepts});
        name += *put;
    }
    // Checked after filtering, on the bytes of the filtered name.
    if (name.size() > length)
        return formatText(ch.texts, msg::kCellTooLong, {csvExcerpt(cell), accepts});
    // Compared with the stored name less its blank padding, so padding alone never counts as a
    // change.
    if (name != nameText(ch)) cells.setCellText(name, ch.g, ch.c, ChannelColumn::Name, false);
    return {};
}

// Items refers to one of the arrays above, so each list gets its own function; set runs only when
// the chosen index differs from current, and a nullopt current always differs.
template <const auto& Items>
std::string applyChoice(CsvChannel& ch, const std::string& cell, std::optional<int> current,
                        void (*set)(CsvChannel&, int)) {
    const auto value = choice(ch.texts, cell, Items);
    if (!value) return refused(ch.texts, cell, wordList(ch.texts, Items));
    if (value != current) set(ch, *value);
    return {};
}

// The checkbox state becomes index 1 when checked and 0 otherwise, matching the order of
// kScanAddItems.
std::string applyScanAdd(CsvChannel& ch, const std::string& cell) {
    return applyChoice<kScanAddItems>(
        ch, cell, ch.fields.fieldChecked(ch.g, ch.c, ChannelField::ScanAdd) ? 1 : 0,
        [](CsvChannel& c, int v) {
            c.fields.cells().setCellChoice(c.g, c.c, ChannelColumn::ScanAdd, v);
        });
}

template <const auto& Items, ChannelField F>
std::string applyList(CsvChannel& ch, const std::string& cell) {
    const auto current = ch.fields.listValue(ch.g, ch.c, F);
    // A channel with no width value refuses the cell with its own message instead of listing the
    // words.
    if (F == ChannelField::Width && !current)
        return formatText(ch.texts, msg::kNoWidthSetting, {csvExcerpt(cell)});
    return applyChoice<Items>(ch, cell, current,
                              [](CsvChannel& c, int v) { c.fields.setList(c.g, c.c, F, v); });
}

std::string applyScrambler(CsvChannel& ch, const std::string& cell) {
    const std::string off(ch.texts.text(txt::kOffText));
    long n = 0;
    if (!sameWord(cell, off)) {
        const std::string accepts = formatText(ch.texts, msg::kScramblerCell, {off});
        // Only one or two digits pass, so stol sees no sign, point or overflow; "0" means the same
        // as the off word.
        if (cell.size() > 2 || !plainNumber(cell, '\0')) return refused(ch.texts, cell, accepts);
        n = std::stol(cell);
        if (n > 16) return refused(ch.texts, cell, accepts);
    }
    const int code = ChannelRecordView(std::as_const(ch.image),
                                       ch.fields.cells().store().findChannel(ch.g, ch.c))
                         .scrambler();
    // A stored 0xFF reads as 0 (off) and any other code k reads as k + 1, so a cell "3" matches a
    // stored 2 and writes nothing.
    if (n != (code == 0xFF ? 0 : code + 1)) ch.fields.setScrambler(ch.g, ch.c, std::to_string(n));
    return {};
}

template <ChannelField F>
std::string applyCheck(CsvChannel& ch, const std::string& cell) {
    // Reference columns use their own pair of words; index 1 of either pair means checked.
    constexpr bool kReference = isReference(F);
    const auto& items = kReference ? kReferenceItems : kCheckItems;
    const auto on = choice(ch.texts, cell, items);
    if (!on) return refused(ch.texts, cell, wordList(ch.texts, items));
    const bool now = ch.fields.fieldChecked(ch.g, ch.c, F);
    if ((*on == 1) == now) return {};
    // Availability is asked only when the value would change, so a cell equal to the current state
    // is accepted even for an unused reference.
    if (kReference && !ch.fields.referenceAvailable(referenceKind(F)))
        return formatText(ch.texts, msg::kReferenceUnused, {csvExcerpt(cell)});
    ch.fields.setChecked(ch.g, ch.c, F, *on == 1);
    return {};
}

std::string signallingText(const CsvChannel& ch) {
    return cellOf(ch, ChannelColumn::Signalling);
}
std::string applySignalling(CsvChannel& ch, const std::string& cell) {
    return applyList<kSignallingTexts, ChannelField::Signalling>(ch, cell);
}

}  // namespace

bool roundedOnStoring(const CsvColumn& column, std::string_view cell, std::string_view stored) {
    // The two frequency columns are recognised by their apply functions; every other column
    // reports false.
    if (column.apply != applyFrequency<false> && column.apply != applyFrequency<true>) return false;
    // The value each text stands for, written alike: "160.1" and "160.10000" are one value.
    auto value = [](std::string_view text) {
        std::string v;
        for (char c : text)
            if (c != ' ' && c != '\t') v += (c == ',') ? '.' : c;
        // Trailing zeros are cut only after a point, so "160" keeps its zero; leading zeros always
        // go, making "0160.100" and "160.1" equal.
        if (v.find('.') != std::string::npos) {
            while (!v.empty() && v.back() == '0') v.pop_back();
            if (!v.empty() && v.back() == '.') v.pop_back();
        }
        const std::size_t digits = v.find_first_not_of('0');
        v.erase(0, digits == std::string::npos ? v.size() : digits);
        return v;
    };
    return value(cell) != value(stored);
}

const std::vector<CsvColumn>& csvColumns() {
    using R = CsvRole;
    // Built on first use; the entry order is the column order, and keepsLeadingBlanks is set only
    // for the name.
    static const std::vector<CsvColumn> columns{
        {345, R::Group, false, groupText, applyNothing},
        {344, R::Channel, false, channelText, applyNothing},
        {348, R::Receive, false, cellColumn<ChannelColumn::Receive>, applyFrequency<false>},
        {349, R::Value, false, cellColumn<ChannelColumn::Transmit>, applyFrequency<true>},
        {551, R::Value, false, cellColumn<ChannelColumn::Decode>, applyTone<ChannelColumn::Decode>},
        {550, R::Value, false, cellColumn<ChannelColumn::Encode>, applyTone<ChannelColumn::Encode>},
        {350, R::Value, true, nameText, applyName},
        {351, R::Value, false, cellColumn<ChannelColumn::ScanAdd>, applyScanAdd},
        {352, R::Value, false, signallingText, applySignalling},
        {374, R::Value, false, fieldOf<ChannelField::Power>,
         applyList<kPowerItems, ChannelField::Power>},
        {375, R::Value, false, fieldOf<ChannelField::Width>,
         applyList<kWidthItems, ChannelField::Width>},
        {265, R::Value, false, fieldOf<ChannelField::Scrambler>, applyScrambler},
        {378, R::Value, false, fieldOf<ChannelField::BusyLockout>,
         applyCheck<ChannelField::BusyLockout>},
        {353, R::Value, false, fieldOf<ChannelField::PttId>, applyCheck<ChannelField::PttId>},
        {379, R::Value, false, fieldOf<ChannelField::BeatShift>,
         applyCheck<ChannelField::BeatShift>},
        {380, R::Value, false, fieldOf<ChannelField::Compander>,
         applyCheck<ChannelField::Compander>},
        {381, R::Value, false, fieldOf<ChannelField::Priority1>,
         applyCheck<ChannelField::Priority1>},
        {382, R::Value, false, fieldOf<ChannelField::Priority2>,
         applyCheck<ChannelField::Priority2>},
        {383, R::Value, false, fieldOf<ChannelField::Home>, applyCheck<ChannelField::Home>},
        {384, R::Value, false, fieldOf<ChannelField::Emergency>,
         applyCheck<ChannelField::Emergency>},
    };
    return columns;
}

std::string csvHeader(const LanguageTexts& texts, std::size_t i) {
    // i must be below csvColumns().size(); it is not checked here.
    return std::string(texts.text(csvColumns()[i].headerText));
}

}  // namespace zid
