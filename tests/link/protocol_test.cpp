/*
 * Tests CRadioLink's serial protocol against scripted devices whose answers depend on what is
 * written or at what speed. It covers block frames in data and fill forms with checksums and
 * retries, chunk and record frames, speed negotiation that scales the read time limit, port
 * settings and reopen rules, and a full test-mode session against a simulated radio. Each link
 * opens a "scripted" path, so every byte it writes is kept by the provider's last device for
 * inspection.
 */
#include <gtest/gtest.h>

#include "core/link/radio_link.h"
#include "core/link/serial_system.h"
#include "tests/link/link_support.h"

namespace zid {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A link over a scripted device; `answers` are handed out one per write, in order.
struct ScriptedLink {
    // The provider lambda reads script and next only when a write happens, which is after all
    // members are built. Declaring provider before script is therefore harmless.
    explicit ScriptedLink(std::vector<Bytes> answers)
        : provider([this](const std::uint8_t*, std::size_t, int) {
              // Each write takes the next answer, and once the script runs out, writes are met
              // with silence.
              if (next < script.size()) return script[next++];
              return Bytes{};
          }),
          script(std::move(answers)),
          link(&provider) {
        link.setDevicePath("scripted");
        EXPECT_TRUE(link.open());
    }
    // Every byte written on the most recently opened device, across all writes.
    const Bytes& written() const { return provider.last->written; }
    test::ScriptedProvider provider;
    std::vector<Bytes> script;
    std::size_t next = 0;
    CRadioLink link;
};

Bytes block(std::uint8_t value) {
    return Bytes(128, value);
}
// A data answer is 'W', the data, then the 8-bit sum of the data. Adding checksumError spoils the
// sum on purpose.
Bytes blockAnswer(const Bytes& data, int checksumError = 0) {
    Bytes answer(1 + data.size(), 'W');
    std::copy(data.begin(), data.end(), answer.begin() + 1);
    std::uint8_t sum = 0;
    for (auto b : data) sum = static_cast<std::uint8_t>(sum + b);
    answer.push_back(static_cast<std::uint8_t>(sum + checksumError));
    return answer;
}

TEST(Protocol, UniformBlocksTravelAsFill) {
    // Writes: one frame, answered by ACK.
    ScriptedLink s(std::vector<Bytes>{{0x06}});
    const Bytes data = block(0xFF);
    EXPECT_EQ(s.link.writeBlock(0x0F, 0x380, data.data()), 0);
    // Uniform data travels as a 5-byte 'Z' frame: selector, address high and low, and the single
    // fill value.
    EXPECT_EQ(s.written(), (Bytes{'Z', 0x0F, 0x03, 0x80, 0xFF}));

    ScriptedLink w(std::vector<Bytes>{{0x06}});
    Bytes varied = block(0x11);
    varied[5] = 0x22;
    EXPECT_EQ(w.link.writeBlock(0x0F, 0x3FD, varied.data()), 0);
    // Varied data is 'W', selector, two address bytes, 128 data bytes and a checksum: 4 + 128 + 1
    // = 133 bytes.
    ASSERT_EQ(w.written().size(), 133u);
    EXPECT_EQ(w.written()[0], 'W');
    EXPECT_EQ(w.written()[2], 0x03);
    EXPECT_EQ(w.written()[3], 0xFD);
    // 127 * 0x11 + 0x22 = 2193, and 2193 mod 256 = 0x91.
    EXPECT_EQ(w.written()[132], static_cast<std::uint8_t>(127 * 0x11 + 0x22));
}

TEST(Protocol, ReadBlockAnswers) {
    struct Case {
        const char* what;
        // The read request goes out in three writes. Only the third gets the frame, and the link's
        // ACK or NAK gets the last answer.
        std::vector<Bytes> script;  // answers to R, sel, number, then to ACK/NAK
        int code;
        std::uint8_t firstByte;
    };
    const Bytes good = blockAnswer(block(0x42));
    const Bytes bad = blockAnswer(block(0x42), 1);
    Bytes longer = good;
    // Inserting one byte makes a 131-byte frame, one more than the 130 of a sound frame.
    longer.insert(longer.begin() + 50, good[50]);  // one data byte came twice
    // A frame that is not sound is refused with NAK, and the block asked for again.
    auto refusedThenGood = [&](Bytes first) {
        // The bad frame is answered with NAK and the radio ACKs that. The request is then repeated
        // in full and the good frame arrives.
        return std::vector<Bytes>{{}, {}, std::move(first), {0x06}, {}, {}, good, {0x06}};
    };
    // Only a sound frame lands in the destination (0xEE stays otherwise).
    const Case cases[] = {
        {"good", {{}, {}, good, {0x06}}, 0, 0x42},
        {"fill answer", {{}, {}, {0x00, 0x5A}, {0x06}}, 0, 0x5A},
        {"fill answer marked as the write's fill", {{}, {}, {'Z', 0x5A}, {0x06}}, 0, 0x5A},
        {"not acknowledged", {{}, {}, good, {0x15}}, 10, 0xEE},
        {"bad checksum, NAK answered with ACK, then good", refusedThenGood(bad), 0, 0x42},
        {"three bad checksums",
         {{}, {}, bad, {0x06}, {}, {}, bad, {0x06}, {}, {}, bad, {0x06}},
         1,
         0xEE},
        {"NAK answered with something else", {{}, {}, bad, {0x33}}, 13, 0xEE},
        {"silence", {}, 1, 0xEE},
        {"short block", {{}, {}, Bytes(good.begin(), good.begin() + 100)}, 1, 0xEE},
        // 'W' with one bit changed (0x57 ^ 0x01) is a damaged data frame, never fill.
        {"marker one bit from W", refusedThenGood({0x56, 0x5A}), 0, 0x42},
        {"the chunk's data marker", refusedThenGood({'X', 0x5A}), 0, 0x42},
        {"an ACK where the frame starts", refusedThenGood({0x06, 0x5A}), 0, 0x42},
        {"a byte more than the frame", refusedThenGood(longer), 0, 0x42},
        {"fill answer and a byte more", refusedThenGood({0x00, 0x5A, 0x5A}), 0, 0x42},
    };
    for (const Case& c : cases) {
        ScriptedLink s(c.script);
        // 0xEE marks bytes the read never wrote.
        Bytes destination(128, 0xEE);
        EXPECT_EQ(s.link.readBlock(0x0F, 0x3FD, destination.data()), c.code) << c.what;
        EXPECT_EQ(destination[0], c.firstByte) << c.what;
        // Every case, retries included, begins by writing the 'R' request with selector and
        // address.
        EXPECT_EQ(Bytes(s.written().begin(), s.written().begin() + 4),
                  (Bytes{'R', 0x0F, 0x03, 0xFD}))
            << c.what;
    }
}

TEST(Protocol, FillMarkersAreBytesNoSingleDamageMakesFromAMarker) {
    struct Case {
        std::uint8_t marker;
        bool blockFill, chunkFill;
    };
    const Case cases[] = {
        {0x00, true, true},    // the simulated radio's
        {'Z', true, false},    // the block write's fill command; one bit from 'X'
        {'[', true, true},     // the chunk write's fill command
        {0x3F, true, true},    //
        {'W', false, false},   // a data marker
        {'X', false, false},   //
        {0x56, false, true},   // 'W' with bit 0, 5 or 7 changed
        {0x77, false, true},   //
        {0xD7, false, true},   //
        {0x59, true, false},   // 'X' with bit 0 or 6 changed
        {0x18, true, false},   //
        {0x06, false, false},  // handshake bytes
        {0x15, false, false},  //
        {0x16, false, false},  //
    };
    for (const Case& c : cases) {
        // The same byte is judged against both data markers. 'Z' (0x5A) is fill for blocks but
        // refused for chunks, being one bit from 'X' (0x58).
        EXPECT_EQ(isFillMarker(c.marker, 'W', 'X'), c.blockFill) << int(c.marker);
        EXPECT_EQ(isFillMarker(c.marker, 'X', 'W'), c.chunkFill) << int(c.marker);
    }
}

TEST(Protocol, ReadChunkTakesOnlyTheChunkItAskedFor) {
    // A chunk answer is a marker, the two address bytes and count data bytes counting up from
    // 0x40.
    auto answer = [](std::uint8_t marker, std::uint8_t high, std::uint8_t low, int count) {
        Bytes a{marker, high, low};
        for (int i = 0; i < count; ++i) a.push_back(static_cast<std::uint8_t>(0x40 + i));
        return a;
    };
    struct Case {
        const char* what;
        Bytes reply;
        int code;
        std::uint8_t firstByte;
        ReplyForm form;
    };
    const Case cases[] = {
        {"data", answer('X', 0x01, 0x20, 32), 0, 0x40, ReplyForm::Data},
        {"fill", {0x00, 0x01, 0x20, 0x33}, 0, 0x33, ReplyForm::Fill},
        {"another chunk's address", answer('X', 0x01, 0x00, 32), 1, 0xEE, ReplyForm::Data},
        {"address high byte damaged", answer('X', 0x03, 0x20, 32), 1, 0xEE, ReplyForm::Data},
        {"marker one bit from X", answer(0x59, 0x01, 0x20, 1), 1, 0xEE, ReplyForm::Data},
        {"a block's data marker", answer('W', 0x01, 0x20, 1), 1, 0xEE, ReplyForm::Data},
        {"a byte more", answer('X', 0x01, 0x20, 33), 1, 0xEE, ReplyForm::Data},
        {"a byte less", answer('X', 0x01, 0x20, 31), 1, 0xEE, ReplyForm::Data},
    };
    for (const Case& c : cases) {
        // The first write gets the chunk answer and the next, the link's ACK, gets ACK back.
        ScriptedLink s({c.reply, {0x06}});
        Bytes names(32, 0xEE);
        // form starts as Data, so the Fill cases show that readChunk sets it.
        ReplyForm form = ReplyForm::Data;
        EXPECT_EQ(s.link.readChunk(0x8F, 0x0120, 32, names.data(), &form), c.code) << c.what;
        EXPECT_EQ(names[0], c.firstByte) << c.what;
        EXPECT_EQ(form, c.form) << c.what;
        // A refused frame is not acknowledged: the radio's ACK would confirm nothing.
        if (c.code != 0) {
            // The 5 bytes are only the request ('S', selector, two address bytes, count), with no
            // ACK after it.
            EXPECT_EQ(s.written().size(), 5u) << c.what;
        }
    }
}

TEST(Protocol, WriteBlockRetriesOnlyAnswersThatAreNotAck) {
    const Bytes data = block(0x01);
    ScriptedLink nak({{0x15}, {0x15}, {0x06}});
    EXPECT_EQ(nak.link.writeBlock(0x0F, 0x380, data.data()), 0);
    // Each NAK causes one more 5-byte fill frame, so three attempts write 15 bytes.
    EXPECT_EQ(nak.written().size(), 15u);  // three fill frames

    ScriptedLink thrice({{0x15}, {0x15}, {0x15}});
    EXPECT_EQ(thrice.link.writeBlock(0x0F, 0x380, data.data()), 1);

    ScriptedLink silent({});
    EXPECT_EQ(silent.link.writeBlock(0x0F, 0x380, data.data()), 1);
    // A missing answer is a failure at once, not a reason to retry.
    EXPECT_EQ(silent.written().size(), 5u);  // no second attempt
}

TEST(Protocol, RecordsChunksAndTheirCounts) {
    // Four empty answers, then ACK for the fifth write.
    ScriptedLink s({{}, {}, {}, {}, {0x06}});
    Bytes record(16, 0x00);
    record[3] = 0x12;
    EXPECT_EQ(s.link.writeRecord(0x0F, 4, record.data()), 0);
    // Record index 4 travels as 5. In the 16 bytes sent, the zero bytes become 0xFF and 0x12
    // stays.
    Bytes expected{'Y', 0x0F, 5, 1};
    Bytes sent(16, 0xFF);
    sent[3] = 0x12;
    expected.insert(expected.end(), sent.begin(), sent.end());
    EXPECT_EQ(s.written(), expected);
    // The same change is written back into the caller's buffer.
    EXPECT_EQ(record, sent);  // the caller's memory follows

    Bytes chunkAnswer{'X', 0x1F, 0xE0};
    for (int i = 0; i < 32; ++i) chunkAnswer.push_back(static_cast<std::uint8_t>(i));
    ScriptedLink c({chunkAnswer, {0x06}});
    Bytes names(32, 0);
    EXPECT_EQ(c.link.readChunk(0x8F, 0x1FE0, 32, names.data()), 0);
    EXPECT_EQ(names[31], 31);
    // The chunk request is followed by the link's ACK once the 32 bytes are taken.
    EXPECT_EQ(c.written(), (Bytes{'S', 0x8F, 0x1F, 0xE0, 32, 0x06}));

    ScriptedLink f(std::vector<Bytes>{{0x06}});
    const Bytes blank(32, 0xFF);
    EXPECT_EQ(f.link.writeChunk(0x8F, 0x0020, 32, blank.data()), 0);
    // An all-0xFF chunk is written as a short '[' fill frame instead of 32 data bytes.
    EXPECT_EQ(f.written(), (Bytes{'[', 0x8F, 0x00, 0x20, 1, 0xFF}));

    // A record answer is one leading byte followed by the 16 record bytes.
    Bytes recordAnswer{0x01};
    recordAnswer.insert(recordAnswer.end(), 16, 0x77);
    ScriptedLink r({{}, {}, recordAnswer, {0x06}});
    Bytes got(16, 0);
    EXPECT_EQ(r.link.readRecord(0x0F, 0, got.data()), 0);
    EXPECT_EQ(got, Bytes(16, 0x77));
}

TEST(Protocol, SpeedNegotiation) {
    struct Case {
        const char* what;
        int radioSpeed;
        Bytes answer;  // what the radio sends at its own speed
        bool entered;
        int readLimit;
    };
    const Case cases[] = {
        {"9600 direct", 9600, {0x06}, true, 550},
        {"9600 with notice", 9600, {0x16, 0x06}, true, 550},
        {"19200 with notice", 19200, {0x16, 0x06}, true, 550},
        {"19200 direct ACK is not enough", 19200, {0x06}, false, 1000},
        {"4800", 4800, {0x16, 0x06}, true, 1100},
        {"2400", 2400, {0x16, 0x06}, true, 2200},
        {"1200", 1200, {0x16, 0x06}, true, 4400},
        {"notice without ACK", 4800, {0x16, 0x15}, false, 1000},
    };
    for (const Case& c : cases) {
        // The device answers only when the link writes at the radio's own speed, and stays silent
        // otherwise.
        test::ScriptedProvider provider([&](const std::uint8_t*, std::size_t, int speed) {
            return speed == c.radioSpeed ? c.answer : Bytes{};
        });
        CRadioLink link(&provider);
        link.setDevicePath("scripted");
        ASSERT_TRUE(link.open());
        EXPECT_EQ(link.enterProgrammingMode() == 0, c.entered) << c.what;
        // The limit grows as the speed falls: 550 at 9600 and 19200, then 1100, 2200 and 4400 for
        // each halving. A failed entry leaves 1000.
        EXPECT_EQ(link.readTimeLimit(), static_cast<std::uint32_t>(c.readLimit)) << c.what;
        const auto settings = link.lineSettings();
        // Whatever speed is chosen, the rest of the line settings stay N,8,2.
        EXPECT_EQ(settings.substr(settings.find(',')), ",N,8,2") << c.what;
    }
}

TEST(Protocol, PortKeepsItsSettingsAndDiscardsUnaskedBytes) {
    test::ScriptedProvider provider(
        [](const std::uint8_t*, std::size_t, int) { return Bytes{0x06}; });
    CRadioLink link(&provider);
    link.setLineSettings("19200, E, 7, 1");
    // The settings are stored without the spaces.
    EXPECT_EQ(link.lineSettings(), "19200,E,7,1");
    EXPECT_TRUE(link.setPortNumber(0));  // 0 keeps the number
    EXPECT_EQ(link.portNumber(), 1);
    EXPECT_TRUE(link.setPortNumber(3));
    EXPECT_EQ(link.devicePath(), defaultDevicePath(3));
    // Port number and path changes on a closed port open nothing.
    EXPECT_EQ(provider.opens, 0);  // closed ports only store
    link.setDevicePath("scripted");
    EXPECT_TRUE(link.setOpenState(true));
    EXPECT_TRUE(link.setOpenState(true));
    // A second request for the open state does not reopen the port.
    EXPECT_EQ(provider.opens, 1);
    EXPECT_EQ(provider.last->speeds.back(), 19200);

    provider.last->input.assign({0x99, 0x98});
    std::uint8_t b = 0;
    EXPECT_TRUE(link.writeByte('E'));
    EXPECT_TRUE(link.readBytes(&b, 1));
    // The two unasked bytes were purged by the write, so the read gets the answer to 'E'.
    EXPECT_EQ(b, 0x06);  // the stray bytes were discarded by the write
    EXPECT_EQ(provider.last->purged, 2u);

    provider.last->input.assign(9, 0x01);
    std::uint8_t ten[10];
    // A read must get every byte asked for: nine of ten bytes fails.
    EXPECT_FALSE(link.readBytes(ten, 10));  // nine of ten bytes is a failure

    EXPECT_TRUE(link.setPortNumber(4));  // an open port is reopened
    EXPECT_EQ(provider.opens, 2);
    EXPECT_FALSE(LineSettings::parse("12345,N,8,2"));
    EXPECT_FALSE(LineSettings::parse("9600,X,8,2"));
    // Unsupported speeds, unknown parities and empty text are refused.
    EXPECT_FALSE(LineSettings::parse(""));
}

TEST(Protocol, TestModeFrames) {
    sim::SimRadio radio(defaultModelRecord(), {});
    // The provider is driven by the simulated radio's responder, so the frames are answered as the
    // radio would answer them.
    test::ScriptedProvider provider(test::simResponder(radio));
    CRadioLink link(&provider);
    link.setDevicePath("scripted");
    ASSERT_TRUE(link.open());
    EXPECT_EQ(link.enterTestMode(), 0);
    std::uint8_t record[8];
    std::uint8_t last = 0;
    EXPECT_EQ(link.selectTestChannel(0x0F, 1, record, &last), 0);
    EXPECT_EQ(last, 0x06);
    EXPECT_EQ(link.selectTestSignalling(0x0F, 2), 0);
    EXPECT_EQ(link.setSpacing(0x0F, true), 0);
    EXPECT_EQ(link.transmit(0x0F, true), 0);
    // After the test-mode calls the read time limit is 500.
    EXPECT_EQ(link.readTimeLimit(), 500u);
    EXPECT_EQ(link.nudgeItem(0x20, 0x0F, -3), 0);
    EXPECT_EQ(link.nudgeItem(0x20, 0x0F, 0), 0);
    std::uint8_t data[32];
    EXPECT_EQ(link.readTestModeData(0x0F, data), 0);
    std::uint8_t adjustment[4];
    EXPECT_EQ(link.readAdjustmentData(0x0F, adjustment, 4), 0);
    std::uint8_t extra[2];
    EXPECT_EQ(link.readExtraValues(0x0F, extra), 0);
    EXPECT_EQ(link.testOptionOn(0x0F), 0);
    EXPECT_EQ(link.setLevelEveryDeck(12, true), 0);
    EXPECT_EQ(link.restoreTestState(0x0F, data, 2, 1, record), 0);
    EXPECT_EQ(link.end(), 0);
    // end() returns the simulated radio to normal mode.
    EXPECT_EQ(radio.mode(), sim::SimMode::Normal);
    const Bytes& w = provider.last->written;
    EXPECT_EQ(std::count(w.begin(), w.end(), 0x0B), 3);  // three increments down
}

}  // namespace
}  // namespace zid
