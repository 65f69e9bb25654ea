// The simulated radio in test mode: test channels from its own memory, signalling,
// spacing, level, transmitter, and alignment values that nudges change and reads return.
// End does not clear the transmit state, so a test sees any missing transmit off.
#include <algorithm>

#include "core/link/radio_link.h"
#include "core/link/test_mode.h"
#include "sim/sim_radio.h"

namespace zid::sim {

using namespace proto;

// Each command is logged in counters_.testCommands before any handling, so commands answered by
// handleCommon are counted too. The unit comes from the second frame byte, or is 0 for a one-byte
// frame, and any command the switch does not name goes on to handleTestItem.
void SimRadio::handleTest(std::vector<std::uint8_t>& reply) {
    const std::uint8_t cmd = frame_[0];
    counters_.testCommands.push_back(cmd);
    const int unit = frame_.size() > 1 ? unitOf(frame_[1]) : 0;
    if (handleCommon(cmd, reply)) return;
    switch (cmd) {
        case kSelectTestChannel: {
            const std::size_t area = unit == 1 ? layout::kTestFreqBand2 : layout::kTestFreqBand1;
            // The third frame byte is a 1-based test channel: (n - 1) & 0x0F picks one of 16
            // eight-byte slots, so channel 3 reads area + 16 and a 0 wraps to slot 15.
            const std::size_t at = area + static_cast<std::size_t>((frame_[2] - 1) & 0x0F) * 8;
            const auto& main = deckMain_[unit & 1];
            reply.insert(reply.end(), main.begin() + static_cast<std::ptrdiff_t>(at),
                         main.begin() + static_cast<std::ptrdiff_t>(at + 8));
            // The stored channel is the slot plus one, so it stays within 1 to 16 whatever byte
            // arrived.
            test_.channel = ((frame_[2] - 1) & 0x0F) + 1;
            await_ = Await::TestChannel;
            break;
        }
        case kSelectTestSignalling:
            test_.signalling = frame_[2];
            reply.push_back(kAck);
            break;
        case kWide:
        case kNarrow:
            test_.spacing = cmd == kNarrow ? 1 : 0;
            reply.push_back(kAck);
            break;
        case kTransmit:
            // Only an On or Off byte changes the transmit state; any other byte is acknowledged
            // and leaves it as it was.
            if (frame_[2] == kOn || frame_[2] == kOff) test_.transmitting = frame_[2] == kOn;
            reply.push_back(kAck);
            break;
        case kReadTestData:
            reply.insert(reply.end(), testValues_.begin(), testValues_.begin() + kTestDataSize);
            await_ = Await::Ack;
            break;
        case kReadAdjustment: {
            const auto point = alignmentPointOf(static_cast<std::uint8_t>(test_.itemCommand));
            // The check against -1 comes first in meaning, since a cleared itemCommand cast to a
            // byte would become 0xFF. With a selected item the reply is that item's point values;
            // otherwise adjustmentSize_ bytes counting up from 0x40.
            if (test_.itemCommand >= 0 && point) {
                const auto& item = alignmentItems()[static_cast<std::size_t>(point->first)];
                for (int p = 0; p < item.points; ++p)
                    reply.push_back(testValues_[std::size_t(item.valueIndex + p)]);
            } else {
                for (int i = 0; i < adjustmentSize_; ++i)
                    reply.push_back(static_cast<std::uint8_t>(0x40 + i));
            }
            await_ = Await::Ack;
            break;
        }
        case kSetLevel:
            // Only unit 0 keeps the level, taken from the fourth frame byte.
            if (unit == 0) test_.level = frame_[3];
            reply.push_back(kAck);
            break;
        default:
            handleTestItem(cmd, reply);
            break;
    }
}

void SimRadio::handleTestItem(std::uint8_t cmd, std::vector<std::uint8_t>& reply) {
    if (cmd == 0x37 || cmd == 0x38) {
        // Commands 0x37 and 0x38 read the two values stored just past the test data, at
        // kTestDataSize and kTestDataSize + 1.
        reply.push_back(testValues_[std::size_t(kTestDataSize + (cmd - 0x37))]);
        await_ = Await::SilentAck;
        return;
    }
    if (cmd == kTestOption) {
        test_.testOption = frame_[2] == kOn;
        reply.push_back(kAck);
        return;
    }
    const auto point = alignmentPointOf(cmd);
    if (point) {
        const std::uint8_t action = frame_[2];
        auto& value = testValues_[std::size_t(adjustmentValueIndex(point->first, point->second))];
        // Off clears the selection only when it names the selected item. Up and Down keep the
        // value within 1 to 255, so Up at 255 and Down at 1 leave it unchanged.
        if (action == kOn) test_.itemCommand = cmd;
        if (action == kOff && test_.itemCommand == cmd) test_.itemCommand = -1;
        if (action == kUp && value < 255) ++value;
        if (action == kDown && value > 1) --value;
    }
    reply.push_back(kAck);  // the radio acknowledges what it does not know as well
}

}  // namespace zid::sim
