// Backups of reads: named by model and time, listed newest first, opened as they were
// saved, and removed beyond the folder's limit only with a note naming each.
#include "core/files/backups.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/files/data_file.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

// Local noon of a day in 2024, hour and second given.
std::time_t at(int day, int hour, int second) {
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mon = 4;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

ImageCopy readImage(const ModelRecordBytes& record) {
    RadioImage image;
    test::makeNew(image, record);
    image.working().main[0x3EFB] = 0x00;  // no version stamp: the copy must not add one
    image.working().records[0x9F] = 0x5A;
    return image.working();
}

TEST(Backups, ABackupOpensAsTheImageItWasMadeFrom) {
    test::TempDir dir;
    const ImageCopy read = readImage(test::record("Q0130", 8));
    const auto outcome = saveBackup(read, dir.path() / "backups", at(1, 12, 30));
    ASSERT_TRUE(outcome.saved) << formatText(LanguageTexts::builtinEnglish(), outcome.problem);
    EXPECT_EQ(outcome.path.filename(), "LX-130_20240501-120030.dat");
    EXPECT_TRUE(backupNotes(LanguageTexts::builtinEnglish(), outcome).empty());
    RadioImage back;
    ASSERT_EQ(loadDataFile(back, outcome.path), LoadResult::Loaded);
    EXPECT_EQ(back.transfer(), read);
}

TEST(Backups, ListedNewestFirstWithModelAndTime) {
    test::TempDir dir;
    const ImageCopy vhf = readImage(defaultModelRecord());
    const ImageCopy low = readImage(test::record("Q0110", 2));
    ASSERT_TRUE(saveBackup(vhf, dir.path(), at(2, 9, 0)).saved);
    ASSERT_TRUE(saveBackup(low, dir.path(), at(3, 9, 0)).saved);
    ASSERT_TRUE(saveBackup(vhf, dir.path(), at(1, 9, 0)).saved);
    // Another model within the same second has a name of its own.
    const auto again = saveBackup(vhf, dir.path(), at(3, 9, 0));
    EXPECT_EQ(again.path.filename(), "LX-120_20240503-090000.dat");
    test::writeFile(dir.file("notes.dat"), {'h', 'i'});  // no data file: left out
    const auto list = listBackups(dir.path());
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].time, "2024-05-03 09:00:00");
    EXPECT_EQ(list[1].time, "2024-05-03 09:00:00");
    EXPECT_EQ(list[2].model, "LX-120");
    EXPECT_EQ(list[2].time, "2024-05-02 09:00:00");
    EXPECT_EQ(list[3].time, "2024-05-01 09:00:00");
    EXPECT_EQ(list[0].model == "LX-110" ? list[1].model : list[0].model, "LX-120");
    // Two reads of one model within one second keep both, the second numbered.
    const auto numbered = saveBackup(low, dir.path(), at(3, 9, 0));
    EXPECT_EQ(numbered.path.filename(), "LX-110_20240503-090000-2.dat");
    EXPECT_EQ(listBackups(dir.path()).front().path, numbered.path);
}

TEST(Backups, TheLimitRemovesTheOldestAndSaysSo) {
    test::TempDir dir;
    const ImageCopy read = readImage(defaultModelRecord());
    EXPECT_EQ(backupLimit(dir.path()), 0);  // unlimited unless set
    for (int day = 1; day <= 4; ++day)
        ASSERT_TRUE(saveBackup(read, dir.path(), at(day, 8, 0)).saved);
    EXPECT_EQ(listBackups(dir.path()).size(), 4u);
    ASSERT_EQ(setBackupLimit(LanguageTexts::builtinEnglish(), dir.path(), 2), "");
    EXPECT_EQ(backupLimit(dir.path()), 2);
    EXPECT_EQ(listBackups(dir.path()).size(), 4u);  // setting the limit removes nothing
    const auto outcome = saveBackup(read, dir.path(), at(5, 8, 0));
    ASSERT_EQ(outcome.removed.size(), 3u);
    const auto notes = backupNotes(LanguageTexts::builtinEnglish(), outcome);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0],
              "removed the oldest backup LX-120_20240503-080000.dat (the folder keeps 2)");
    const auto list = listBackups(dir.path());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].path, outcome.path);
    EXPECT_EQ(list[1].time, "2024-05-04 08:00:00");
    EXPECT_NE(setBackupLimit(LanguageTexts::builtinEnglish(), dir.path(), -1), "");
}

TEST(Backups, AFolderThatCannotBeMadeIsReported) {
    test::TempDir dir;
    test::writeFile(dir.file("file"), {1});
    const auto outcome = saveBackup(readImage(defaultModelRecord()), dir.file("file") / "b", 0);
    EXPECT_FALSE(outcome.saved);
    ASSERT_EQ(backupNotes(LanguageTexts::builtinEnglish(), outcome).size(), 1u);
    EXPECT_EQ(backupNotes(LanguageTexts::builtinEnglish(), outcome)[0].rfind(
                  "no backup of this read: cannot make ", 0),
              0u);
}

}  // namespace
}  // namespace zid
