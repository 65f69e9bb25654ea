#pragma once
// The three models, the nine frequency types and what follows from the model record.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/radio_image.h"

namespace zid {

class LanguageTexts;

using ModelRecordBytes = std::array<std::uint8_t, layout::kModelRecordSize>;

inline constexpr int kModelCount = 3;
inline constexpr int kFrequencyTypeCount = 9;

// Band families.
inline constexpr int kLowBand = 0;
inline constexpr int kVhf = 1;
inline constexpr int kUhf = 2;

struct ModelInfo {
    std::string_view code;    // "Q0110"
    std::string_view name;    // "LX-110"
    std::string_view label;   // "Low :"
    std::string_view suffix;  // " [Low]"
};

struct FrequencyType {
    int code;
    int family;
    std::string_view range;
    std::string_view suffix;
    double lower;
    double upper;
};

// One entry of a list a window or the terminal offers: the text and the stored value.
struct ListItem {
    std::string text;
    int data;
    bool operator==(const ListItem&) const = default;
};

const std::array<ModelInfo, kModelCount>& modelTable();
const std::array<FrequencyType, kFrequencyTypeCount>& frequencyTypeTable();

ModelRecordBytes defaultModelRecord();
ModelRecordBytes currentModelRecord(const RadioImage& image);
ModelRecordBytes currentModelRecordOf(const ImageCopy& copy);
void setModelRecord(RadioImage& image, const ModelRecordBytes& record);

std::optional<int> findModel(std::string_view code);
std::optional<int> findModel(const RadioImage& image);
std::optional<std::string> modelName(int index);
std::optional<std::string> modelName(const RadioImage& image);
bool isValidModelRecord(std::span<const std::uint8_t> record);

// Facts of the model record. Band b: 0 for band 1, 1 for band 2.
bool hasSecondBand(const RadioImage& image);
bool hasSecondHead(const RadioImage& image);
bool headIsType1(const RadioImage& image, int head);
int typeCode(const RadioImage& image, int b);  // the stored code (low nibble for band 2 lookups)
int bandCode(const RadioImage& image, int b);  // low 4 bits of the type byte
std::optional<int> typeIndex(const RadioImage& image, int b);
inline bool isLowBandCode(int code) {
    return code >= 1 && code <= 3;
}
// Whether either fitted band is a low band.
bool hasLowBand(const RadioImage& image);
std::optional<int> bandFamily(const RadioImage& image, int b);
std::optional<int> typeIndexOfCode(int code);
int typeVariant(int code);  // selects the default test frequency set

std::string typeText(int typeIndex);
std::string modelAndBandText(const RadioImage& image, int b);
std::string modelDescription(const RadioImage& image, int b);
double bandEdge(const RadioImage& image, int b, bool upper);
double bandEdgeOfCode(int code, bool upper);

void setModel(RadioImage& image, int index);
void setBand1Type(RadioImage& image, int code);
void setBand2Type(RadioImage& image, int code);

// Option choice of a band (0, 1 or 2) from bits 0x01 and 0x02 of its option byte.
int optionChoice(const RadioImage& image, int b);
void setOptionChoice(RadioImage& image, int b, int choice);
// Whether a fitted band has option choice 2 (data signalling), which offers the lists' item 288.
bool hasDataOption2(const RadioImage& image);
inline constexpr std::array<int, 3> kOptionChoiceTexts{262, 265, 288};

// Lists offered by the Model Information dialog and the terminal.
std::vector<ListItem> modelList(std::optional<int> leaveOut = std::nullopt);
std::vector<ListItem> typeList(int family);
int defaultTypeIndex(int family);
std::vector<ListItem> headTypeList(const LanguageTexts& texts);
std::vector<ListItem> optionList(const LanguageTexts& texts);

// Renews the band limits of the image from its model record.
void setupBandLimits(RadioImage& image);

// Fills band b's test frequency area with the defaults of its frequency type.
void setDefaultTestFrequencies(RadioImage& image, int b);
std::size_t testFrequencyArea(int b);

}  // namespace zid
