/*
 * Keeps the one list of editor entries as a mutable function-local static vector, hands it out
 * read-only through editorList and editorEntry, and lets ScopedEditorEntry append to and remove
 * from that same vector. Every reader walks the entries in the order they are written in
 * entries(), so moving an entry there moves it in each place that reads the list. Because
 * push_back and erase may reallocate or shift the vector, a pointer from editorEntry or a
 * reference into editorList can dangle once a scoped entry is made or destroyed.
 */
#include "core/features/editor_list.h"

#include <algorithm>

#include "core/features/channel_lists.h"
#include "core/features/dtmf.h"
#include "core/features/embedded_message.h"
#include "core/features/emergency.h"
#include "core/features/function_port.h"
#include "core/features/optional_features.h"
#include "core/features/ost.h"
#include "core/features/scan_information.h"
#include "core/features/test_frequency.h"
#include "core/features/two_tone.h"
#include "core/features/zendral.h"
#include "core/print/print_selection.h"

namespace zid {

namespace {

// Built on the first call only, and left non-const so the scoped entries can change it. The
// designated initializers must name EditorEntry's fields in their declared order (a C++20 rule),
// so each entry gives .print before .separatorBefore, .secondBandOnly and .table.
std::vector<EditorEntry>& entries() {
    using namespace command;
    namespace bit = print::section;
    namespace kind = print::kind;
    // Channel Edit and Group Edit set printsNone with no print area and inEditMenu false, so they
    // take no box in the Print Out List and no Edit menu entry. Embedded Message has a box but
    // kind::kNone, so it adds no pages of its own.
    static std::vector<EditorEntry> list{
        {.command = kChannelInformation,
         .menuText = 56,
         .captionText = 256,
         .help = 70,
         .print =
             EditorPrintArea{bit::kChannelInformation, 1103, 256, kind::kChannels, "channels"}},
        // Opened from the channel windows; what they hold prints as Channel Information.
        {.command = kChannelEdit,
         .menuText = 22,
         .captionText = 22,
         .help = 71,
         .printsNone = true,
         .inEditMenu = false},
        {.command = kGroupEdit,
         .menuText = 21,
         .captionText = 21,
         .help = 72,
         .printsNone = true,
         .inEditMenu = false},
        {.command = kOptionalFeatures,
         .menuText = 44,
         .captionText = 245,
         .help = 32,
         .print = EditorPrintArea{bit::kOptionalFeatures, 1095, 245, kind::kOptionalFeatures,
                                  "optional"},
         .separatorBefore = true,
         .table = optionalFeaturesTable},
        {.command = kKeyAssignment,
         .menuText = 43,
         .captionText = 244,
         .help = 33,
         .print = EditorPrintArea{bit::kKeyAssignment, 1096, 244, kind::kKeyAssignment, "keys"}},
        {.command = kScanInformation,
         .menuText = 45,
         .captionText = 246,
         .help = 34,
         .print = EditorPrintArea{bit::kScanInformation, 1097, 246, 3, "scan"},
         .table = scanInformationTable},
        {.command = kTwoTone,
         .menuText = 47,
         .captionText = 248,
         .help = 36,
         .print = EditorPrintArea{bit::kTwoTone, 1098, 248, kind::kTwoTone, "two-tone"},
         .separatorBefore = true,
         .table = twoToneTable},
        {.command = kDtmf,
         .menuText = 46,
         .captionText = 247,
         .help = 37,
         .print = EditorPrintArea{bit::kDtmf, 1099, 247, kind::kDtmf, "dtmf"},
         .table = dtmfTable},
        {.command = kZendral,
         .menuText = 48,
         .captionText = 249,
         .help = 38,
         .print = EditorPrintArea{bit::kZendral, 1101, 249, 6, "zendral"},
         .table = zendralTable},
        {.command = kEmergency,
         .menuText = 52,
         .captionText = 252,
         .help = 39,
         .print = EditorPrintArea{bit::kEmergency, 1100, 252, 7, "emergency"},
         .separatorBefore = true,
         .table = emergencyTable},
        {.command = kOst,
         .menuText = 51,
         .captionText = 251,
         .help = 40,
         .print = EditorPrintArea{bit::kOst, 1104, 251, 8, "ost"},
         .table = ostTable},
        {.command = kFunctionPort,
         .menuText = 53,
         .captionText = 253,
         .help = 41,
         .print = EditorPrintArea{bit::kFunctionPort, 1106, 253, 9, "function-port"},
         .separatorBefore = true,
         .table = functionPortTable},
        {.command = kRemoteList,
         .menuText = 54,
         .captionText = 254,
         .help = 42,
         .print = EditorPrintArea{bit::kRemoteList, 1107, 254, 10, "remote"},
         .table = remoteChannelListTable},
        {.command = kRepeaterList,
         .menuText = 55,
         .captionText = 255,
         .help = 43,
         .print = EditorPrintArea{bit::kRepeaterList, 1105, 255, kind::kRepeaterList, "repeater"},
         .secondBandOnly = true,
         .table = repeaterChannelListTable},
        {.command = kTestFrequency,
         .menuText = 49,
         .captionText = 250,
         .help = 44,
         .print = EditorPrintArea{bit::kTestFrequency, 1102, 250, 12, "test-frequency"},
         .separatorBefore = true,
         .table = testFrequencyTable},
        // Printed in the header of every page.
        {.command = kEmbeddedMessage,
         .menuText = 50,
         .captionText = 167,
         .help = 45,
         .print = EditorPrintArea{bit::kEmbeddedMessage, 1108, 167, kind::kNone, "message"},
         .table = embeddedMessageTable},
    };
    // The reference stays valid for the whole run, because the vector is static.
    return list;
}

}  // namespace

// Callers get read access only; the scoped entries are the one way to change the list.
const std::vector<EditorEntry>& editorList() {
    return entries();
}

// Searches in list order and returns the first match, so a scoped entry that repeats a command
// already listed is never found here. An unknown command gives nullptr.
const EditorEntry* editorEntry(int command) {
    for (const EditorEntry& entry : entries())
        if (entry.command == command) return &entry;
    return nullptr;
}

// Only the command is kept, because the destructor finds the entry again by that command.
ScopedEditorEntry::ScopedEditorEntry(EditorEntry entry) : command_(entry.command) {
    entries().push_back(std::move(entry));
}

// remove_if drops every entry with this command, so a scoped entry that repeats a built-in command
// removes the built-in entry too when it is destroyed.
ScopedEditorEntry::~ScopedEditorEntry() {
    auto& list = entries();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const EditorEntry& e) { return e.command == command_; }),
               list.end());
}

}  // namespace zid
