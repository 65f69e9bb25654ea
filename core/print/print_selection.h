#pragma once
// What a print run covers: one bit per printable area, as the Print Out List sets them, and
// the range of groups whose channels are printed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/radio_image.h"

namespace zid::print {

namespace section {
inline constexpr unsigned kModel = 0x0001, kOptionalFeatures = 0x0002, kKeyAssignment = 0x0004,
                          kScanInformation = 0x0008, kTwoTone = 0x0010, kDtmf = 0x0020,
                          kZendral = 0x0040, kEmergency = 0x0080, kOst = 0x0100,
                          kFunctionPort = 0x0200, kRemoteList = 0x0400, kRepeaterList = 0x0800,
                          kTestFrequency = 0x1000, kEmbeddedMessage = 0x2000,
                          kChannelInformation = 0x4000;
inline constexpr unsigned kAll = 0x7FFF;
}  // namespace section

// Page kinds of the plan; Model and Embedded Message have none (they print in the header).
namespace kind {
inline constexpr int kNone = 0, kOptionalFeatures = 1, kKeyAssignment = 2, kTwoTone = 4, kDtmf = 5,
                     kRepeaterList = 11, kChannels = 14;
}

struct PrintArea {
    unsigned bit;
    int checkBoxId;    // control id of its box in the Print Out List
    int labelText;     // language text of the box and of the area's caption on paper
    int pageKind;      // kind::kNone for the header-only areas
    int command;       // menu command of the area's editor window
    const char* name;  // how the terminal names it
};

// Every area in the order its pages are printed, the header-only ones last: the model's and
// those of the editor list.
std::vector<PrintArea> printAreas();
std::optional<PrintArea> areaOfKind(int pageKind);
// The bits of every area there is.
unsigned allSections();

inline constexpr int kFirstChannel = 1, kLastChannel = 160;

struct PrintSelection {
    unsigned sections = section::kModel | section::kEmbeddedMessage;
    int first = kFirstChannel;
    int last = kLastChannel;
    bool has(unsigned bit) const { return (sections & bit) != 0; }
};

// Every area (Repeater Channel List only with a second band), channels 1 to 160.
PrintSelection everything(const RadioImage& image);
// Whether the Print Out List offers an area to tick: not a list the radio does not have
// (the Repeater Channel List without a second band, the Remote one without its option).
bool sectionOffered(const RadioImage& image, unsigned bit);

// A range edit's text as a number: decimal, limited to 1..160; anything else reads as 1.
int channelNumber(std::string_view text);
// Editing the first raises the last to it; editing the last lowers the first to it.
void setFirst(PrintSelection& selection, int first);
void setLast(PrintSelection& selection, int last);

// "model,keys,channels" or "all" as section bits; an unknown name is an error naming it.
std::optional<unsigned> parseAreaList(std::string_view list, std::string& error);
// The names parseAreaList takes, comma separated.
std::string areaNames();
// "FIRST-LAST" as a range, both within 1..160 and first not above last.
bool parseChannelRange(std::string_view text, PrintSelection& selection, std::string& error);

}  // namespace zid::print
