#include "core/channels/channel_csv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "core/areas/key_defaults.h"
#include "core/channels/channel_fields.h"
#include "core/channels/csv_report.h"
#include "core/features/configuration.h"
#include "core/files/data_file.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using namespace layout;

constexpr const char* kHeader =
    "Group,Channel,RX Freq.,TX Freq.,Decode,Encode,Channel Name,Group Add,Signaling,TX Power,"
    "Wide/Narrow,Voice Scrambler,Busy Channel Lockout,PTT ID,Beat Shift,Compander,"
    "Priority 1 Channel,Priority 2 Channel,Home Channel,Emergency Channel\n";

class ChannelCsvTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(texts.loadFile(std::filesystem::path(ZID_SOURCE_DIR) / "res" / kLanguageFileName),
                  LanguageLoadResult::Ok);
        test::makeNew(image, test::record("Q0120", 4, 0x40, 6));  // VHF and UHF
    }
    void add(int g, int c, const char* rx) {
        ASSERT_TRUE(cells().setCellText(rx, g, c, ChannelColumn::Receive, false).accepted) << rx;
    }
    CsvImportReport import(const std::string& csv) {
        const CsvImportReport report = importChannelsCsv(image, texts, csv);
        EXPECT_TRUE(test::consistent(image));
        return report;
    }
    std::span<std::uint8_t> record(int g, int c) {
        return image.channelRecord(cells().store().findChannel(g, c));
    }
    ChannelCells& cells() { return fields.cells(); }

    // Everything an import must not lose: group settings of one-channel groups, the four
    // references (priority 1 while its function is off), remote and repeater entries, a name
    // longer than the shown length, a lower-case name, both bands.
    void buildRich() {
        image.mainByte(kModelRecord + model::kConfig) |= 0x01 | 0x02;  // three remote entries
        add(0, 0, "150.0");
        auto group = image.groupRecord(0);
        group[0] = 9, group[1] = 5, group[2] = 30, group[3] = 7, group[4] &= ~0x01;
        image.mainByte(kCommon + common::kGroupNameLength) = 8;
        writeName(image.nameRecord(0), "PATROL");
        add(1, 0, "151.0125");
        cells().setCellText("152.0", 1, 0, ChannelColumn::Transmit, false);
        cells().setCellText("D023I", 1, 0, ChannelColumn::Decode, false);
        cells().setCellText("67.0", 1, 0, ChannelColumn::Encode, false);
        writeName(image.channelName(cells().store().findChannel(1, 0)), "LONGNAME12345678");
        add(1, 1, "460.0");
        writeName(image.channelName(cells().store().findChannel(1, 1)), "abc");
        add(1, 4, "146.0025");
        fields.setScrambler(1, 4, "3");
        fields.setList(1, 4, ChannelField::Power, 1);
        fields.setChecked(1, 4, ChannelField::PttId, true);
        add(7, 2, "460.5");
        auto other = image.groupRecord(7);
        other[0] = 0, other[4] &= ~0x02;
        image.mainByte(kCommon + 0x00) = 3;  // priority scan: priority 1 not available
        image.mainByte(0x50) = 1, image.mainByte(0x51) = 1;
        image.mainByte(panelKeyOffset(0, 6)) = 17;  // home channel key
        image.mainByte(0x54) = 0, image.mainByte(0x55) = 0;
        image.mainByte(panelKeyOffset(0, 7)) = 14;  // emergency key
        image.mainByte(0x56) = 7, image.mainByte(0x57) = 2;
        const std::uint8_t remote[] = {1, 1, 2, 5, 8, 3};
        std::copy(std::begin(remote), std::end(remote), image.mainSpan(kRemoteRepeater, 6).begin());
        image.mainByte(kCommon + common::kRepeaterList) = 2;
        image.mainByte(kCommon + common::kRepeaterList + 1) = 1;
        image.mainByte(kCommon + common::kRepeaterList + 2) = 2;
        image.mainByte(kCommon + common::kRepeaterList + 3) = 2;
        ASSERT_TRUE(test::consistent(image));
    }

    RadioImage image;
    LanguageTexts texts;
    ChannelFields fields{image, texts};
};

