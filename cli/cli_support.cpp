#include "cli_support.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "features/configuration.h"
#include "files/data_file.h"

namespace zid::cli {

void error(std::string_view message) {
    std::cerr << "zid-cli: " << message << '\n';
}

void warning(std::string_view message) {
    std::cerr << "zid-cli: warning: " << message << '\n';
}

std::optional<ModelRecordBytes> parseHexRecord(std::string_view text) {
    if (text.size() != 20) return std::nullopt;
    ModelRecordBytes record{};
    for (std::size_t i = 0; i < 10; ++i) {
        int value = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            const char c =
                static_cast<char>(std::toupper(static_cast<unsigned char>(text[2 * i + k])));
            if (c >= '0' && c <= '9')
                value = value * 16 + (c - '0');
            else if (c >= 'A' && c <= 'F')
                value = value * 16 + (c - 'A' + 10);
            else
                return std::nullopt;
        }
        record[i] = static_cast<std::uint8_t>(value);
    }
    return record;
}

std::string hexRecord(const ModelRecordBytes& record) {
    std::string text;
    char byte[4];
    for (auto b : record) {
        std::snprintf(byte, sizeof byte, "%02X", b);
        text += byte;
    }
    return text;
}

std::optional<int> parseModel(std::string_view text) {
    std::string upper;
    for (char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int i = 0; i < kModelCount; ++i) {
        const ModelInfo& m = modelTable()[i];
        if (upper == m.code || upper == m.name) return i;
    }
    return std::nullopt;
}

bool loadConfiguration(RadioImage& image, const std::string& path, int& exitCode,
                       LoadReport* report) {
    LoadReport local;
    LoadReport& r = report ? *report : local;
    if (loadDataFile(image, path, &r) != LoadResult::Loaded) {
        error(r.problem);
        exitCode = kExitFile;
        return false;
    }
    if (!r.warning.empty()) warning(r.warning);
    acceptTransferredImage(image);
    return true;
}

bool saveConfiguration(RadioImage& image, const std::string& path, int& exitCode) {
    const SaveOutcome saved = saveDataFile(image, path);
    if (saved.result == SaveResult::Written) return true;
    error("cannot write " + path + ": " + systemErrorText(saved.systemError));
    exitCode = kExitFile;
    return false;
}

bool loadTexts(LanguageTexts& texts) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto result = texts.load(
        languageSearchPath(ec ? std::filesystem::path() : exe.parent_path(), ZID_DATA_DIR));
    if (result == LanguageLoadResult::Ok) return true;
    error(LanguageTexts::message(result));
    return false;
}

}  // namespace zid::cli
