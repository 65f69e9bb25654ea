// COM ports through the Win32 communications calls.
#include <windows.h>

#include <algorithm>
#include <string>

#include "core/files/file_system.h"
#include "core/link/serial_system.h"
#include "core/text/message_ids.h"

namespace zid {

namespace {

// "COM5: Access is denied." with the system's own reason.
TextMessage failureMessage(const std::string& port, DWORD error) {
    // Pairs the port's name with the system's text for the error code under kPortFailed.
    return {msg::kPortFailed, {port, systemErrorText(static_cast<int>(error))}};
}

// Converts through the path helpers, which take and give UTF-8.
std::wstring widen(const std::string& text) {
    return pathFromUtf8(text).wstring();
}

std::string narrow(const std::wstring& text) {
    return pathToUtf8(std::filesystem::path(text));
}

// "COM5", "com12" or "\\.\COM12" name a COM port; the number, or 0.
int comNumber(std::string name) {
    if (name.rfind("\\\\.\\", 0) == 0) name.erase(0, 4);
    // Four to six characters allow COM plus one to three digits; a bare "COM" gives 0.
    if (name.size() < 4 || name.size() > 6) return 0;
    // The prefix is matched without regard to case, so "com12" gives 12.
    for (int i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(name[static_cast<std::size_t>(i)])) != "COM"[i])
            return 0;
    int number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        // Any non-digit gives 0, and "COM0" also gives 0, which callers take as no COM port.
        if (name[i] < '0' || name[i] > '9') return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

class WinSerialDevice : public SerialDevice {
  public:
    // The device owns the handle and closes it when destroyed. Because open() wraps the handle
    // before its later checks, their early returns close it too.
    explicit WinSerialDevice(HANDLE handle) : handle_(handle) {}
    ~WinSerialDevice() override { ::CloseHandle(handle_); }

    bool setupQueues(DWORD receive, DWORD transmit) {
        return ::SetupComm(handle_, receive, transmit) != 0;
    }

    bool configure(const LineSettings& s) override {
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        // Starting from the current state keeps the fields that the mode text and the lines below
        // do not set.
        if (!::GetCommState(handle_, &dcb)) return false;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fRtsControl = RTS_CONTROL_DISABLE;
        // The mode text as the system's own parser reads it ("baud=9600 parity=N data=8 stop=2").
        const std::string mode = "baud=" + std::to_string(s.speed) + " parity=" + s.parity +
                                 " data=" + std::to_string(s.dataBits) +
                                 " stop=" + std::to_string(s.stopBits);
        if (!::BuildCommDCBA(mode.c_str(), &dcb)) return false;
        // Raw bytes: no flow control, no character substitution.
        dcb.fBinary = TRUE;
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.fErrorChar = FALSE;
        dcb.fNull = FALSE;
        dcb.fAbortOnError = FALSE;
        // RTS is cleared by an explicit call once the state is applied; escape treats a port
        // without modem lines as a success.
        if (!::SetCommState(handle_, &dcb)) return false;
        return escape(CLRRTS);
    }

    bool setModemLines(bool dtr, bool rts) override {
        // DTR is set first; if it fails, RTS is not touched.
        return escape(dtr ? SETDTR : CLRDTR) && escape(rts ? SETRTS : CLRRTS);
    }

    // Discards bytes already received and aborts any read still pending.
    bool purgeInput() override { return ::PurgeComm(handle_, PURGE_RXCLEAR | PURGE_RXABORT) != 0; }

    bool write(const std::uint8_t* data, std::size_t count) override {
        while (count > 0) {
            DWORD written = 0;
            // Each call writes at most 65536 bytes: 100000 bytes go as 65536, then 34464. A call
            // that reports 0 bytes fails the write instead of looping again.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 16));
            if (!::WriteFile(handle_, data, chunk, &written, nullptr) || written == 0) return false;
            data += written;
            count -= written;
        }
        return true;
    }