// A configuration loaded from a file, as the terminal tool and the window hold it.
void loadAs(RadioImage& image, const std::filesystem::path& path) {
    ASSERT_EQ(loadDataFile(image, path), LoadResult::Loaded);
    adoptTransferCopy(image, ImageSource::DataFile);
}

TEST_F(ChannelCsvTest, ExportThenImportLeavesTheFileAsItWas) {
    buildRich();
    // In memory first: a stored name longer than the shown length stays whole.
    const ImageCopy built = image.working();
    const CsvImportReport inMemory =
        importChannelsCsv(image, texts, exportChannelsCsv(image, texts));
    EXPECT_TRUE(inMemory.errors.empty() && !inMemory.refused);
    EXPECT_TRUE(image.working() == built);

    // Then the file, as the program writes it (loading pads names to their length).
    test::TempDir dir;
    ASSERT_EQ(saveDataFile(image, dir.file("built.dat")).result, SaveResult::Written);
    RadioImage loaded;
    loadAs(loaded, dir.file("built.dat"));
    ASSERT_EQ(saveDataFile(loaded, dir.file("a.dat")).result, SaveResult::Written);
    loadAs(loaded, dir.file("a.dat"));
    const std::string csv = exportChannelsCsv(loaded, texts);
    EXPECT_EQ(csv.substr(0, csv.find('\n') + 1), kHeader);
    EXPECT_NE(csv.find("\n2,1,151.01250,152.00000,D023I,67.0,LONGNAME,"), std::string::npos) << csv;

    const CsvImportReport report = importChannelsCsv(loaded, texts, csv);
    ASSERT_FALSE(report.refused) << report.problem;
    EXPECT_TRUE(report.errors.empty()) << report.errors[0].reason;
    ASSERT_EQ(report.rows.size(), 5u);
    for (const CsvRowChange& row : report.rows) {
        EXPECT_FALSE(row.created);
        EXPECT_TRUE(row.changes.empty()) << csvChangeText(row);
    }
    ASSERT_EQ(saveDataFile(loaded, dir.file("b.dat")).result, SaveResult::Written);
    const auto a = test::readFile(dir.file("a.dat")), b = test::readFile(dir.file("b.dat"));
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "file byte " << i;
}

// Offsets of the main image where two copies differ.
std::vector<std::size_t> changedOffsets(const ImageCopy& a, const ImageCopy& b) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < a.main.size(); ++i)
        if (a.main[i] != b.main[i]) out.push_back(i);
    return out;
}

TEST_F(ChannelCsvTest, RowsChangeOnlyTheCellsTheyGive) {
    buildRich();
    const ImageCopy before = image.working();
    // Columns in another order and case, a subset of them, a decimal comma, words in any case,
    // empty cells that keep what the channel has, and the mark some editors put first.
    const CsvImportReport r = import(
        "\xEF\xBB\xBF"
        "channel,RX FREQ.,Group,TX Freq.,TX Power,group add,Channel Name,Decode\n"
        "1,\"151,0125\",2,\"152,5\",low,delete,,\n"
        "1,150.0,1,,,,,\n");
    ASSERT_FALSE(r.refused) << r.problem;
    ASSERT_TRUE(r.errors.empty()) << r.errors[0].reason;
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(csvChangeText(r.rows[0]),
              "line 2: group 2, channel 1: TX Freq. 152.00000 -> 152.50000, Group Add Add -> "
              "Delete, TX Power High -> Low");
    EXPECT_EQ(csvChangeText(r.rows[1]), "line 3: group 1, channel 1: unchanged");

    const auto rec = record(1, 0);
    EXPECT_EQ(std::vector<std::uint8_t>(rec.begin() + 4, rec.begin() + 8),
              (std::vector<std::uint8_t>{0x00, 0x00, 0x25, 0x15}));  // 152.5 MHz in 10 Hz BCD
    EXPECT_EQ(rec[0x0C] >> 6, 1);                                    // low power
    EXPECT_EQ(readWord(rec, 0x0C) & 0x0800, 0);                      // scan add cleared
    // Nothing outside this record's transmit field, power, scan and step bytes moved.
    const std::size_t at =
        kChannelRecords + 16 * static_cast<std::size_t>(cells().store().findChannel(1, 0));
    for (std::size_t offset : changedOffsets(before, image.working()))
        EXPECT_TRUE(offset >= at + 4 && offset <= at + 0x0F && offset != at + 0x0E &&
                    (offset < at + 8 || offset >= at + 0x0C))
            << std::hex << offset;
    EXPECT_TRUE(
        std::equal(before.names.begin(), before.names.end(), image.working().names.begin()));
}

