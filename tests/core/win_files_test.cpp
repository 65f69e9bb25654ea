// Files on Windows: wide paths from UTF-8, the replacing save, the user's folders.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/files/backups.h"
#include "core/files/file_system.h"
#include "core/text/language.h"
#include "tests/core/data_file_fixture.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

// A path built by pathFromUtf8 from UTF-8 bytes must name the folder Windows sees in UTF-16. A
// file saved and loaded through that path must come back whole.
TEST_F(DataFileTest, AFolderWithLettersBeyondAsciiTakesAndGivesTheFile) {
    // "Prüfung/Kanäle.dat" as UTF-8 bytes, as the terminal hands it over.
    const auto folder = dir.path() / pathFromUtf8(
                                         "Pr\xC3\xBC"
                                         "fung");
    EXPECT_EQ(folder.filename().wstring(), L"Pr\u00FCfung");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const auto path = folder / pathFromUtf8("Kan\xC3\xA4le.dat");
    ASSERT_EQ(saveDataFile(image, path).result, SaveResult::Written);
    RadioImage loaded;
    ASSERT_EQ(loadDataFile(loaded, path), LoadResult::Loaded);
    // The loaded image's transfer() is compared with the saved image's working(), so the bytes
    // read must equal the bytes written.
    EXPECT_EQ(loaded.transfer(), image.working());
    // pathToUtf8 gives back the same UTF-8 bytes the name was built from.
    EXPECT_EQ(pathToUtf8(path.filename()), "Kan\xC3\xA4le.dat");
}

TEST_F(DataFileTest, AReadOnlyFileStaysAsItIs) {
    const auto path = dir.file("keep.dat");
    test::writeFile(path, {'o', 'l', 'd'});
    // SetFileAttributesW returns nonzero on success. With the read-only flag set, the save must
    // fail with the system's access-denied code and leave the old three bytes in place.
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    const SaveOutcome outcome = saveDataFile(image, path);
    EXPECT_EQ(outcome.result, SaveResult::CannotCreate);
    EXPECT_EQ(outcome.systemError, ERROR_ACCESS_DENIED);
    EXPECT_EQ(test::readFile(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Replacing a hidden file keeps its hidden flag and leaves only that one file in the folder.
TEST_F(DataFileTest, TheReplacedFileKeepsItsAttributes) {
    const auto path = dir.file("a.dat");
    test::writeFile(path, {'o', 'l', 'd'});
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_EQ(saveDataFile(image, path).result, SaveResult::Written);
    EXPECT_EQ(test::readFile(path).size(), kDataFileSize);
    EXPECT_TRUE(::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(DataFileTest, StaleTemporariesAreRemovedAndRunningOnesKept) {
    // A leftover temporary from an earlier save to a.dat, which the next save is expected to
    // delete.
    test::writeFile(dir.file(".zidsave-a.dat.0001"), {1});
    // A save in progress holds its temporary open without sharing deletion.
    const auto running = dir.file(".zidsave-a.dat.0002");
    // Opened with FILE_SHARE_READ and without FILE_SHARE_DELETE, so the save cannot delete it
    // while the handle is held and must finish without it.
    const HANDLE held = ::CreateFileW(running.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ASSERT_EQ(saveDataFile(image, dir.file("a.dat")).result, SaveResult::Written);
    EXPECT_FALSE(std::filesystem::exists(dir.file(".zidsave-a.dat.0001")));
    EXPECT_TRUE(std::filesystem::exists(running));
    ::CloseHandle(held);
}

// A missing file gives CannotOpen. The report's problem text must hold the Windows message for
// ERROR_FILE_NOT_FOUND, with no generic fallback wording and no trailing newline.
TEST(WindowsFiles, ErrorsAreTheSystemsOwnWords) {
    test::TempDir dir;
    RadioImage image;
    LoadReport report;
    EXPECT_EQ(
        loadDataFile(image, dir.file("missing.dat"), LanguageTexts::builtinEnglish(), &report),
        LoadResult::CannotOpen);
    const std::string text = systemErrorText(ERROR_FILE_NOT_FOUND);
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(lower.find("file"), std::string::npos) << text;
    EXPECT_EQ(text.find("system error"), std::string::npos) << text;
    EXPECT_NE(text.back(), '\n');
    EXPECT_NE(report.problem.find(text), std::string::npos) << report.problem;
}

TEST(WindowsFiles, BackupsGoToLocalAppData) {
    wchar_t saved[MAX_PATH] = {};
    // GetEnvironmentVariableW returns 0 when the variable is unset, so had decides whether the end
    // restores the saved value or removes the variable.
    const DWORD had = ::GetEnvironmentVariableW(L"LOCALAPPDATA", saved, MAX_PATH);
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", L"C:\\Users\\t\\AppData\\Local");
    EXPECT_EQ(defaultBackupFolder().wstring(), L"C:\\Users\\t\\AppData\\Local\\ZID\\backups");
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr);
    // With LOCALAPPDATA unset there is no backup folder, shown by an empty path.
    EXPECT_TRUE(defaultBackupFolder().empty());
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", had ? saved : nullptr);
}

}  // namespace
}  // namespace zid
