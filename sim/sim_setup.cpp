/*
 * Builds simulated radios from a model record or a saved data file. radioWith gives the record a
 * new configuration, optionally adds sample channels and group names, stamps the version, and
 * loads the working copy into a new SimRadio. radioFromFile loads a data file instead and gives
 * the radio the file's transfer copy, with the identification taken from that copy.
 */
#include "sim/sim_setup.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "core/channels/channel_cells.h"
#include "core/channels/group_fields.h"
#include "core/features/configuration.h"
#include "core/files/data_file.h"
#include "core/files/file_system.h"
#include "core/model/numeric_text.h"
#include "core/text/language.h"

namespace zid::sim {

namespace {

struct SampleChannel {
    // Index into kGroupNames. Channels are numbered within each group in table order.
    int group;
    const char* name;
    const char* decode;  // QT/DQT as the grid takes it
    const char* encode;
    bool repeater;  // transmit on a split above the receive frequency
};

constexpr const char* kGroupNames[] = {"DISPATCH", "FIRE", "SIMPLEX"};
constexpr SampleChannel kSample[] = {
    {0, "BASE", "67.0", "67.0", true},       {0, "NORTH", "88.5", "88.5", true},
    {0, "SOUTH", "100.0", "100.0", true},    {0, "TALK", "", "", false},
    {1, "FIRE 1", "D023N", "D023N", true},   {1, "FIRE 2", "D023N", "D023N", true},
    {1, "FIREGND", "", "", false},           {2, "SIMPLX1", "", "", false},
    {2, "SIMPLX2", "123.0", "123.0", false},
};

std::string megahertz(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    // Four decimals, with the locale's decimal point.
    return withDecimalPoint(text, localeDecimalPoint());
}

std::unique_ptr<SimRadio> radioWith(const ModelRecordBytes& record, SimOptions options,
                                    bool sample) {
    RadioImage image;
    setModelRecord(image, record);
    // The sample is added on top of a fresh configuration and before the version stamp.
    buildNewConfiguration(image);
    if (sample) addSampleConfiguration(image);
    image.stampVersion();
    auto radio = std::make_unique<SimRadio>(record, std::move(options));
    radio->load(image.working());
    return radio;
}

}  // namespace

void addSampleConfiguration(RadioImage& image) {
    const LanguageTexts& texts = LanguageTexts::builtinEnglish();
    const auto index =
        typeIndexOfCode(image.mainByte(layout::kModelRecord + layout::model::kType1));
    // An unknown type code leaves the image unchanged.
    if (!index) return;
    const FrequencyType& band = frequencyTypeTable()[*index];
    // Steps of 100 kHz from a whole megahertz below the band's middle fit every channel
    // step; repeaters transmit 1 MHz above.
    const double base = std::floor((band.lower + band.upper) / 2) - 1.0;
    const double split = 1.0;
    ChannelCells cells(image, texts);
    int number[3] = {0, 0, 0};
    for (std::size_t i = 0; i < std::size(kSample); ++i) {
        const SampleChannel& s = kSample[i];
        // For example, FIRE 1 is channel 0 of group 1.
        const int c = number[s.group]++;
        // i counts across all samples, so no two channels share a receive frequency.
        const double receive = base + 0.1 * static_cast<double>(i);
        cells.setCellText(megahertz(receive), s.group, c, ChannelColumn::Receive, false);
        if (s.repeater)
            cells.setCellText(megahertz(receive + split), s.group, c, ChannelColumn::Transmit,
                              false);
        // An empty tone leaves that cell untouched.
        if (*s.decode) cells.setCellText(s.decode, s.group, c, ChannelColumn::Decode, false);
        if (*s.encode) cells.setCellText(s.encode, s.group, c, ChannelColumn::Encode, false);
        cells.setCellText(s.name, s.group, c, ChannelColumn::Name, false);
    }
    GroupFields groups(image, texts);
    for (int g = 0; g < 3; ++g) groups.apply(g, GroupField::Name, kGroupNames[g]);
}

std::unique_ptr<SimRadio> sampleRadio(const ModelRecordBytes& record, SimOptions options) {
    return radioWith(record, std::move(options), true);
}

std::unique_ptr<SimRadio> radioFromRecord(const ModelRecordBytes& record, SimOptions options) {
    return radioWith(record, std::move(options), false);
}

std::unique_ptr<SimRadio> radioFromFile(const std::string& path, SimOptions options,
                                        std::string* error) {
    RadioImage image;
    LoadReport report;
    if (loadDataFile(image, pathFromUtf8(path), LanguageTexts::builtinEnglish(), &report) !=
        LoadResult::Loaded) {
        // On failure the loader's problem text is returned and no radio is made.
        if (error) *error = report.problem;
        return nullptr;
    }
    auto radio =
        std::make_unique<SimRadio>(currentModelRecordOf(image.transfer()), std::move(options));
    radio->load(image.transfer());
    return radio;
}

}  // namespace zid::sim