// A file as a spreadsheet saves it: the byte order mark, empty header cells after the last
// column, rows of nothing but commas and empty cells at the end of a row.
TEST_F(ChannelCsvTest, SpreadsheetExtrasAreReadAsNothing) {
    const CsvImportReport r = import(
        "\xEF\xBB\xBF"
        "Group,Channel,RX Freq.,Voice Scrambler,,\r\n"
        ",,,,,\r\n"
        "1,1,150.0,16,,\r\n"
        ", ,,\r\n"
        "1,2,151.0,,,\r\n");
    ASSERT_FALSE(r.refused) << r.problem;
    ASSERT_TRUE(r.errors.empty()) << r.errors[0].line << ": " << r.errors[0].reason;
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].line, 3);
    EXPECT_EQ(r.rows[1].line, 5);
    // Scrambler 16 is code 15; the highest the column takes.
    EXPECT_EQ(record(0, 0)[layout::channel::kScrambler], 15);
    EXPECT_EQ(record(0, 1)[layout::channel::kScrambler], 0xFF);
    const CsvImportReport over = import("Group,Channel,RX Freq.,Voice Scrambler\n1,1,150.0,17\n");
    ASSERT_EQ(over.errors.size(), 1u);
    EXPECT_EQ(record(0, 0)[layout::channel::kScrambler], 15);
    // A cell that is not empty past the header is still a row of the wrong width.
    const CsvImportReport wide = import("Group,Channel,RX Freq.,,\n1,1,150.0,,x\n");
    ASSERT_EQ(wide.errors.size(), 1u);
    EXPECT_NE(wide.errors[0].reason.find("has 5 cells; the header has 3"), std::string::npos)
        << wide.errors[0].reason;
}

TEST_F(ChannelCsvTest, ANewChannelGetsTheDefaultsAndItsCells) {
    RadioImage typed;
    test::makeNew(typed, test::record("Q0120", 4, 0x40, 6));
    ChannelCells typing(typed, texts);
    typing.setCellText("150.0", 2, 8, ChannelColumn::Receive, false);
    typing.setCellText("CAR 5", 2, 8, ChannelColumn::Name, false);
    const CsvImportReport r =
        import("Group,Channel,RX Freq.,Channel Name,Decode,Wide/Narrow\n3,9,150.0,car 5,,\n");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_TRUE(r.rows[0].created);
    EXPECT_TRUE(image.working() == typed.working());  // as if typed into the grid
}

TEST_F(ChannelCsvTest, ANewBandClearsTheTransmitSide) {
    add(0, 0, "150.0");
    cells().setCellText("151.0", 0, 0, ChannelColumn::Transmit, false);
    cells().setCellText("67.0", 0, 0, ChannelColumn::Encode, false);
    import("Group,Channel,RX Freq.,TX Freq.\n1,1,460.0,\n");
    EXPECT_TRUE(readWord(record(0, 0), 0x0E) & 0x0100);  // band 2
    EXPECT_EQ(cells().cellText(0, 0, ChannelColumn::Transmit), "");
    EXPECT_EQ(readWord(record(0, 0), 0x0A), 0xFFFF);
    // The same row with its transmit side puts it back after the band change.
    import("Group,Channel,RX Freq.,TX Freq.,Encode\n1,1,150.0,151.0,67.0\n");
    EXPECT_EQ(cells().cellText(0, 0, ChannelColumn::Transmit), "151.00000");
    EXPECT_EQ(readWord(record(0, 0), 0x0A), 670);
}

