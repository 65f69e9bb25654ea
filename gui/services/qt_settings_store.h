#pragma once
// The settings store of the desktop: QSettings under "TARVONE" / "VRT58M".
#include <QSettings>
#include <memory>

#include "core/files/settings.h"

namespace zid::gui {

class QtSettingsStore : public SettingsStore {
  public:
    QtSettingsStore();
    // A store in a given file (tests).
    explicit QtSettingsStore(const QString& iniPath);
    std::optional<std::string> readString(std::string_view section,
                                          std::string_view key) const override;
    std::optional<long> readInt(std::string_view section, std::string_view key) const override;
    void writeString(std::string_view section, std::string_view key,
                     std::string_view value) override;
    void writeInt(std::string_view section, std::string_view key, long value) override;
    void sync() { settings_->sync(); }

  private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace zid::gui
