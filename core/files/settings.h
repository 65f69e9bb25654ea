#pragma once
// The values that survive between runs, in section "Backup" of the settings store.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/model_tables.h"

namespace zid {

inline constexpr char kSettingsOrganisation[] = "TARVONE";
inline constexpr char kSettingsApplication[] = "VRT58M";
inline constexpr char kSettingsSection[] = "Backup";

// A key/value store: the desktop program puts QSettings behind it, tests a map.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual std::optional<std::string> readString(std::string_view section,
                                                  std::string_view key) const = 0;
    virtual std::optional<long> readInt(std::string_view section, std::string_view key) const = 0;
    virtual void writeString(std::string_view section, std::string_view key,
                             std::string_view value) = 0;
    virtual void writeInt(std::string_view section, std::string_view key, long value) = 0;
};

class MemorySettingsStore : public SettingsStore {
  public:
    std::optional<std::string> readString(std::string_view section,
                                          std::string_view key) const override;
    std::optional<long> readInt(std::string_view section, std::string_view key) const override;
    void writeString(std::string_view section, std::string_view key,
                     std::string_view value) override;
    void writeInt(std::string_view section, std::string_view key, long value) override;

    std::map<std::string, std::string> values;  // "section/key" -> text
};

// The main window placement as stored in LastWinPos.
struct WindowPlacement {
    int flags = 0, showState = 0;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const WindowPlacement&) const = default;
};

struct AppSettings {
    ModelRecordBytes modelRecord = defaultModelRecord();
    bool modelRecordFromStore = false;  // false: the default record stands in
    int comPort = 1;
    bool comCloseDelay = false;
    std::string lastFilePath;
    std::optional<WindowPlacement> windowPlacement;  // none: show maximised
};

// Reading: every value that is absent or malformed takes its default.
std::optional<ModelRecordBytes> parseModelRecord(std::string_view lastModel,
                                                 std::string_view lastModel2);
int parseComPort(std::optional<long> stored);
bool parseCloseDelay(std::optional<long> stored);
std::optional<WindowPlacement> parseWindowPlacement(std::string_view text);

std::string formatLastModel(const ModelRecordBytes& record);
std::string formatLastModel2(const ModelRecordBytes& record);
std::string formatWindowPlacement(const WindowPlacement& placement);

// Reads the start-up values (all but LastWinPos). defaultFolder ends in its separator.
AppSettings readStartupSettings(const SettingsStore& store, std::string_view defaultFolder);
std::optional<WindowPlacement> readWindowPlacement(const SettingsStore& store);
// Writes the values kept at exit.
void writeExitSettings(SettingsStore& store, const AppSettings& settings);
void writeWindowPlacement(SettingsStore& store, const WindowPlacement& placement);

}  // namespace zid