TEST_F(ChannelCsvTest, ARefusedRowNamesItsColumnAndChangesNothing) {
    add(0, 0, "150.0");
    cells().setCellText("151.0", 0, 0, ChannelColumn::Transmit, false);
    struct Case {
        const char* columns;
        const char* row;
        const char* reason;
    };
    const Case cases[] = {
        // The receive change is applied first, then taken back with the row.
        {"RX Freq.,TX Freq.", "460.0,999", "TX Freq.: \"999\" is outside the band"},
        {"RX Freq.,Channel Name", "150.0,a~b",
         "Channel Name: \"a~b\": the character \"~\" is not accepted; the column takes blank, "
         "# $ % ( ) * + , - . / 0-9 = @ A-Z \\ _ |, at most 8 characters"},
        {"RX Freq.,Channel Name", "150.0,ABCDEFGHI", "Channel Name: \"ABCDEFGHI\" is too long"},
        {"RX Freq.,Group Add", "150.0,maybe",
         "Group Add: \"maybe\" is not accepted; the column takes Delete or Add"},
        {"RX Freq.,Signaling", "150.0,x",
         "Signaling: \"x\" is not accepted; the column takes Off, DTMF, 2-Tone, Zendral or DTMF "
         "+ 2-Tone"},
        {"RX Freq.,Voice Scrambler", "150.0,17", "the column takes Off or 1 to 16"},
        {"RX Freq.,Decode", "150.0,75.3.1",
         "Decode: \"75.3.1\" is not accepted; the column takes None, a QT tone"},
        {"RX Freq.,Busy Channel Lockout", "150.0,yes", "the column takes Off or On"},
        {"RX Freq.,Priority 1 Channel", "150.0,Yes",
         "Priority 1 Channel: \"Yes\": cannot be changed while its function is not in use"},
        {"RX Freq.", "", "RX Freq.: empty"},
        {"RX Freq.", "150.0abc", "RX Freq.: \"150.0abc\" is not accepted"},
        {"RX Freq.", "150.0,1", "has 4 cells; the header has 3"},
    };
    for (const Case& c : cases) {
        const ImageCopy before = image.working();
        const CsvImportReport r =
            import(std::string("Group,Channel,") + c.columns + "\n1,1," + c.row + "\n");
        ASSERT_EQ(r.errors.size(), 1u) << c.row;
        EXPECT_EQ(r.errors[0].line, 2);
        EXPECT_NE(r.errors[0].reason.find(c.reason), std::string::npos) << r.errors[0].reason;
        EXPECT_TRUE(image.working() == before) << c.row;
    }
    const std::pair<const char*, const char*> keys[] = {
        {"0,1,add", "Group: \"0\" is not accepted; the column takes 1 to 160"},
        {"1,161,add", "Channel: \"161\" is not accepted; the column takes 1 to 160"},
        {"5,1,maybe", "Group Add: "},  // a new channel is not left behind
    };
    for (const auto& [row, reason] : keys) {
        const ImageCopy before = image.working();
        const CsvImportReport r =
            import("Group,Channel,Group Add,RX Freq.\n" + std::string(row) + ",150.0\n");
        ASSERT_EQ(r.errors.size(), 1u) << row;
        EXPECT_EQ(r.errors[0].reason.rfind(reason, 0), 0u) << r.errors[0].reason;
        EXPECT_TRUE(image.working() == before) << row;
    }
}