    std::size_t read(std::uint8_t* data, std::size_t count,
                     std::chrono::milliseconds limit) override {
        // The driver ends the read when count bytes are in or the total limit has run out.
        COMMTIMEOUTS timeouts{};
        if (!::GetCommTimeouts(handle_, &timeouts)) return 0;
        // With interval and multiplier at 0, only the total constant limits the read. Both totals
        // at 0 would mean no limit, so the clamp keeps the constant at 1 ms or more.
        timeouts.ReadIntervalTimeout = 0;
        timeouts.ReadTotalTimeoutMultiplier = 0;
        timeouts.ReadTotalTimeoutConstant =
            static_cast<DWORD>(std::clamp<long long>(limit.count(), 1, MAXDWORD - 1));
        if (!::SetCommTimeouts(handle_, &timeouts)) return 0;
        // Real-time priority while the bytes come in, so a loaded machine misses none.
        ::SetPriorityClass(::GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
        DWORD got = 0;
        // The result can be fewer than count when the limit runs out, and a failed ReadFile gives
        // 0, the same as no bytes. The priority goes back to normal either way.
        const BOOL ok = ::ReadFile(handle_, data, static_cast<DWORD>(count), &got, nullptr);
        ::SetPriorityClass(::GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
        return ok ? got : 0;
    }

    bool isRs232() override {
        COMMPROP probe{};
        probe.wPacketLength = sizeof probe;
        if (!::GetCommProperties(handle_, &probe)) return false;
        // The provider may want more than the structure: ask again with the room it names.
        const std::size_t length = std::max<std::size_t>(probe.wPacketLength, sizeof(COMMPROP));
        std::vector<std::uint8_t> buffer(length * 4, 0);
        auto* properties = reinterpret_cast<COMMPROP*>(buffer.data());
        // wPacketLength is a WORD, so the size given is capped at 0xFFFF.
        properties->wPacketLength = static_cast<WORD>(std::min<std::size_t>(buffer.size(), 0xFFFF));
        if (!::GetCommProperties(handle_, properties)) return false;
        // Some drivers (and Wine) leave the subtype unset; a handle that answers as a COM
        // port is one.
        return properties->dwProvSubType == PST_RS232 || properties->dwProvSubType == 0;
    }

  private:
    // A port without modem lines (a virtual one) refuses the call: nothing to set there.
    bool escape(DWORD function) {
        // Succeeds when the call works or when the port reports ERROR_NOT_SUPPORTED.
        return ::EscapeCommFunction(handle_, function) || ::GetLastError() == ERROR_NOT_SUPPORTED;
    }

    HANDLE handle_;
};

class WinSerialProvider : public SerialDeviceProvider {
  public:
    DeviceOpenResult open(const std::string& path) override {
        DeviceOpenResult result;
        const int number = comNumber(path);
        // "\\.\COMn" opens every number; a plain "COM10" would not.
        const std::string device = number > 0 ? "\\\\.\\COM" + std::to_string(number) : path;
        const std::string shown = number > 0 ? "COM" + std::to_string(number) : path;
        // Share mode 0 opens the port exclusively, so a port held by another program fails with
        // access denied or a sharing violation and is reported as in use.
        const HANDLE handle = ::CreateFileW(widen(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                            nullptr, OPEN_EXISTING, 0, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            result.error = static_cast<int>(error);
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
                result.message = {msg::kPortNotOnComputer, {shown}};
            else if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)
                result.message = {msg::kPortInUse, {shown}};
            else
                result.message = failureMessage(shown, error);
            return result;
        }
        auto serial = std::make_unique<WinSerialDevice>(handle);
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        // A handle that has no comm state is not a serial port.
        if (!::GetCommState(handle, &dcb)) {
            result.error = static_cast<int>(::GetLastError());
            result.message = {msg::kNotSerialPort, {shown}};
            return result;
        }
        // Asks for 512-byte receive and transmit queues; refusal fails the open with the system's
        // reason.
        if (!serial->setupQueues(512, 512)) {
            result.error = static_cast<int>(::GetLastError());
            result.message = failureMessage(shown, static_cast<DWORD>(result.error));
            return result;
        }
        // The device is set only on success; every failure leaves it empty and fills error and
        // message instead.
        result.device = std::move(serial);
        return result;
    }
};

// The friendly names the system keeps for COM ports ("USB Serial Port (COM5)"), by port.
std::string friendlyName(const std::string& port) {
    HKEY key = nullptr;
    const wchar_t* base = L"SYSTEM\\CurrentControlSet\\Enum";
    // Gives an empty name when the key cannot be opened or nothing matches.
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, base, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    std::string found;
    const std::wstring suffix = L"(" + widen(port) + L")";
    // Enum\<bus>\<device>\<instance>\FriendlyName: three levels of keys.
    auto subkeys = [](HKEY parent) {
        std::vector<std::wstring> names;
        wchar_t name[256];
        for (DWORD i = 0;; ++i) {
            DWORD length = 256;
            if (::RegEnumKeyExW(parent, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            names.emplace_back(name, length);
        }
        return names;
    };
    for (const auto& bus : subkeys(key)) {
        HKEY busKey = nullptr;
        if (::RegOpenKeyExW(key, bus.c_str(), 0, KEY_READ, &busKey) != ERROR_SUCCESS) continue;
        for (const auto& dev : subkeys(busKey)) {
            HKEY devKey = nullptr;
            if (::RegOpenKeyExW(busKey, dev.c_str(), 0, KEY_READ, &devKey) != ERROR_SUCCESS)
                continue;
            for (const auto& inst : subkeys(devKey)) {
                wchar_t value[512];
                DWORD size = sizeof value;
                // Only string values are read, into 512 wide characters; a value that is missing,
                // too long or of another type is skipped.
                if (::RegGetValueW(devKey, inst.c_str(), L"FriendlyName", RRF_RT_REG_SZ, nullptr,
                                   value, &size) != ERROR_SUCCESS)
                    continue;
                const std::wstring text(value);
                // "USB Serial Port (COM5)" ends in "(COM5)", which leaves "USB Serial Port ",
                // trimmed below to "USB Serial Port". When several entries match, the last one
                // found is kept.
                if (text.size() >= suffix.size() &&
                    text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
                    found = narrow(text.substr(0, text.size() - suffix.size()));
            }
            ::RegCloseKey(devKey);
        }
        ::RegCloseKey(busKey);
    }
    ::RegCloseKey(key);
    while (!found.empty() && found.back() == ' ') found.pop_back();
    return found;
}

}  // namespace

SerialDeviceProvider& systemSerialProvider() {
    // One provider exists for the program's lifetime.
    static WinSerialProvider provider;
    return provider;
}

std::string defaultDevicePath(int portNumber) {
    // A number below 1 gives COM1.
    return "COM" + std::to_string(std::max(portNumber, 1));
}

std::vector<SerialPortInfo> listSerialPorts() {
    std::vector<std::pair<int, std::wstring>> found;  // number, the system's device name
    // The ports the drivers announce (what Device Manager shows under Ports) ...
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ,
                        &key) == ERROR_SUCCESS) {
        for (DWORD i = 0;; ++i) {
            wchar_t name[256], value[64];
            DWORD nameLength = 256, valueSize = sizeof value, type = 0;
            if (::RegEnumValueW(key, i, name, &nameLength, nullptr, &type,
                                reinterpret_cast<BYTE*>(value), &valueSize) != ERROR_SUCCESS)
                break;
            if (type != REG_SZ) continue;
            // The registry does not promise a terminating zero, so one is placed after the
            // returned length, at most at index 63.
            value[std::min<std::size_t>(valueSize / sizeof(wchar_t), 63)] = L'\0';
            if (const int number = comNumber(narrow(value)); number > 0)
                found.emplace_back(number, std::wstring(name, nameLength));
        }
        ::RegCloseKey(key);
    }
    // ... and every COM name among the DOS devices, with what it stands for.
    std::vector<wchar_t> names(1 << 16);
    DWORD length = 0;
    // QueryDosDeviceW with no name lists every device name as zero-separated strings. The buffer
    // doubles from 65536 characters while it is too small, up to 4194304. If the list still fails,
    // length stays 0 and the loop below does nothing.
    while ((length = ::QueryDosDeviceW(nullptr, names.data(), static_cast<DWORD>(names.size()))) ==
               0 &&
           ::GetLastError() == ERROR_INSUFFICIENT_BUFFER && names.size() < (1u << 22))
        names.resize(names.size() * 2);
    // The list ends at an empty string.
    for (const wchar_t* name = names.data(); length > 0 && *name; name += wcslen(name) + 1) {
        const int number = comNumber(narrow(name));
        if (number <= 0) continue;
        wchar_t target[512] = {};
        // Gives the first target the name stands for, or an empty one when the query fails.
        found.emplace_back(number, ::QueryDosDeviceW(name, target, 512) ? target : L"");
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Entries are ordered by number, and for the same number the longer device name comes
        // first. Because of this, the check below keeps one entry per port, the one with the
        // longest name.
        return a.first != b.first ? a.first < b.first : a.second.size() > b.second.size();
    });
    std::vector<SerialPortInfo> ports;
    for (const auto& [number, device] : found) {
        if (!ports.empty() && ports.back().path == "COM" + std::to_string(number)) continue;
        SerialPortInfo info;
        info.path = "COM" + std::to_string(number);
        // The registry's friendly name wins; otherwise the device name picks one of three
        // descriptions.
        if (const std::string name = friendlyName(info.path); !name.empty()) {
            info.description = {msg::kSystemPortName, {name}};
        } else {
            // \Device\Serial0 is a port on the board; others belong to an adapter's driver.
            const std::string text = narrow(device);
            info.description = text.empty() ? TextMessage{msg::kSerialPort, {}}
                               : text.find("Serial") != std::string::npos
                                   ? TextMessage{msg::kCommunicationsPort, {}}
                                   : TextMessage{msg::kSerialPortOf, {text}};
        }
        ports.push_back(std::move(info));
    }
    return ports;
}

// Reports no problem for any port before an open is tried.
TextMessage portProblem(const std::string&) {
    // Windows tells only on opening whether a port is free; the open's message says it.
    return {};
}

}  // namespace zid
