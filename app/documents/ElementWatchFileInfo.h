#pragma once
// The watch-list file of the watch window (default "ElementWatch.NME"): the
// typed data file "ElementWatch_V_1_0" whose body is one line per watched
// element, its reference text ("TOU01.Calendar_name_passive.0").
#include <vector>

#include "base/GeneralFileInfo.h"

class ElementWatchFileInfo : public GeneralFileInfo {
public:
    static constexpr const char* kFormatName = "ElementWatch_V_1_0";
    static constexpr const char* kHeaderText = "ElementWatch";
    static constexpr const char* kDefaultFile = "ElementWatch.NME";
    // The reference texts a list may hold.
    static constexpr std::size_t kMaxEntries = 10000;

    // A path without folder goes to the data folder, a name without
    // extension gets ".def".
    explicit ElementWatchFileInfo(const CString& path);

    // Writes the list; false (the error state tells why) when the file
    // could not be written whole.
    bool saveList(const std::vector<CString>& references);
    // Reads a list. The result replaces references only when the file read
    // well: header, body up to the end marker and check value; otherwise
    // false, references stay as they were and getFailureText says why.
    bool loadList(std::vector<CString>& references);
    // Why the last loadList failed, beginning with the file's name.
    const CString& getFailureText() const { return m_failure; }

private:
    CString m_failure;
};
