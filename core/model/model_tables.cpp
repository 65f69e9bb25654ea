/*
 * Reads and writes the model record held in the radio image and maps its bytes onto two fixed
 * tables: models, and frequency types that each carry a code, a band family, display texts and
 * band edges. A band's type byte is looked up by code in the type table, and that type's family
 * then serves as the row index into the model table for names and labels. Option and configuration
 * bits are read and changed in place in the image's bytes. setupBandLimits copies each present
 * band's family and edges into the image's band limits, and setDefaultTestFrequencies encodes the
 * default test pairs of the band's type into its test frequency area.
 */
#include "core/model/model_tables.h"

#include <algorithm>
#include <cstring>

#include "core/model/frequency.h"
#include "core/text/language.h"

namespace zid {

using namespace layout;

namespace {

// Rows are indexed by band family: modelAndBandText and modelDescription use a type's family as
// the position here.
constexpr std::array<ModelInfo, kModelCount> kModels{{
    {"Q0110", "LX-110", "Low :", " [Low]"},
    {"Q0120", "LX-120", "VHF :", " [VHF]"},
    {"Q0130", "LX-130", "UHF :", " [UHF]"},
}};

// Lookups search by code, not position, but defaultTypeIndex and defaultTestRows rely on this
// order: positions 0, 3 and 5 are the first row of each family.
constexpr std::array<FrequencyType, kFrequencyTypeCount> kTypes{{
    {1, kLowBand, "24.7-42.0 MHz", " (R)", 24.7, 42.0},
    {2, kLowBand, "30.0-48.0 MHz", " (R2)", 30.0, 48.0},
    {3, kLowBand, "35.0-55.0 MHz", " (R3)", 35.0, 55.0},
    {4, kVhf, "143-179 MHz", " (R)", 143.0, 179.0},
    {5, kVhf, "131-161 MHz", " (R2)", 131.0, 161.0},
    {6, kUhf, "445-495 MHz", " (R)", 445.0, 495.0},
    {7, kUhf, "475-517 MHz", " (R2)", 475.0, 517.0},
    {8, kUhf, "398-435 MHz", " (R3)", 398.0, 435.0},
    {9, kUhf, "445-485 MHz(Hi Power)", " (R)", 445.0, 475.0},  // the Hi Power type stops at 475
}};

// Default test channels per frequency type: receive/transmit pairs, "" = left blank.
struct TestPair {
    std::string_view first;
    std::string_view second;
};
using TestRows = std::vector<TestPair>;

// One list per row of kTypes, in the same order, built once on first call; a list may be shorter
// than the 16 test records, and the rest stay unset.
const std::array<TestRows, kFrequencyTypeCount>& defaultTestRows() {
    static const std::array<TestRows, kFrequencyTypeCount> rows{{
        {{"33.40000", "33.30000"},
         {"29.80000", "29.70000"},
         {"36.90000", "37.00000"},
         {"33.30000", "33.30000"},
         {"33.50000", "33.50000"},
         {"33.70000", "33.70000"}},
        {{"39.10000", "39.00000"},
         {"35.10000", "35.00000"},
         {"42.90000", "43.00000"},
         {"39.00000", "39.00000"},
         {"39.20000", "39.20000"},
         {"39.40000", "39.40000"}},
        {{"45.10000", "45.00000"},
         {"40.10000", "40.00000"},
         {"49.90000", "50.00000"},
         {"45.00000", "45.00000"},
         {"45.20000", "45.20000"},
         {"45.40000", "45.40000"}},
        {{"161.10000", "161.00000"},
         {"148.10000", "148.00000"},
         {"173.90000", "174.00000"},
         {"161.00000", "161.00000"},
         {"161.20000", "161.20000"},
         {"161.40000", "161.40000"},
         {"", ""}},
        {{"146.10000", "146.0000"},
         {"136.10000", "136.0000"},
         {"155.90000", "156.0000"},
         {"146.00000", "146.0000"},
         {"146.20000", "146.2000"},
         {"146.40000", "146.4000"},
         {"161.90000", "162.0000"}},
        {{"460.10000", "470.00000"},
         {"450.10000", "450.00000"},
         {"469.90000", "490.00000"},
         {"460.00000", "460.00000"},
         {"460.20000", "460.20000"},
         {"460.40000", "460.40000"},
         {"470.10000", "470.00000"},
         {"480.10000", "480.00000"},
         {"489.90000", "490.00000"},
         {"", ""},
         {"", ""},
         {"", ""}},
        {{"490.10000", "496.00000"},
         {"480.10000", "480.00000"},
         {"499.90000", "512.00000"},
         {"490.00000", "490.00000"},
         {"490.20000", "490.20000"},
         {"490.40000", "490.40000"},
         {"492.10000", "492.00000"},
         {"502.10000", "502.00000"},
         {"511.90000", "512.00000"},
         {"489.90000", "490.00000"},
         {"470.10000", "470.00000"},
         {"", ""}},
        {{"420.10000", "416.50000"},
         {"410.10000", "403.00000"},
         {"429.90000", "430.00000"},
         {"420.00000", "420.00000"},
         {"420.20000", "420.20000"},
         {"420.40000", "420.40000"},
         {"403.10000", "403.00000"},
         {"413.10000", "413.00000"},
         {"422.90000", "423.00000"},
         {"419.90000", "420.00000"},
         {"439.90000", "440.00000"},
         {"", ""}},
        {{"460.10000", "465.00000"},
         {"450.10000", "450.00000"},
         {"469.90000", "480.00000"},
         {"460.10000", "460.00000"},
         {"475.10000", "475.00000"},
         {"460.00000", "460.00000"},
         {"460.20000", "460.20000"},
         {"460.40000", "460.40000"},
         {"469.95000", "469.95000"},
         {"470.05000", "470.05000"},
         {"479.90000", "479.90000"},
         {"489.90000", "490.00000"}},
    }};
    return rows;
}

// Band 0 reads the band-1 byte; any other value of b reads the band-2 byte.
std::size_t typeByteOffset(int b) {
    return kModelRecord + (b == 0 ? model::kType1 : model::kType2);
}
std::size_t optionByteOffset(int b) {
    return kModelRecord + (b == 0 ? model::kOption1 : model::kOption2);
}

}  // namespace

const std::array<ModelInfo, kModelCount>& modelTable() {
    return kModels;
}
const std::array<FrequencyType, kFrequencyTypeCount>& frequencyTypeTable() {
    return kTypes;
}

// Model code "Q0120", band-1 type 4 (143-179 MHz), option bytes 0xF0 whose low two bits are clear
// so optionChoice gives 0, config 0x00 (one band, one head), band-2 type 6.
ModelRecordBytes defaultModelRecord() {
    return {'Q', '0', '1', '2', '0', 0x04, 0xF0, 0x00, 0x06, 0xF0};
}

ModelRecordBytes currentModelRecord(const RadioImage& image) {
    ModelRecordBytes record{};
    const auto bytes = image.modelRecord();
    std::copy(bytes.begin(), bytes.end(), record.begin());
    return record;
}

// Reads the record straight from the copy's main bytes, for an image held outside a RadioImage.
ModelRecordBytes currentModelRecordOf(const ImageCopy& copy) {
    ModelRecordBytes record{};
    std::copy_n(copy.main.begin() + kModelRecord, kModelRecordSize, record.begin());
    return record;
}

// All ten bytes are replaced, so type, option and configuration bytes change together with the
// model code.
void setModelRecord(RadioImage& image, const ModelRecordBytes& record) {
    std::copy(record.begin(), record.end(), image.modelRecord().begin());
}

// Only a five-character code can match; the result is the row in kModels.
std::optional<int> findModel(std::string_view code) {
    if (code.size() != 5) return std::nullopt;
    for (int i = 0; i < kModelCount; ++i)
        if (kModels[i].code == code) return i;
    return std::nullopt;
}

// The first five record bytes are taken as characters, so an erased record of 0xFF bytes matches
// no model.
std::optional<int> findModel(const RadioImage& image) {
    const auto record = image.modelRecord();
    return findModel(std::string_view(reinterpret_cast<const char*>(record.data()), 5));
}

std::optional<std::string> modelName(int index) {
    if (index < 0 || index >= kModelCount) return std::nullopt;
    return std::string(kModels[index].name);
}

std::optional<std::string> modelName(const RadioImage& image) {
    const auto index = findModel(image);
    return index ? modelName(*index) : std::nullopt;
}

// Only the length, the model code and the band-1 type are checked; band-2 type, option and
// configuration bytes may hold anything.
bool isValidModelRecord(std::span<const std::uint8_t> record) {
    if (record.size() < kModelRecordSize) return false;
    if (!findModel(std::string_view(reinterpret_cast<const char*>(record.data()), 5))) return false;
    return typeIndexOfCode(record[model::kType1]).has_value();
}

bool hasSecondBand(const RadioImage& image) {
    return (image.mainByte(kModelRecord + model::kConfig) & model::kSecondBand) != 0;
}
bool hasSecondHead(const RadioImage& image) {
    return (image.mainByte(kModelRecord + model::kConfig) & model::kSecondHead) != 0;
}
// Head 0 tests kHead1Type1; any other head tests kHead2Type1.
bool headIsType1(const RadioImage& image, int head) {
    const std::uint8_t bit = head == 0 ? model::kHead1Type1 : model::kHead2Type1;
    return (image.mainByte(kModelRecord + model::kConfig) & bit) != 0;
}

// typeCode keeps the whole byte while bandCode keeps only the low nibble: a byte 0x14 gives type
// code 20, which matches no type, but band code 4.
int typeCode(const RadioImage& image, int b) {
    return image.mainByte(typeByteOffset(b));
}
int bandCode(const RadioImage& image, int b) {
    return image.mainByte(typeByteOffset(b)) & 0x0F;
}

// Band 2 counts only when the configuration byte has the second-band bit.
bool hasLowBand(const RadioImage& image) {
    return isLowBandCode(bandCode(image, 0)) ||
           (hasSecondBand(image) && isLowBandCode(bandCode(image, 1)));
}

// An unknown code gives nothing, which callers turn into empty text, fallback edges or the VHF
// family.
std::optional<int> typeIndexOfCode(int code) {
    for (int i = 0; i < kFrequencyTypeCount; ++i)
        if (kTypes[i].code == code) return i;
    return std::nullopt;
}

std::optional<int> typeIndex(const RadioImage& image, int b) {
    return typeIndexOfCode(typeCode(image, b));
}

std::optional<int> bandFamily(const RadioImage& image, int b) {
    const auto index = typeIndex(image, b);
    if (!index) return std::nullopt;
    return kTypes[*index].family;
}

// Groups codes by suffix: the R2 types (2, 5, 7) give 1, the R3 types (3, 8) give 2, the Hi Power
// type 9 gives 3, and every other code gives 0.
int typeVariant(int code) {
    switch (code) {
        case 2:
        case 5:
        case 7:
            return 1;
        case 3:
        case 8:
            return 2;
        case 9:
            return 3;
        default:
            return 0;
    }
}

// For example, index 3 gives "143-179 MHz (R)"; an index out of range gives empty text.
std::string typeText(int index) {
    if (index < 0 || index >= kFrequencyTypeCount) return {};
    return std::string(kTypes[index].range) + std::string(kTypes[index].suffix);
}

std::string modelAndBandText(const RadioImage& image, int b) {
    const auto family = bandFamily(image, b);
    if (!family) return {};
    return std::string(kModels[*family].name) + std::string(kModels[*family].suffix);
}

// Joins the model name, model label and type text with single spaces, or gives empty text for an
// unknown type code.
std::string modelDescription(const RadioImage& image, int b) {
    const auto index = typeIndex(image, b);
    if (!index) return {};
    const ModelInfo& model = kModels[kTypes[*index].family];
    return std::string(model.name) + " " + std::string(model.label) + " " + typeText(*index);
}

// An unknown code falls back to 143 and 179 MHz, the edges of type 4.
double bandEdgeOfCode(int code, bool upper) {
    const auto index = typeIndexOfCode(code);
    if (!index) return upper ? 179.0 : 143.0;
    return upper ? kTypes[*index].upper : kTypes[*index].lower;
}

double bandEdge(const RadioImage& image, int b, bool upper) {
    return bandEdgeOfCode(typeCode(image, b), upper);
}

// Only the five code characters are written; the type bytes stay as they were, even if they belong
// to another model's family.
void setModel(RadioImage& image, int index) {
    if (index < 0 || index >= kModelCount) return;
    writeText(image.mainSpan(kModelRecord + model::kCode, 5), kModels[index].code);
}
void setBand1Type(RadioImage& image, int code) {
    image.mainByte(typeByteOffset(0)) = static_cast<std::uint8_t>(code);
}
void setBand2Type(RadioImage& image, int code) {
    image.mainByte(typeByteOffset(1)) = static_cast<std::uint8_t>(code);
}

// Bit 0 wins over bit 1, so an option byte of 0x03 reads as 1; 0xF0 reads as 0.
int optionChoice(const RadioImage& image, int b) {
    const std::uint8_t option = image.mainByte(optionByteOffset(b));
    if (option & 0x01) return 1;
    if (option & 0x02) return 2;
    return 0;
}

bool hasDataOption2(const RadioImage& image) {
    return optionChoice(image, 0) == 2 || (hasSecondBand(image) && optionChoice(image, 1) == 2);
}

// Both low bits are cleared first, so any choice other than 1 or 2 stores 0; the upper bits, such
// as the default 0xF0, are kept.
void setOptionChoice(RadioImage& image, int b, int choice) {
    std::uint8_t& option = image.mainByte(optionByteOffset(b));
    option &= static_cast<std::uint8_t>(~0x03);
    if (choice == 1) option |= 0x01;
    if (choice == 2) option |= 0x02;
}

std::vector<ListItem> modelList(std::optional<int> leaveOut) {
    std::vector<ListItem> items;
    for (int i = 0; i < kModelCount; ++i)
        if (!leaveOut || *leaveOut != i) items.push_back({std::string(kModels[i].name), i});
    return items;
}

// Each item carries the type code, not its row, so a chosen value can go straight to setBand1Type
// or setBand2Type.
std::vector<ListItem> typeList(int family) {
    std::vector<ListItem> items;
    for (int i = 0; i < kFrequencyTypeCount; ++i)
        if (kTypes[i].family == family) items.push_back({typeText(i), kTypes[i].code});
    return items;
}

// Any family other than the low band and VHF gets row 5.
int defaultTypeIndex(int family) {
    return family == kLowBand ? 0 : family == kVhf ? 3 : 5;
}

std::vector<ListItem> headTypeList(const LanguageTexts& texts) {
    return {{std::string(texts.text(160)), 0}, {std::string(texts.text(161)), 1}};
}

// Item values 0 to 2 match what optionChoice returns and setOptionChoice takes.
std::vector<ListItem> optionList(const LanguageTexts& texts) {
    std::vector<ListItem> items;
    for (int i = 0; i < 3; ++i)
        items.push_back({std::string(texts.text(kOptionChoiceTexts[i])), i});
    return items;
}

// Must run after the model record changes, since checkListFrequency reads these limits. On a
// single-band radio band 2's limits keep their earlier values. An unknown type gives the VHF
// family and 143/179 MHz edges.
void setupBandLimits(RadioImage& image) {
    const int bands = hasSecondBand(image) ? 2 : 1;
    for (int b = 0; b < bands; ++b) {
        BandLimits& limits = image.bandLimits(b);
        limits.family = bandFamily(image, b).value_or(kVhf);
        limits.lower = bandEdge(image, b, false);
        limits.upper = bandEdge(image, b, true);
    }
}

// Band 0 maps to the band-1 area; any other value maps to band 2.
std::size_t testFrequencyArea(int b) {
    return b == 0 ? kTestFreqBand1 : kTestFreqBand2;
}

void setDefaultTestFrequencies(RadioImage& image, int b) {
    auto area = image.mainSpan(testFrequencyArea(b), kTestFreqAreaSize);
    // Filling with 0xFF first leaves blank pairs, rows past the type's list and texts that fail to
    // encode unset, since frequencyPresent treats four 0xFF bytes as absent.
    std::fill(area.begin(), area.end(), 0xFF);
    const auto index = typeIndex(image, b);
    if (!index) return;
    const int family = kTypes[*index].family;
    const char point = localeDecimalPoint();
    const TestRows& rows = defaultTestRows()[*index];
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string_view columns[2] = {rows[row].first, rows[row].second};
        for (int column = 0; column < 2; ++column) {
            if (columns[column].empty()) continue;
            FrequencyField field{};
            // The table texts are rewritten with the locale's decimal point because
            // encodeFrequency parses with that point. Row r puts receive at r*8 and transmit at
            // r*8+4; row 2 transmit lands at byte 20.
            if (encodeFrequency(withDecimalPoint(columns[column], point), family,
                                image.flags().fineVhfStep, field, point) < 0)
                continue;
            std::copy(field.begin(), field.end(),
                      area.begin() + static_cast<std::ptrdiff_t>(row * 8 + column * 4));
        }
    }
}

}  // namespace zid
