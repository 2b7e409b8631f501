#pragma once
// The option tables, ranges and two-letter tables of the Tav configuration
// model. The view reads the registered tables and ranges by index, so their
// order belongs to the contract with it.
#include <cstdint>

#include "platform/CString.h"

namespace tavTables {

struct OptionTable {
    const char* values;
    const char* groups;
};

inline constexpr const char* kTable3Values = "1~0~2~3~4~5~6";
inline constexpr const char* kTable3GroupsLetterT = "0|1~0~1";
inline constexpr const char* kTable3GroupsOther = "0|1|5|6~0|5~1|6";

inline constexpr OptionTable kOptionTables[] = {
    {"C~A~C~A", "0|1~0~1~2|3~2~3"},
    {"M~F~YM~YF", "0|1~0~1~0|2|3~2|3"},
    {"3~4", "0|1~0~1"},
    {kTable3Values, kTable3GroupsLetterT},
    {"12~1~2~13~3~8~4~14~10~15", "4|2~4~2~5~2|8~2|8|4~5|6|7~1|2|3|4~0|1|2~3~0~9"},
    {"0~1~2~3~5~6~7~8", "0|1|2~2|4|5|6~3|2~2~1|2~0|3|2~0|7|2~2|5~0|2~2|4|5~0|3~0|3|1|2~4|5"},
    {"1~2~5~6~7~8~9~10~11~13~4~3~16", "1|2|3~4|5|6|7|8|9~2|3~2~4|5|6|7~1~3~0|1~9~0|1|2~8~1|2~11|10~7|8~12"},
    {"0~1~2~3~4~5", "0|1|2|3~1~2~3~0~0|1|3~0|2|3~0|1~0|1|3|4~4~0|2|3|4~0|1|3|4|5"},
    {"0~3~1~2", "0|2~0~2~3~0|1"},
    {"E~P", "0|1"},
    {"000~040~240~260~440~050~060~020~041~020~040~240~060",
     "0|3|4~3|4~1~5|6~0|7|3|4~0|7|8|3|4~9|8~0|7|3~9|1|8~9~8~0|8~0|9|10~9|8|12|11~10~8|12|11"},
    {"0~1", "0|1~0~1"},
    {"0~C~M~4~T~6", "0|3~0|1|2~0|1|2|4~0~3|5~0|1~1~5~3~"},
    {"P01~P02~P03~P04~P05~P06~P07~P08~P09~Q01~Q02~Q03~R01~R02~R03~R05~R06~R07~P50",
     "0|1|2|3|4|5|6|7|8|18~0|9|10~0~1~9|10~12|13|14|15|16|17~2~10~9|10|11~18"},
    {"I~D", "0|1~0~1"},
    {"0~I~T~X~Z", "1|2~4"},
    {"G~J", "0|1~0~1"},
    {"400~500~800~1000~2000~3200~5000~6400~8000~10000~12000~20000~40000~50000~100000~200000",
     "6|9|11~4|6|9|11~4|6~1|3~1~4|6|9~1|3|4~6|9~6|7|8|9|10|11~4|5|6|7|8|9|11~0|1|2~3|4|6~3|4|6|9~6|9|11|12|13~"
     "11|12|13~11|12|13|14|15~11|12|13|14~6|9|11|12~11|12~9|11|12|13~9|11~6~9|11|12~3|4~4|6|9|11|12|13~"
     "9|11|12|13|14~6|9|11|12|13|14~6|9|11|12|13|14|15~3|4|6|9|11|12|13~9|11|12|13|14|15~4|6|9|11|12"},
    {"1~0", "0|1~0~1"},
    {"S~E~M~T~N~K", "0|1|2|4|5~0|2|4~3~0~4"},
    {"100~90~80~70~60~50~40~30~20~10~0", "1|2|3|4|5|6|7|8|9~10~0"},
};
inline constexpr int kRegisteredTables = 21;

// Tables by their use.
enum : int {
    kMeasurementTable = 0, kNetworkTable = 1, kConnectionTable = 2, kNominalVoltageTable = 4, kRegistrationTable = 9,
    kExtensionBoardTable = 10, kExtInterfaceTable = 12, kProtocolsTable = 14, kControlTable = 15,
    kCalendarTable = 16, kHardwareVariantTable = 19,
};
// The extension-board codes of an interface digit "4" from version 6 on.
inline constexpr int kBoardGroupOfInterface4 = 13;

// 0 to 6 bound the start current text, 7 the nominal voltage.
inline constexpr const char* kRanges[] = {"INT=2;15", "INT=15;200",    "INT=2;20", "INT=4;15",
                                          "INT=1;20", "REAL=1.0;20.0", "INT=1;15", "INT=0;1000"};
inline constexpr int kNominalVoltageRange = 7;

// The two-letter tables: the lower-case letter for 0, the upper-case one
// for 1.
inline constexpr const char* kLettersS = "sS";
inline constexpr const char* kLettersM = "mM";
inline constexpr const char* kLettersT = "tT";
inline constexpr const char* kLettersV = "vV";
inline constexpr const char* kLettersO = "oO";
inline constexpr const char* kLettersF = "fF";
inline constexpr const char* kLettersL = "lL";
inline constexpr const char* kLettersB = "bB";
inline constexpr const char* kLettersR = "rR";
inline constexpr const char* kLettersH = "hH";
inline constexpr const char* kLettersC = "cC";
inline constexpr const char* kLettersA = "aA";
inline constexpr const char* kLettersID = "ID";

// The letter of 0 or 1; empty for any other value.
inline CString letterOf(const char* letters, std::int64_t value)
{
    return value == 0 || value == 1 ? CString(letters[value]) : CString();
}
inline CString letterOf(const char* letters, bool flag)
{
    return CString(letters[flag ? 1 : 0]);
}
// 0 or 1 for the letter; -1 for any other text.
inline int letterIndex(const char* letters, const CString& text)
{
    if (text.GetLength() != 1)
        return -1;
    return text[0] == letters[0] ? 0 : text[0] == letters[1] ? 1 : -1;
}

} // namespace tavTables