TEST_F(ChannelCsvTest, AFileThatIsNotAChannelListIsRefusedWhole) {
    add(0, 0, "150.0");
    std::string many = "Group,Channel,RX Freq.\n";
    for (int i = 0; i < 50000; ++i) many += "1,1,150.0\n";
    const std::pair<std::string, const char*> cases[] = {
        {"", "the file is empty"},
        {"\n  \n", "the file is empty"},
        {std::string("Group,Channel,RX Freq.\n1,1,150\0\n", 32), "the file holds NUL bytes"},
        {"Group;Channel;RX Freq.\n1;1;150.0\n", "the first line uses semicolons"},
        {"1,1,150.0\n", "the first line is not a header"},
        {"Colour,Size\n", "the first line is not a header"},
        {"Group,Channel,RX Freq.,Colour\n", "unknown column \"Colour\"; the columns are Group,"},
        {"Group,Channel,TX Freq.\n",
         "the header has no \"RX Freq.\" column; Group, Channel and RX Freq. are required"},
        {"Group,Channel,RX Freq.,group\n", "the column \"group\" appears twice"},
        {"Group,Channel,RX Freq.\n1,1,\"150.0\n", "line 2: a quoted field is not closed"},
        {many, "more than"},
    };
    for (const auto& [csv, problem] : cases) {
        const ImageCopy before = image.working();
        const CsvImportReport r = import(csv);
        EXPECT_TRUE(r.refused) << csv.substr(0, 40);
        EXPECT_EQ(r.problem.rfind(problem, 0), 0u) << r.problem;
        EXPECT_TRUE(image.working() == before);
    }
}

TEST_F(ChannelCsvTest, TheReportCountsAndNamesTheRows) {
    add(0, 0, "150.0");
    const CsvImportReport r = import(
        "Group,Channel,RX Freq.,TX Freq.\n1,1,150.0,151.0\n1,2,150.0,\n1,1,150.0,151.0\n"
        "1,3,999,\nx,1,150.0,\n1,4,1,\n");
    EXPECT_EQ(csvReportText(LanguageTexts::builtinEnglish(), r, "in.csv", false, 2),
              "3 rows applied (1 new channel, 1 changed, 1 unchanged), 3 rows refused\n"
              "in.csv:5: RX Freq.: \"999\" is outside the band; the column takes a receive "
              "frequency in MHz within the band of the model\n"
              "in.csv:6: Group: \"x\" is not accepted; the column takes 1 to 160\n"
              "... and 1 more");
    EXPECT_EQ(csvReportText(LanguageTexts::builtinEnglish(), r, "in.csv", true).substr(0, 57),
              "Dry run, nothing written: 3 rows would apply (1 new chann");
    EXPECT_EQ(csvChangeText(r.rows[1]).rfind(
                  "line 3: group 1, channel 2: new channel: RX Freq. 150.00000, Decode None, ", 0),
              0u);
    CsvImportReport refused;
    refused.refused = true;
    refused.problem = "the file is empty";
    EXPECT_EQ(csvReportText(LanguageTexts::builtinEnglish(), refused, "in.csv", false),
              "in.csv: the file is empty");
}

