/*
 * A settings store over QSettings: section and key join as "section/key", so each section becomes
 * a group. Integers are written as numbers and read back through their text, so a number stored as
 * text reads as an int too.
 */
#include "gui/services/qt_settings_store.h"

namespace zid::gui {

namespace {
// Converted with explicit lengths, since a string_view need not end in a NUL.
QString keyOf(std::string_view section, std::string_view key) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' +
           QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}
}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QString(kSettingsOrganisation),
                                            QString(kSettingsApplication))) {}

QtSettingsStore::QtSettingsStore(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

std::optional<std::string> QtSettingsStore::readString(std::string_view section,
                                                       std::string_view key) const {
    const QVariant value = settings_->value(keyOf(section, key));
    // A key never written reads as nothing rather than as an empty text.
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
}

std::optional<long> QtSettingsStore::readInt(std::string_view section, std::string_view key) const {
    const QVariant value = settings_->value(keyOf(section, key));
    if (!value.isValid()) return std::nullopt;
    bool ok = false;
    // Trimmed and parsed from text: " 42 " gives 42, while "4x" gives nothing rather than 0.
    const long number = value.toString().trimmed().toLong(&ok);
    if (!ok) return std::nullopt;
    return number;
}

void QtSettingsStore::writeString(std::string_view section, std::string_view key,
                                  std::string_view value) {
    settings_->setValue(keyOf(section, key),
                        QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

void QtSettingsStore::writeInt(std::string_view section, std::string_view key, long value) {
    // Widened to qlonglong, which holds any long.
    settings_->setValue(keyOf(section, key), static_cast<qlonglong>(value));
}

}  // namespace zid::gui
