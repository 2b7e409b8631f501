#pragma once
// The browser's column set-up: the caption of each column type and the
// user's column order and visibility ("ColumnOrder", "ColumnVisible" of
// section "ZuraViv", numbers joined by "|").
#include <vector>

#include "platform/CString.h"

class CDBBrowserTypes {
public:
    // -1 is the State column; types without a caption answer empty.
    static CString getColumnCaption(int columnType);
};

struct BrowserColumnSettings {
    static constexpr int kColumns = 15;
    static constexpr const char* kSection = "ZuraViv";

    std::vector<int> order;   // kColumns column types
    std::vector<bool> shown;  // kColumns flags

    static std::vector<int> defaultOrder();
    // Missing entries and entries that are no number count 0. With
    // useDefaults, a stored text of fewer than kColumns entries is replaced
    // by the default and the default written back.
    static BrowserColumnSettings read(bool useDefaults);
    // Joined without a trailing "|".
    bool write() const;
};