// What a line, a cell, a row and the whole file may hold is bounded, and a refused value is
// quoted by its first 40 characters only.
TEST_F(ChannelCsvTest, LinesCellsAndRowsAreBoundedAndValuesQuotedShort) {
    const std::string head = "Group,Channel,RX Freq.,Channel Name\n";
    const std::string x40(40, 'x');
    std::string wide = "1,1,150.0";
    for (int i = 0; i < 300; ++i) wide += ",";
    // Rows of 200 cells that are not blank (refused rows, but read first).
    std::string manyCells = head;
    std::string row200 = "1,1,150.0,A";
    for (int i = 4; i < 200; ++i) row200 += ",x";
    for (int r = 0; r < 11000; ++r) manyCells += row200 + "\n";
    // 100 quoted cells of 700 bytes, each with a line break in it: one line of 70100 bytes.
    std::string quotedLines = head + "1,1,150.0";
    for (int i = 0; i < 100; ++i)
        quotedLines += ",\"" + std::string(350, 'a') + "\n" + std::string(349, 'a') + "\"";
    struct Case {
        const char* what;
        std::string csv;
        const char* problem;  // the start of the refusal, or empty for a file taken
    };
    const Case cases[] = {
        {"a line of 100 KiB of commas", head + std::string(100 * 1024, ',') + "\n",
         "line 2 is longer than 65536 bytes"},
        {"a quoted line break does not part the line", quotedLines + "\n",
         "line 2 is longer than 65536 bytes"},
        {"a cell of 1025 bytes", head + "1,1,150.0," + std::string(1025, 'x') + "\n",
         "line 2: the cell \""},
        {"blank cells past the row limit are dropped", head + wide + "\n", ""},
        {"a cell after 256 others", head + wide + "x\n", "line 2 has more than 256 cells"},
        {"more than 2097152 cells in all", manyCells, "the file holds more than 2097152 cells"},
    };
    for (const Case& c : cases) {
        const ImageCopy before = image.working();
        const CsvImportReport r = import(c.csv);
        EXPECT_EQ(r.refused, *c.problem != '\0') << c.what << ": " << r.problem;
        EXPECT_EQ(r.problem.rfind(c.problem, 0), 0u) << c.what << ": " << r.problem;
        EXPECT_LT(r.problem.size(), 200u) << c.what;
        if (r.refused) {
            EXPECT_TRUE(image.working() == before) << c.what;
        }
    }
    EXPECT_EQ(import(head + "1,1,150.0," + std::string(1025, 'x') + "\n").problem,
              "line 2: the cell \"" + x40 + "...\" is longer than 1024 bytes");

    // A cell within the bounds that a column refuses is quoted short too, cut between
    // characters, not inside one.
    const std::string umlauts = [] {
        std::string u;
        for (int i = 0; i < 50; ++i) u += "\xC3\xBC";  // ü
        return u;
    }();
    const CsvImportReport r =
        import(head + "1,1,150.0," + std::string(1024, 'x') + "\n" + "1,2,150.0," + umlauts + "\n" +
               "1,3," + x40 + "yyy,\n" + std::string(41, '7') + ",1,150.0,\n");
    ASSERT_FALSE(r.refused) << r.problem;
    ASSERT_EQ(r.errors.size(), 4u);
    EXPECT_EQ(r.errors[0].reason.rfind("Channel Name: \"" + x40 + "...\" is too long", 0), 0u)
        << r.errors[0].reason;
    EXPECT_EQ(r.errors[1].reason.rfind("Channel Name: \"" + umlauts.substr(0, 80) + "...\": ", 0),
              0u)
        << r.errors[1].reason;
    EXPECT_EQ(r.errors[2].reason.rfind("RX Freq.: \"" + x40 + "...\" is not accepted", 0), 0u)
        << r.errors[2].reason;
    EXPECT_EQ(r.errors[3].reason, "Group: \"" + std::string(40, '7') +
                                      "...\" is not accepted; the column takes 1 to 160");
    for (const CsvRowError& e : r.errors) EXPECT_LT(e.reason.size(), 400u) << e.reason;
}

// A frequency off the channel step is stored cut to the step, as the window stores it, and
// the report says so, also where the channel had that value already.
TEST_F(ChannelCsvTest, AFrequencyOffTheStepIsReportedRounded) {
    add(0, 0, "160.0");
    add(0, 2, "150.0");
    const CsvImportReport r = import(
        "Group,Channel,RX Freq.,TX Freq.\n"
        "1,1,160.00251,\n"          // 160002510 Hz: on no step, cut to 5 kHz: the value it had
        "1,2,160.1249,\n"           // 160124900 Hz: cut to 160120000
        "1,3,\"150,1\",150.0030\n"  // 150.1 is on 6.25 kHz; 150003000 Hz is cut to 150 MHz
        "1,4,150.10000,\n");        // the same value written longer is no rounding
    ASSERT_FALSE(r.refused) << r.problem;
    ASSERT_TRUE(r.errors.empty()) << r.errors[0].reason;
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(csvChangeText(r.rows[0]),
              "line 2: group 1, channel 1: RX Freq. 160.00251 rounded to 160.00000 (unchanged)");
    EXPECT_EQ(
        csvChangeText(r.rows[1]).rfind(
            "line 3: group 1, channel 2: new channel: RX Freq. 160.1249 rounded to 160.12000, "
            "Decode None",
            0),
        0u)
        << csvChangeText(r.rows[1]);
    EXPECT_EQ(csvChangeText(r.rows[2]),
              "line 4: group 1, channel 3: RX Freq. 150.00000 -> 150.10000, TX Freq.  -> 150.0030 "
              "rounded to 150.00000");
    EXPECT_EQ(csvChangeText(r.rows[3]).find("rounded"), std::string::npos)
        << csvChangeText(r.rows[3]);
    EXPECT_EQ(csvReportText(LanguageTexts::builtinEnglish(), r, "in.csv", false),
              "4 rows applied (2 new channels, 1 changed, 1 unchanged), 0 rows refused\n"
              "in.csv:2: RX Freq.: 160.00251 rounded to 160.00000\n"
              "in.csv:3: RX Freq.: 160.1249 rounded to 160.12000\n"
              "in.csv:4: TX Freq.: 150.0030 rounded to 150.00000");
    // The channel shows what was stored.
    EXPECT_EQ(cells().cellText(0, 1, ChannelColumn::Receive), "160.12000");
}

