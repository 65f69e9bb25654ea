#pragma once
// The radio's test (tuning) mode: the alignment items, the test channels of the image, and
// one test-mode session from the reopened port to End, served by a dialog, the terminal
// or a test through TransferUi.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/link/radio_link.h"
#include "core/link/transfer.h"
#include "core/model/radio_image.h"

namespace zid {

class LanguageTexts;

inline constexpr int kAlignmentItemCount = 16;
inline constexpr int kSignallingCount = 9;
inline constexpr int kStartLevel = 20;
inline constexpr int kLinkPollMs = 1000;
inline constexpr std::uint8_t kTestUnit = 0x0F;  // every test-mode command addresses deck 1
// The 32 bytes of Read test-mode data, then the two extra values.
inline constexpr int kAdjustmentValueCount = proto::kTestDataSize + 2;

struct AlignmentItem {
    int text;                              // language text of its name
    std::array<std::uint8_t, 4> commands;  // one command byte per point
    int points;
    int valueIndex;  // index of point 0 in the adjustment values
};
const std::array<AlignmentItem, kAlignmentItemCount>& alignmentItems();
// The items the alignment list shows for a band code.
std::vector<int> visibleAlignmentItems(int bandCode, bool enhanced);
// The item and point a command byte switches or nudges.
std::optional<std::pair<int, int>> alignmentPointOf(std::uint8_t command);
int adjustmentValueIndex(int item, int point);
// An item's language text holds its name and, after tabs, the names of its points.
std::string alignmentItemName(const LanguageTexts& texts, int item);
std::string alignmentPointName(const LanguageTexts& texts, int item, int point);

// A test channel counts as in use when its receive frequency is set.
bool testChannelInUse(const RadioImage& image, int channel);
// The next channel in use from `channel` in direction `step` (+1 or -1), wrapping between
// the last and the first; `channel` itself when no other is in use.
int stepTestChannel(const RadioImage& image, int channel, int step);
int wrapSignalling(int signalling);
// Models with selectable spacing switch Wide/Narrow; the others a noise blanker.
bool spacingSelectable(const RadioImage& image);
// Receive (column 0) or transmit (1) frequency of a test channel; empty when unset.
std::string testFrequencyText(const RadioImage& image, int channel, int column);

// One run of test mode. The destructor leaves test mode when nobody did, so no path out
// (an error, an exception, a closed window) leaves the transmitter keyed; nor does a call
// of exit() while the session is live (an exit handler leaves it then).
class TestModeSession {
  public:
    TestModeSession(CRadioLink& link, const RadioImage& image, const LanguageTexts& texts,
                    TransferUi& ui);
    ~TestModeSession();
    TestModeSession(const TestModeSession&) = delete;
    TestModeSession& operator=(const TestModeSession&) = delete;

    // Closes and reopens the port for test mode; false (text 208 shown) when it fails.
    bool openPort();
    // Enter, identify, test option, values, test channels, level, first channel. On
    // failure the radio has been told End and the port is closed.
    bool start();

    // Each asks Retry/Cancel (text 209) on failure; false when the user cancels.
    bool selectChannel(int channel);
    bool selectSignalling(int signalling);
    bool setSpacing(int spacing);
    bool setTransmit(bool on);
    bool setLevel(int level);
    bool readAdjustmentValues();
    // While transmitting: one harmless read (the test-mode data, nothing changes in the
    // radio) to see that the link still holds. Asks nothing; a second try follows a failed
    // one, and when both fail `lost` (when given) is told at once, then the transmitter is
    // switched off if the radio still hears it (three tries of the transmit time limit).
    // kLinkPollMs is how often a caller polls: a silent radio is noticed within that and
    // two read time limits (0.5 s each while transmitting), about 2 s.
    bool pollLink(const std::function<void()>& lost = nullptr);
    // Alignment of one item: switch a point on (reading a multi-point item's values),
    // nudge by a signed count within 1..255, and leave with OK or Cancel.
    bool tuneSelect(int item, int point);
    bool nudge(int item, int point, int count);
    bool tuneFinish(int item, int point, bool accepted);

    // Transmit off when it may be on, End, the close delay, and the port closed.
    void leave();

    int channel() const { return channel_; }
    int signalling() const { return signalling_; }
    int spacing() const { return spacing_; }
    bool transmitting() const { return transmitting_; }
    // True from a transmit-on request until the radio confirms transmit off.
    bool mayTransmit() const { return mayTransmit_; }
    int level() const { return level_; }
    bool enhanced() const { return enhanced_; }
    int value(int item, int point) const;
    std::vector<int> visibleItems() const;
    const RadioImage& image() const { return image_; }

  private:
    // Transmit off, End, the close delay through `wait` (milliseconds), the port closed.
    void finish(const std::function<void(int)>& wait);
    void leaveOnProgramExit();
    void forgetAtExit();
    static void leaveAtProgramExit();
    bool attempt(const std::function<int()>& operation);
    void abandon();
    void transmitOffNow();
    bool identifyAndCompare(bool& retryStart);
    bool compareTestChannels(bool& differs);

    CRadioLink& link_;
    const RadioImage& image_;
    const LanguageTexts& texts_;
    TransferUi& ui_;
    bool entered_ = false;
    bool started_ = false;
    bool left_ = false;
    bool transmitting_ = false;
    bool mayTransmit_ = false;
    bool enhanced_ = false;
    int channel_ = 0;
    int signalling_ = 0;
    int spacing_ = 0;
    int level_ = kStartLevel;
    std::array<std::uint8_t, kAdjustmentValueCount> values_{};
};

}  // namespace zid
