/*
 * Shows the sixteen test-channel records of one deck as a three-column grid (number, receive,
 * transmit) over the radio image, and writes typed frequencies back into it. Each record is eight
 * bytes: receive in the first four, transmit in the last four. acceptable decides what a cell
 * shows and whether transmit can be edited, while storedText gives the raw value for the listing.
 * testFrequencyTable builds one page per deck, the second only when the image has a second band.
 */
#include "core/features/test_frequency.h"

#include <algorithm>
#include <cmath>

#include "core/features/editor_list.h"
#include "core/grid/char_filter.h"
#include "core/model/frequency.h"
#include "core/model/model_tables.h"

namespace zid {

namespace {
constexpr int kReceive = 1, kTransmit = 2;
constexpr std::size_t kRecordSize = 8;
constexpr int kReceiveOutOfBand = 222, kTransmitOutOfBand = 223;
}  // namespace

TestFrequencyGrid::TestFrequencyGrid(RadioImage& image, int deck) : image_(image), deck_(deck) {}

// For example, the transmit field of row 3 lies at the deck's area plus 24 plus 4.
std::size_t TestFrequencyGrid::fieldAt(int row, int column) const {
    return testFrequencyArea(deck_) + kRecordSize * static_cast<std::size_t>(row) +
           (column == kTransmit ? 4 : 0);
}

std::optional<std::string> TestFrequencyGrid::acceptable(int row, int column) const {
    const auto field = image_.mainSpan(fieldAt(row, column), 4);
    const auto units = frequencyUnits(field);
    if (!units) return std::nullopt;
    // For example, a lower limit of 136.0 MHz becomes 13600000 units and is compared directly with
    // the stored field.
    const BandLimits& limits = image_.bandLimits(deck_);
    // Compared in 10 Hz units, so that a band edge itself counts as inside.
    const auto toUnits = [](double mhz) { return std::llround(mhz * 100000.0); };
    if (*units < toUnits(limits.lower) || *units > toUnits(limits.upper)) return std::nullopt;
    return decodeFrequency(field);
}

std::string TestFrequencyGrid::cellText(int row, int column) const {
    if (column == 0) return std::to_string(row + 1);
    return acceptable(row, column).value_or(std::string());
}

std::string TestFrequencyGrid::storedText(int row, int column) const {
    if (column == 0) return cellText(row, column);
    const auto field = image_.mainSpan(fieldAt(row, column), 4);
    return frequencyUnits(field) ? decodeFrequency(field).value_or(std::string()) : std::string();
}

CellEditor TestFrequencyGrid::editor(int row, int column) const {
    // The row number gets no editor, and neither does transmit until the receive frequency is in
    // band. editColumn then sends the edit to receive instead.
    if (column == 0 || (column == kTransmit && !acceptable(row, kReceive))) return {};
    return {EditorKind::Edit, filter::kDecimal, 9, {}};
}

int TestFrequencyGrid::editColumn(int row, int column) const {
    return column == kTransmit && !acceptable(row, kReceive) ? kReceive : column;
}

CommitResult TestFrequencyGrid::commitText(int row, int column, const std::string& text) {
    // The number column and rows outside the sixteen are refused with code 0.
    if (row < 0 || row >= kTestChannels || (column != kReceive && column != kTransmit))
        return {false, 0};
    auto field = image_.mainSpan(fieldAt(row, column), 4);
    // Empty text erases the field by filling it with 0xFF.
    if (text.empty()) {
        std::fill(field.begin(), field.end(), 0xFF);
        // A transmit frequency needs its receive one: none may stay behind, hidden and locked.
        if (column == kReceive) {
            auto transmit = image_.mainSpan(fieldAt(row, kTransmit), 4);
            std::fill(transmit.begin(), transmit.end(), 0xFF);
        }
        return {};
    }
    if (column == kTransmit && !acceptable(row, kReceive)) return {false, 0};
    // The deck goes to checkListFrequency counted from one. The text that check returns, not the
    // typed one, is what gets encoded.
    const ListFrequencyCheck check = checkListFrequency(image_, text, deck_ + 1);
    if (!check.accepted)
        return {false, column == kReceive ? kReceiveOutOfBand : kTransmitOutOfBand};
    FrequencyField encoded{};
    const int family = image_.bandLimits(deck_).family;
    if (encodeFrequency(check.text, family, image_.flags().fineVhfStep, encoded) < 0)
        return {false, 0};  // a value of zero
    std::copy(encoded.begin(), encoded.end(), field.begin());
    return {};
}

FeatureViewTable testFrequencyTable() {
    auto page = [](int caption, int deck) {
        FeaturePage p(caption);
        p.grid = FeatureGrid{[deck](FeatureContext& c) -> std::unique_ptr<GridModel> {
                                 return std::make_unique<TestFrequencyGrid>(c.image, deck);
                             },
                             44, refresh::kNone};
        // The listing reads storedText, so a factory test channel outside the band still shows
        // there even though its grid cell is empty.
        p.gridStored = [deck](const FeatureContext& c, int row, int column) {
            return TestFrequencyGrid(c.image, deck).storedText(row, column);
        };
        if (deck == 1) p.present = [](const FeatureContext& c) { return hasSecondBand(c.image); };
        return p;
    };
    return FeatureViewTable(command::kTestFrequency, 250, 44, {page(519, 0), page(520, 1)});
}

}  // namespace zid