// A stream that gives one buffer of data and then fails, as a device error would.
class FailingBuffer : public std::streambuf {
  public:
    int_type underflow() override {
        if (given_) throw std::ios_base::failure("device error");
        given_ = true;
        setg(data_.data(), data_.data(), data_.data() + data_.size());
        return traits_type::to_int_type(data_[0]);
    }

  private:
    std::string data_ = "Group,Channel,RX Freq.\n1,1,150.0\n";
    bool given_ = false;
};

// Gives `prefix`, then commas without end, counting what it gave.
class EndlessCommas : public std::streambuf {
  public:
    explicit EndlessCommas(std::string prefix) : data_(std::move(prefix)) {}
    std::size_t given = 0;

  protected:
    int_type underflow() override {
        if (!data_.empty() && given == 0) {
            setg(data_.data(), data_.data(), data_.data() + data_.size());
        } else {
            setg(commas_.data(), commas_.data(), commas_.data() + commas_.size());
        }
        given += static_cast<std::size_t>(egptr() - eback());
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::string data_;
    std::string commas_ = std::string(4096, ',');
};

TEST(ChannelCsvFile, AnEndlessLineIsRefusedAsSoonAsItIsTooLong) {
    EndlessCommas endless("Group,Channel,RX Freq.\r\n1,1,150.0\r2,1,150.0\n");
    std::istream in(&endless);
    std::string text;
    EXPECT_EQ(readCsvStream(LanguageTexts::builtinEnglish(), in, "list.csv", text),
              "list.csv: line 4 is longer than 65536 bytes");
    EXPECT_LT(endless.given, 256u * 1024);

    // Nothing but what spreadsheets and editors leave in an empty file: empty, as an empty
    // file is.
    for (const char* bytes : {"", "\xEF\xBB\xBF", "\xEF\xBB\xBF\r\n", ",,,\n\n , \n"}) {
        std::istringstream blank(bytes);
        EXPECT_EQ(readCsvStream(LanguageTexts::builtinEnglish(), blank, "list.csv", text),
                  "list.csv is empty")
            << bytes;
    }
}

TEST(ChannelCsvFile, ReadProblemsNameTheFile) {
    FailingBuffer failing;
    std::istream in(&failing);
    std::string text;
    EXPECT_EQ(readCsvStream(LanguageTexts::builtinEnglish(), in, "list.csv", text),
              "reading list.csv failed part-way; nothing was imported");
    std::istringstream good("Group,Channel,RX Freq.\n");
    EXPECT_EQ(readCsvStream(LanguageTexts::builtinEnglish(), good, "list.csv", text), "");
    EXPECT_EQ(text, "Group,Channel,RX Freq.\n");

    test::TempDir dir;
    test::writeFile(dir.file("empty.csv"), {});
    const std::string folder = dir.path().string(), empty = dir.file("empty.csv").string(),
                      missing = dir.file("missing.csv").string();
    EXPECT_EQ(readCsvFile(LanguageTexts::builtinEnglish(), dir.path(), text),
              folder + " is a folder, not a CSV file");
    EXPECT_EQ(readCsvFile(LanguageTexts::builtinEnglish(), empty, text), empty + " is empty");
    EXPECT_EQ(readCsvFile(LanguageTexts::builtinEnglish(), missing, text),
              "cannot open " + missing);
}

}  // namespace
}  // namespace zid
