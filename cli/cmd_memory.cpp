// zid-cli memory: a hex dump of a data file's main image or name memory, and byte patches.
#include <iostream>
#include <regex>

#include "cli/capacity_option.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/link/memory_map.h"

namespace zid::cli {

namespace {

// Holds the parsed options. The address and length stay as text so that runMemory can read them
// with parseNumber and report its own error. There is one patch string per --set.
struct MemoryOptions {
    std::string file;
    bool names = false;
    std::string at;
    std::string length;
    std::vector<std::string> patches;
    std::string output;
    bool largeCapacity = false;
};

// Decimal, or hexadecimal with 0x (or a trailing h).
std::optional<long> parseNumber(const std::string& text) {
    // Three forms, each with bounded digits: 0x plus 1 to 8 hex digits, 1 to 8 hex digits plus h,
    // or 1 to 9 decimal digits. For example "0x1F", "1Fh" and "31" all give 31, while "-5", "0x"
    // and "1F" match none of them.
    static const std::regex form(
        R"(^(?:0[xX]([0-9A-Fa-f]{1,8})|([0-9A-Fa-f]{1,8})[hH]|(\d{1,9}))$)");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return std::nullopt;
    // Only the 0x form fills group 1, and only the trailing-h form fills group 2, so whatever is
    // left is decimal.
    if (m[1].matched) return std::stol(m[1], nullptr, 16);
    if (m[2].matched) return std::stol(m[2], nullptr, 16);
    return std::stol(m[3]);
}

struct Patch {
    long address;
    std::vector<std::uint8_t> bytes;
};

// Splits the text at the first '=', reads the address, then turns each pair of hex digits into one
// byte. It returns nothing and sets the reason in why when the form, a byte or the range is wrong.
// For example "0x10=AB CD" gives address 16 and the bytes {0xAB, 0xCD}.
std::optional<Patch> parsePatch(const std::string& text, std::size_t size, std::string& why) {
    const auto eq = text.find('=');
    // Without '=', substr(0, npos) takes the whole text, and the npos test below refuses it even
    // if it reads as a number.
    const auto address = parseNumber(text.substr(0, eq));
    if (eq == std::string::npos || !address) {
        why = "expected ADDR=HEXBYTES";
        return std::nullopt;
    }
    std::string hex = text.substr(eq + 1);
    // Blanks between bytes are allowed, so "AB CD" is the same as "ABCD".
    std::erase(hex, ' ');
    Patch p{*address, {}};
    if (hex.empty() || hex.size() % 2 != 0) {
        why = "the bytes must be pairs of hexadecimal digits";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const auto byte = commitMemoryHex(std::string_view(hex).substr(i, 2));
        if (!byte) {
            why = "\"" + hex.substr(i, 2) + "\" is not a hexadecimal byte";
            return std::nullopt;
        }
        p.bytes.push_back(*byte);
    }
    // The patch must end at or before size, so its last byte is at most size - 1. For size 8192,
    // address 8190 takes 2 bytes but not 3. The message shows size - 1 as four hex digits built
    // from its high and low bytes (1FFF here).
    if (p.address < 0 || static_cast<std::size_t>(p.address) + p.bytes.size() > size) {
        why = "outside the memory (0000 to " + memoryHexText(std::uint8_t((size - 1) >> 8)) +
              memoryHexText(std::uint8_t((size - 1) & 0xFF)) + ")";
        return std::nullopt;
    }
    return p;
}

int runMemory(const MemoryOptions& o) {
    RadioImage image(capacityFlags(o.largeCapacity));
    int code = kExitOk;
    FileLock lock;
    // The file is locked only when bytes are to be written; a plain dump reads it without the
    // lock.
    if (!o.patches.empty() && !lockForChange(o.file, lock, code)) return code;
    if (!loadConfiguration(image, o.file, code)) return code;
    // The span views the image's working buffer itself, so the copies below change the very image
    // that saveConfiguration writes.
    std::span<std::uint8_t> memory = o.names ? std::span<std::uint8_t>(image.working().names)
                                             : std::span<std::uint8_t>(image.working().main);
    if (!o.patches.empty()) {
        if (o.output.empty()) {
            error("--set needs -o OUT: the data file to write");
            return kExitUsage;
        }
        // Every patch is parsed and range-checked before any is copied, so one bad --set leaves
        // the image unchanged and writes nothing.
        std::vector<Patch> patches;
        for (const auto& text : o.patches) {
            std::string why;
            const auto p = parsePatch(text, memory.size(), why);
            if (!p) {
                error("--set " + text + ": " + why);
                return kExitUsage;
            }
            patches.push_back(*p);
        }
        // Patches are applied in command-line order, so where two overlap the later one's bytes
        // stay.
        for (const Patch& p : patches)
            std::copy(p.bytes.begin(), p.bytes.end(), memory.begin() + p.address);
        // The bytes exactly as asked: no name padding over them.
        saveConfiguration(image, o.output, code, NamePadding::Keep);
        return code;
    }
    // Without --at the dump starts at 0, and without --length it covers the whole memory.
    const auto at = o.at.empty() ? std::optional<long>(0) : parseNumber(o.at);
    const auto length =
        o.length.empty() ? std::optional<long>(long(memory.size())) : parseNumber(o.length);
    if (!length) {
        error("--length must be a number of bytes (0x for hexadecimal)");
        return kExitUsage;
    }
    if (!at || *at < 0 || static_cast<std::size_t>(*at) >= memory.size()) {
        error("--at must be an address inside the memory (0 to " +
              std::to_string(memory.size() - 1) + ", 0x for hexadecimal)");
        return kExitUsage;
    }
    // The length is not checked against the memory; the end is clamped instead. For example, --at
    // 0x1FF0 --length 0x100 on 8192 bytes gives end = min(8192, 8176 + 256) = 8192, which is one
    // line. A length of 0 prints nothing.
    const std::size_t end = std::min(memory.size(), std::size_t(*at) + std::size_t(*length));
    // The last line can be shorter than 16 bytes, because it shows only the bytes that are left
    // before the end.
    for (std::size_t offset = std::size_t(*at); offset < end; offset += kMemoryBytesPerLine)
        std::cout << memoryDumpLine(memory, offset, std::min<std::size_t>(16, end - offset))
                  << '\n';
    return kExitOk;
}

}  // namespace

// The options live in a shared_ptr held by the callback, so they outlive this function. CLI11
// fills them while parsing, and the callback stores runMemory's result through the exitCode
// reference.
void addMemoryCommand(CLI::App& app, int& exitCode) {
    auto o = std::make_shared<MemoryOptions>();
    CLI::App* cmd =
        app.add_subcommand("memory", "Hex dump of a data file's memory, or patch its bytes");
    cmd->add_option("file", o->file, "Data file")->required();
    cmd->add_flag("--names", o->names, "The name memory (8192 bytes) instead of the main image");
    cmd->add_option("--at", o->at, "First address (0x for hexadecimal)");
    cmd->add_option("--length", o->length, "Number of bytes to show");
    cmd->add_option("--set", o->patches, "ADDR=HEXBYTES to patch (repeatable)");
    cmd->add_option("-o,--output", o->output, "Data file to write the patched configuration to");
    addCapacityOption(cmd, o->largeCapacity);
    cmd->callback([o, &exitCode] { exitCode = runMemory(*o); });
}

}  // namespace zid::cli
