#pragma once
// Language text numbers used by code in more than one place or whose meaning is not plain where
// they are used. Numbers that stand as data in a table (labels, list items) stay numbers.

namespace zid::txt {

inline constexpr int kErrorCaption = 204;     // caption of error (stop) message boxes
inline constexpr int kWarningCaption = 205;   // caption of warning questions and notices
inline constexpr int kNewCaption = 206;       // caption of the New confirmation
inline constexpr int kFileOpenError = 207;    // the data file cannot be opened
inline constexpr int kPortOpenError = 208;    // the COM port cannot be opened
inline constexpr int kRadioRetry = 209;       // communication with the radio failed: retry?
inline constexpr int kModelCheckRetry = 210;  // identification fails the model check: retry?
inline constexpr int kTestChannelsDiffer = 211;
inline constexpr int kWrongModel = 212;          // the radio is not of the configuration's model
inline constexpr int kModelMismatchWrite = 213;  // model record differs before a write: go on?
inline constexpr int kReinitialise = 219;        // all settings will be re-initialised
inline constexpr int kNoRoom = 229;              // no free channel record left
inline constexpr int kNoneText = 262;            // tone off, choice none
inline constexpr int kYesText = 277;             // reference names this channel, Group Add set
inline constexpr int kOffText = 278;             // general off text
inline constexpr int kCheckOnText = 279;         // a check box that is set
inline constexpr int kCheckOffText = 280;        // a check box that is clear

}  // namespace zid::txt
