#pragma once
// Numbers of the language texts in which the core words its messages and the print-out's
// captions (the English is in vrt58m.lng). Values are filled in with formatText.

namespace zid::msg {

// The print-out.
inline constexpr int kPageTitle = 1700;     // program, title
inline constexpr int kPageStamp = 1701;     // date and time, page number
inline constexpr int kPageCaption = 1702;   // a window's title and one of its pages
inline constexpr int kGroupNumber = 1703;   // group
inline constexpr int kGroupChannel = 1704;  // group, channel
inline constexpr int kItemPoint = 1705;     // a test mode item and one of its points
inline constexpr int kPaperA4 = 1706;
inline constexpr int kPaperLetter = 1707;

// Before and after a write.
inline constexpr int kFindingItem = 1720;      // a setting the radio would refuse
inline constexpr int kFindingInWindow = 1721;  // such a setting and the window it is in
inline constexpr int kOutOfBandIntro = 1722;
inline constexpr int kOutOfBandTransmit = 1723;  // group, channel, frequency
inline constexpr int kOutOfBandReceive = 1724;
inline constexpr int kOutOfBandQuestion = 1725;
inline constexpr int kVerifyNotRead = 1726;
inline constexpr int kVerifyDiffers = 1727;
inline constexpr int kUnitByte = 1728;   // unit, memory, offset
inline constexpr int kUnitRange = 1729;  // unit, memory, first and last offset
inline constexpr int kMoreLines = 1730;  // count of lines not shown
inline constexpr int kDeckUnit = 1731;
inline constexpr int kHeadUnit = 1732;
inline constexpr int kMainImage = 1733;
inline constexpr int kRecordMemory = 1734;
inline constexpr int kNameMemory = 1735;

// Files: data files, backups, channel lists.
inline constexpr int kCannotOpen = 1740;          // file, the system's reason
inline constexpr int kCannotRead = 1741;          // file, the system's reason
inline constexpr int kCannotWriteBecause = 1742;  // file, the system's reason
inline constexpr int kCannotMake = 1743;          // folder, the system's reason
inline constexpr int kCannotWrite = 1744;         // file
inline constexpr int kNoBackup = 1745;            // why
inline constexpr int kBackupRemoved = 1746;       // file name, the folder's limit
inline constexpr int kNoBackupFolder = 1747;
inline constexpr int kNegativeLimit = 1748;
inline constexpr int kNotDataFile = 1749;     // file
inline constexpr int kCutShort = 1750;        // file, its length, a data file's length
inline constexpr int kCutShortLoaded = 1751;  // file, its length, a data file's length

// Channel lists (CSV): refused cells and rows, the file, the import's report.
inline constexpr int kCellRefused = 1760;  // cell, what the column takes
inline constexpr int kListNext = 1761;     // "A, B"
inline constexpr int kListLast = 1762;     // "A or B"
inline constexpr int kReceiveInBand = 1763;
inline constexpr int kTransmitInBand = 1764;
inline constexpr int kCellOutsideBand = 1765;  // cell, what the column takes
inline constexpr int kToneCell = 1766;         // the off text
inline constexpr int kNameCell = 1767;         // characters, length
inline constexpr int kBlankCharacter = 1768;
inline constexpr int kCharacterRefused = 1769;  // cell, character, what the column takes
inline constexpr int kCellTooLong = 1770;       // cell, what the column takes
inline constexpr int kNoWidthSetting = 1771;    // cell
inline constexpr int kScramblerCell = 1772;     // the off text
inline constexpr int kReferenceUnused = 1773;   // cell
inline constexpr int kQuoteNotClosed = 1775;    // line
inline constexpr int kTooManyRows = 1776;       // rows, channel positions
inline constexpr int kSemicolons = 1777;        // the header
inline constexpr int kNoHeader = 1778;          // the header
inline constexpr int kColumnTwice = 1779;       // column
inline constexpr int kUnknownColumn = 1780;     // column, the header
inline constexpr int kColumnMissing = 1781;     // column, the three required ones
inline constexpr int kCellCount = 1782;         // cells, the header's cells
inline constexpr int kNumberRefused = 1783;     // column, cell, highest
inline constexpr int kNoReceive = 1784;         // column
inline constexpr int kNamedProblem = 1785;      // what, its problem
inline constexpr int kNulBytes = 1786;
inline constexpr int kFileEmpty = 1787;
inline constexpr int kReadFailed = 1788;      // file
inline constexpr int kFileTooLarge = 1789;    // file
inline constexpr int kNamedFileEmpty = 1790;  // file
inline constexpr int kFolderNotCsv = 1791;    // folder
inline constexpr int kCannotOpenFile = 1792;  // file
inline constexpr int kRowCount = 1793;        // 1 row
inline constexpr int kRowsCount = 1794;       // n rows
inline constexpr int kNewChannelCount = 1795;
inline constexpr int kNewChannelsCount = 1796;
inline constexpr int kImportSummary = 1797;    // rows, new channels, changed, unchanged, refused
inline constexpr int kDryRunSummary = 1798;    // as kImportSummary
inline constexpr int kMoreErrors = 1799;       // count
inline constexpr int kFileLineProblem = 1800;  // file, line, problem

// Compare With: what differs between two configurations.
inline constexpr int kNoValue = 1810;         // a value on one side only
inline constexpr int kQuotedValue = 1811;     // value
inline constexpr int kSettingDiffers = 1812;  // address, before, after
inline constexpr int kChannelDiffers = 1813;  // group, channel, field, before, after
inline constexpr int kByteDiffers = 1814;     // memory, offset, before, after
inline constexpr int kBytesDiffer = 1815;     // memory, first and last offset, before, after

// Fleet Write: what became of each radio, and a run that cannot start.
inline constexpr int kNoRowLeft = 1820;
inline constexpr int kOtherModel = 1821;  // the radio's model
inline constexpr int kReading = 1822;
inline constexpr int kWriting = 1823;
inline constexpr int kVerifying = 1824;
inline constexpr int kStoppedWhile = 1825;  // reading, writing or verifying
inline constexpr int kFailed = 1826;
inline constexpr int kVerified = 1827;
inline constexpr int kPortNotOpened = 1828;
inline constexpr int kPortNotOpenedBecause = 1829;  // the system's reason
inline constexpr int kNotConfirmed = 1830;          // the question
inline constexpr int kNoPorts = 1831;
inline constexpr int kPortTwice = 1832;        // port
inline constexpr int kNoSettingToKeep = 1833;  // address
inline constexpr int kKeptAndColumn = 1834;    // address
inline constexpr int kBackupMade = 1835;       // the backup's file

// The serial port: why it does not open, and what the machine's ports are.
inline constexpr int kPortMissing = 1840;          // device
inline constexpr int kPortInUse = 1841;            // device
inline constexpr int kNotSerialDevice = 1842;      // device
inline constexpr int kPortFailed = 1843;           // device, the system's reason
inline constexpr int kPortNoAccess = 1844;         // device
inline constexpr int kPortJoinGroup = 1845;        // device, group, group
inline constexpr int kPortHeld = 1846;             // device, holder
inline constexpr int kPortHeldTwice = 1847;        // device, holders but the last, the last
inline constexpr int kPortHeldModem = 1848;        // as kPortHeld, ModemManager among them
inline constexpr int kPortHeldTwiceModem = 1849;   // as kPortHeldTwice, ModemManager among them
inline constexpr int kPortNotOnComputer = 1850;    // port
inline constexpr int kNotSerialPort = 1851;        // port
inline constexpr int kLineSettingsRefused = 1852;  // line settings, device
inline constexpr int kNoSimulatedRadio = 1853;
inline constexpr int kSimulatorFailed = 1854;          // why
inline constexpr int kUsbAdapter = 1860;               // name, vendor, product
inline constexpr int kUsbAdapterSerial = 1861;         // name, vendor, product, serial number
inline constexpr int kUsbAdapterUnnamed = 1862;        // vendor, product
inline constexpr int kUsbAdapterUnnamedSerial = 1863;  // vendor, product, serial number
inline constexpr int kBuiltInPort = 1864;
inline constexpr int kSerialPort = 1865;
inline constexpr int kSerialPortOf = 1866;  // driver or device
inline constexpr int kCommunicationsPort = 1867;
inline constexpr int kSystemPortName = 1868;  // the name the system gives the port

// Channel lists (CSV): what a line and a cell may hold, and a value stored as another.
inline constexpr int kLineTooLong = 1960;        // line, bytes
inline constexpr int kCellTooLarge = 1961;       // line, the cell's start, bytes
inline constexpr int kTooManyCells = 1962;       // line, cells
inline constexpr int kTooManyCellsInAll = 1963;  // cells
inline constexpr int kRoundedTo = 1964;          // column, cell, the value stored
// Transfers: the Read dialog's second look, and what a write that did not finish left.
inline constexpr int kVerifyReadBox = 1870;
inline constexpr int kWriteIncomplete = 1871;      // stopped after its first block
inline constexpr int kWriteEndUnconfirmed = 1872;  // every block sent, End not acknowledged
// The larger channel capacity: what the standard one would take, and who may take it.
inline constexpr int kMadeWithLargerCapacity = 1940;   // subject, channels, groups, settings
inline constexpr int kGiveLargerCapacity = 1941;       // option
inline constexpr int kReadNeedsLargerCapacity = 1942;  // option, backup, output file
inline constexpr int kTakeWithStandardCapacity = 1943;
inline constexpr int kTheRadiosConfiguration = 1944;
// Saves and the files they read: what the system has no words for.
inline constexpr int kLinkToNothing = 1900;  // where the link points
inline constexpr int kNotSafeInPlace = 1901;
inline constexpr int kNotRegularFile = 1902;  // file
inline constexpr int kBeingChanged = 1903;    // file

}  // namespace zid::msg
