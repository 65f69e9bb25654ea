#pragma once
// Small fixtures the core tests share.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/features/form.h"
#include "core/model/model_tables.h"
#include "core/model/radio_image.h"

namespace zid::test {

// A model record from its code, type codes and configuration byte.
ModelRecordBytes record(std::string_view code, int type1, std::uint8_t config = 0x00,
                        int type2 = 0xFF, std::uint8_t option1 = 0xF0, std::uint8_t option2 = 0xF0);

// A new configuration for a model record, as the New command builds it.
void makeNew(RadioImage& image, const ModelRecordBytes& record);

// The group directory, slot list and record pool agree with one another.
::testing::AssertionResult consistent(const RadioImage& image);

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// The row of a feature view (by menu command) with that value control id; a missing row
// fails the test and gives an empty row.
const FeatureRow& featureRow(int command, int valueId);

// A language table that shows which text made each word: texts 0 to 552 read "#N", and a
// numbered text reads "<N|conversion|...>" with the conversions of its English text, so the
// values filled into it stay visible ("<1701|01/02/25|  1>").
const LanguageTexts& markerTexts();

std::vector<std::uint8_t> readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace zid::test
