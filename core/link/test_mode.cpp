/*
 * Runs one test-mode session on the radio through CRadioLink, with every radio command passed
 * through attempt(), which pumps the user interface and offers Retry/Cancel until the command
 * returns 0. start() enters test mode, checks the model and the test channels, reads the
 * adjustment values, then sets the level, the channel and the signalling; the alignment calls keep
 * values_ in step with what the radio is told. The flags entered_, started_, left_ and
 * mayTransmit_ are shared by every way out: finish() reads them to switch the transmitter off,
 * send End, wait the close delay and close the port, at most once. A process-wide atomic pointer
 * lets an exit handler run finish() when exit() ends the program while a session is registered.
 */
#include "core/link/test_mode.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "core/model/model_tables.h"
#include "core/text/language.h"
#include "core/text/numbered_text.h"
#include "core/text/text_ids.h"

namespace zid {

TestModeSession::TestModeSession(CRadioLink& link, const RadioImage& image,
                                 const LanguageTexts& texts, TransferUi& ui)
    : link_(link), image_(image), texts_(texts), ui_(ui) {}

namespace {

// The session a call of exit() would otherwise end with the radio in test mode.
std::atomic<TestModeSession*> sessionAtExit{nullptr};

}  // namespace

// Unregisters first, so the exit handler can never reach this object once it is gone; leave() does
// nothing when left_ is already set.
TestModeSession::~TestModeSession() {
    forgetAtExit();
    try {
        leave();
    } catch (...) {
        // A destructor must not throw; leave() has done what it could.
    }
}

// A program can end by exit() while a session is live, its stack not unwound: Qt does so
// when the connection to the display breaks. The radio is then left here, as leave()
// would, without the user interface that is going away.
void TestModeSession::leaveAtProgramExit() {
    // The exchange takes the pointer and clears it in one step, so the session is finished at most
    // once; sleeping replaces ui_.wait() because the user interface may already be gone.
    TestModeSession* session = sessionAtExit.exchange(nullptr);
    if (!session) return;
    try {
        session->finish([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
    } catch (...) {
        // The program is ending; what could be sent has been.
    }
}

void TestModeSession::leaveOnProgramExit() {
    // The static local registers the handler once per process, on the first call; if registration
    // failed, no session is recorded and exit has nothing to leave. A later session replaces an
    // earlier pointer.
    static const bool registered = std::atexit(&TestModeSession::leaveAtProgramExit) == 0;
    if (registered) sessionAtExit = this;
}

// Clears the pointer only when it still names this session, so destroying an older session never
// unregisters a newer one.
void TestModeSession::forgetAtExit() {
    TestModeSession* self = this;
    sessionAtExit.compare_exchange_strong(self, nullptr);
}

bool TestModeSession::openPort() {
    // A result of 0 means the port is open. On failure left_ is set, so a later leave() or the
    // destructor sends no End and closes nothing again.
    if (link_.reopenForTestMode() == 0) return true;
    std::string text(texts_.text(txt::kPortOpenError));
    if (!link_.lastOpenError().empty()) text += "\n\n" + formatText(texts_, link_.lastOpenError());
    ui_.message(text, texts_.text(txt::kErrorCaption), MessageIcon::Stop);
    link_.close();
    left_ = true;
    return false;
}

// Each round pumps the user interface before the command, so the window stays responsive between
// retries; only Cancel ends the loop with false.
bool TestModeSession::attempt(const std::function<int()>& operation) {
    while (true) {
        ui_.pump();
        if (operation() == 0) return true;
        if (!ui_.askRetry(texts_.text(txt::kRadioRetry), texts_.text(txt::kErrorCaption))) {
            // The link is in doubt; a transmitter that may be keyed is released at once.
            if (mayTransmit_) transmitOffNow();
            return false;
        }
    }
}

void TestModeSession::transmitOffNow() {
    // At most three tries, and the loop stops at the first confirmed one because mayTransmit_
    // turns false; when all fail, mayTransmit_ stays true so finish() tries again.
    for (int tries = 0; tries < 3 && mayTransmit_; ++tries)
        if (link_.transmit(kTestUnit, false) == 0) mayTransmit_ = transmitting_ = false;
}

// End, and a second End when the first one was confirmed: the radio leaves test mode.
void TestModeSession::abandon() {
    // entered_ is cleared whatever End returned, so finish() sends no further End.
    if (link_.end() == 0) link_.end();
    entered_ = false;
}

bool TestModeSession::identifyAndCompare(bool& retryStart) {
    retryStart = false;
    std::uint8_t id[10];
    // A read failure is cancelled by the user and needs no End here; start() sends it through
    // fail().
    if (!attempt([&] { return link_.identifyWithoutHandshake(kTestUnit, id); })) return false;
    if (!isValidModelRecord(std::span<const std::uint8_t>(id, 10))) {
        // An unreadable model record ends test mode, and the user's choice comes back through
        // retryStart so start() enters test mode anew.
        abandon();
        retryStart =
            ui_.askRetry(texts_.text(txt::kModelCheckRetry), texts_.text(txt::kErrorCaption));
        return false;
    }
    if (!sameModelRecord(id, image_.modelRecord())) {
        abandon();
        ui_.message(texts_.text(txt::kWrongModel), texts_.text(txt::kErrorCaption),
                    MessageIcon::Stop);
        return false;
    }
    const int band = bandCode(image_, 0);
    // Enhanced needs a non-zero upper nibble in the option byte and band code 4 or 5: option 0x50
    // with band 4 gives true, 0x0A with band 4 gives false. It decides whether the two extra
    // values are read and which items are shown.
    enhanced_ = (id[layout::model::kOption1] >> 4) != 0 && (band == 4 || band == 5);
    return true;
}

bool TestModeSession::compareTestChannels(bool& differs) {
    differs = false;
    // Selecting each test channel returns its 8-byte record, compared with the image's bytes at
    // kTestFreqBand1 plus ch times the record size. A false result means a mismatch when differs
    // is true, otherwise a cancelled read.
    for (int ch = 0; ch < layout::kTestChannelCount; ++ch) {
        std::uint8_t record[8];
        const auto number = static_cast<std::uint8_t>(ch + 1);
        if (!attempt([&] { return link_.selectTestChannel(kTestUnit, number, record); }))
            return false;
        const std::size_t at =
            layout::kTestFreqBand1 + static_cast<std::size_t>(ch) * proto::kTestChannelRecordSize;
        if (std::memcmp(record, image_.working().main.data() + at, sizeof record) != 0) {
            differs = true;
            return false;
        }
    }
    return true;
}

bool TestModeSession::start() {
    level_ = kStartLevel;
    // Registered before the first command, so an exit() during start() also leaves test mode.
    leaveOnProgramExit();
    // The failure path sends End when test mode was entered, closes the port, sets left_ so
    // leave() repeats nothing, and unregisters from the exit handler.
    auto fail = [&] {
        if (entered_) abandon();
        link_.close();
        left_ = true;
        forgetAtExit();
        return false;
    };
    while (true) {
        // The loop repeats only when the model record was unreadable and the user chose Retry;
        // abandon() has then sent End, so test mode must be entered again.
        if (!attempt([&] { return link_.enterTestMode(); })) return fail();
        entered_ = true;
        bool retryStart = false;
        if (identifyAndCompare(retryStart)) break;
        if (!retryStart) return fail();
    }
    bool differs = false;
    // readAdjustmentValues() relies on enhanced_, which identifyAndCompare() has just set.
    if (!attempt([&] { return link_.testOptionOn(kTestUnit); }) || !readAdjustmentValues())
        return fail();
    if (!compareTestChannels(differs)) {
        if (differs) {
            abandon();
            ui_.message(texts_.text(txt::kTestChannelsDiffer), texts_.text(txt::kErrorCaption),
                        MessageIcon::Stop);
        }
        return fail();
    }
    if (!setLevel(level_)) return fail();
    channel_ = 0;
    signalling_ = 0;
    spacing_ = 0;
    if (!selectChannel(channel_) || !selectSignalling(signalling_)) return fail();
    // Set only when every step succeeded; finish() waits the close delay only for a started
    // session.
    started_ = true;
    return true;
}

bool TestModeSession::selectChannel(int channel) {
    std::uint8_t record[8];
    // The channel is kept to its low nibble and the radio counts from 1: channel 17 is stored as 1
    // and sent as 2.
    const auto number = static_cast<std::uint8_t>((channel & 0x0F) + 1);
    if (!attempt([&] { return link_.selectTestChannel(kTestUnit, number, record); })) return false;
    channel_ = channel & 0x0F;
    return true;
}

bool TestModeSession::selectSignalling(int signalling) {
    // Any value is wrapped into 0..8 first: -1 becomes 8 and is sent as 9.
    const int s = wrapSignalling(signalling);
    if (!attempt([&] { return link_.selectTestSignalling(kTestUnit, std::uint8_t(s + 1)); }))
        return false;
    signalling_ = s;
    return true;
}

bool TestModeSession::setSpacing(int spacing) {
    if (!attempt([&] { return link_.setSpacing(kTestUnit, spacing != 0); })) return false;
    spacing_ = spacing != 0 ? 1 : 0;
    return true;
}

bool TestModeSession::setTransmit(bool on) {
    // Set before the request, so a keying request whose reply is lost still counts as possibly
    // transmitting; only a confirmed off clears it.
    if (on) mayTransmit_ = true;
    if (!attempt([&] { return link_.transmit(kTestUnit, on); })) return false;
    transmitting_ = mayTransmit_ = on;
    return true;
}

bool TestModeSession::setLevel(int level) {
    // Clamped into a byte: 300 becomes 255, -5 becomes 0.
    const auto value = static_cast<std::uint8_t>(std::clamp(level, 0, 255));
    if (!attempt([&] { return link_.setLevelEveryDeck(value, hasSecondBand(image_)); }))
        return false;
    level_ = value;
    return true;
}

bool TestModeSession::readAdjustmentValues() {
    std::uint8_t data[proto::kTestDataSize];
    if (!attempt([&] { return link_.readTestModeData(kTestUnit, data); })) return false;
    // The test-mode data fills values_ from index 0; the two extra slots keep their earlier
    // contents unless the radio is enhanced.
    std::copy(std::begin(data), std::end(data), values_.begin());
    if (!enhanced_) return true;
    std::uint8_t extra[2];
    if (!attempt([&] { return link_.readExtraValues(kTestUnit, extra); })) return false;
    values_[proto::kTestDataSize] = extra[0];
    values_[proto::kTestDataSize + 1] = extra[1];
    return true;
}

bool TestModeSession::pollLink(const std::function<void()>& lost) {
    std::uint8_t data[proto::kTestDataSize];
    for (int tries = 0; tries < 2; ++tries)
        if (link_.readTestModeData(kTestUnit, data) == 0) return true;
    if (lost) lost();
    if (mayTransmit_) transmitOffNow();
    return false;
}

int TestModeSession::value(int item, int point) const {
    return values_[static_cast<std::size_t>(adjustmentValueIndex(item, point))];
}

std::vector<int> TestModeSession::visibleItems() const {
    return visibleAlignmentItems(bandCode(image_, 0), enhanced_);
}

bool TestModeSession::tuneSelect(int item, int point) {
    const auto& entry = alignmentItems()[static_cast<std::size_t>(item & 0x0F)];
    const std::uint8_t command = entry.commands[static_cast<std::size_t>(point)];
    if (!attempt([&] { return link_.switchItem(command, kTestUnit, true); })) return false;
    // A single-point item has no values to read back.
    if (entry.points < 2) return true;
    std::uint8_t data[4];
    const auto count = static_cast<std::uint16_t>(entry.points);
    if (!attempt([&] { return link_.readAdjustmentData(kTestUnit, data, count); })) return false;
    // A multi-point item's values land from its point 0 on: item 8, four points at index 6, fills
    // values_[6] to values_[9].
    std::copy_n(data, entry.points,
                values_.begin() + static_cast<std::ptrdiff_t>(adjustmentValueIndex(item, 0)));
    return true;
}

bool TestModeSession::nudge(int item, int point, int count) {
    const auto& entry = alignmentItems()[static_cast<std::size_t>(item & 0x0F)];
    const std::uint8_t command = entry.commands[static_cast<std::size_t>(point)];
    auto& value = values_[static_cast<std::size_t>(adjustmentValueIndex(item, point))];
    // The target is clamped to 1..255 and the radio is sent only the clamped difference, so the
    // stored value matches what was sent: value 250 with count +10 gives target 255 and 5 steps;
    // value 3 with count -5 gives target 1 and -2 steps.
    const int target = std::clamp(int(value) + count, 1, 255);
    const int steps = target - value;
    if (!attempt([&] { return link_.nudgeItem(command, kTestUnit, steps); })) return false;
    value = static_cast<std::uint8_t>(target);
    return true;
}

bool TestModeSession::tuneFinish(int item, int point, bool accepted) {
    bool ok = true;
    if (mayTransmit_) ok = setTransmit(false);
    if (!accepted) {
        std::uint8_t data[proto::kTestDataSize];
        std::uint8_t record[8];
        // Cancel restores the radio's values and reselects the current channel and signalling,
        // sent 1-based; values_ is replaced only when that succeeded.
        ok = attempt([&] {
                 return link_.restoreTestState(kTestUnit, data, std::uint8_t(channel_ + 1),
                                               std::uint8_t(signalling_ + 1), record);
             }) &&
             ok;
        if (ok) std::copy(std::begin(data), std::end(data), values_.begin());
    }
    const auto& entry = alignmentItems()[static_cast<std::size_t>(item & 0x0F)];
    const std::uint8_t command = entry.commands[static_cast<std::size_t>(point)];
    // The item is switched off even after an earlier failure, since attempt() is evaluated before
    // ok; the result is false if any step failed.
    return attempt([&] { return link_.switchItem(command, kTestUnit, false); }) && ok;
}

void TestModeSession::leave() {
    forgetAtExit();
    // ui_.wait() keeps the interface pumping through the close delay.
    finish([this](int ms) { ui_.wait(ms); });
}

void TestModeSession::finish(const std::function<void(int)>& wait) {
    if (left_) return;
    // Set before any command, so a second call, from the destructor or the exit handler, returns
    // at once.
    left_ = true;
    if (mayTransmit_) transmitOffNow();
    if (entered_) link_.end();
    entered_ = false;
    // The 3000 ms close delay applies only to a started session on a link that asks for it.
    if (started_ && link_.closeDelay()) wait(3000);
    link_.close();
}

}  // namespace zid
