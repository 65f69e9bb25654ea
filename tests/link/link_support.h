#pragma once
// Fixtures for the link tests: an in-memory serial device that answers as a simulated
// radio (or as a script), and a transfer UI that records what it was asked.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/link/radio_link.h"
#include "core/link/transfer.h"
#include "core/text/language.h"
#include "core/text/message_ids.h"
#include "sim/sim_radio.h"
#include "sim/sim_setup.h"

namespace zid::test {

// A serial device whose other end is a function of the bytes written. Reads never wait:
// what is not there has timed out.
class ScriptedDevice : public SerialDevice {
  public:
    using Responder = std::function<std::vector<std::uint8_t>(const std::uint8_t* data,
                                                              std::size_t count, int speed)>;
    explicit ScriptedDevice(Responder responder) : responder_(std::move(responder)) {}
    bool configure(const LineSettings& s) override {
        speed = s.speed;
        speeds.push_back(s.speed);
        return true;
    }
    bool setModemLines(bool, bool) override { return true; }
    bool purgeInput() override {
        if (lagging) return true;
        purged += input.size();
        input.clear();
        return true;
    }
    bool write(const std::uint8_t* data, std::size_t count) override {
        written.insert(written.end(), data, data + count);
        if (log) log->insert(log->end(), data, data + count);
        const auto reply = responder_(data, count, speed);
        input.insert(input.end(), reply.begin(), reply.end());
        return true;
    }
    std::size_t read(std::uint8_t* data, std::size_t count, std::chrono::milliseconds) override {
        std::size_t n = 0;
        while (n < count && !input.empty()) {
            data[n++] = input.front();
            input.pop_front();
        }
        return n;
    }
    bool isRs232() override { return true; }

    int speed = 9600;
    std::vector<int> speeds;
    std::vector<std::uint8_t> written;
    std::deque<std::uint8_t> input;
    std::size_t purged = 0;
    std::vector<std::uint8_t>* log = nullptr;  // outlives the device
    // A line whose replies arrive late: a purge before a write finds nothing yet, so every
    // byte the radio sent, also the rest of a broken reply, waits to be read.
    bool lagging = false;

  private:
    Responder responder_;
};

// Opens ScriptedDevices that share one responder; keeps a pointer to the last one.
class ScriptedProvider : public SerialDeviceProvider {
  public:
    explicit ScriptedProvider(ScriptedDevice::Responder responder)
        : responder_(std::move(responder)) {}
    DeviceOpenResult open(const std::string& path) override {
        if (failOpen) return {nullptr, 2, {msg::kPortMissing, {path}}};
        auto device = std::make_unique<ScriptedDevice>(responder_);
        device->log = &written;
        device->lagging = lagging;
        last = device.get();
        ++opens;
        return {std::move(device), 0, {}};
    }
    bool failOpen = false;
    bool lagging = false;  // given to every device it opens
    int opens = 0;
    ScriptedDevice* last = nullptr;     // valid while the port is open
    std::vector<std::uint8_t> written;  // every byte written through any device

  private:
    ScriptedDevice::Responder responder_;
};

// A responder that is a simulated radio.
ScriptedDevice::Responder simResponder(sim::SimRadio& radio);

// Records every call; answers Retry `retries` times, then Cancel; OK/Cancel as `ok`.
class RecordingUi : public TransferUi {
  public:
    void progress(std::string_view text, int total, int position) override {
        texts.emplace_back(text);
        totals.push_back(total);
        positions.push_back(position);
    }
    bool askRetry(std::string_view question, std::string_view) override {
        questions.emplace_back(question);
        return retries-- > 0;
    }
    bool askOkCancel(std::string_view question, std::string_view,
                     DefaultAnswer defaultAnswer) override {
        okQuestions.emplace_back(question);
        okDefaults.push_back(defaultAnswer);
        return ok;
    }
    void message(std::string_view text, std::string_view, MessageIcon) override {
        messages.emplace_back(text);
    }
    void wait(int ms) override { waits.push_back(ms); }

    int retries = 0;
    bool ok = true;
    std::vector<std::string> texts, questions, okQuestions, messages;
    std::vector<int> totals, positions, waits;
    std::vector<DefaultAnswer> okDefaults;
};

// A link to a simulated radio of the given identification, and a UI that records.
struct Rig {
    explicit Rig(const ModelRecordBytes& radioId, sim::SimOptions options = {})
        : radio(sim::radioFromRecord(radioId, options)),
          provider(simResponder(*radio)),
          link(&provider) {
        link.setDevicePath("memory");
    }
    std::unique_ptr<sim::SimRadio> radio;
    ScriptedProvider provider;
    CRadioLink link;
    RecordingUi ui;
};

// Texts 0 to 552 as "#N", the numbered texts in English.
const LanguageTexts& texts();

}  // namespace zid::test
