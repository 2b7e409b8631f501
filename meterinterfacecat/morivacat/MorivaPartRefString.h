#pragma once
// A list of 16-bit numbers given as a comma-separated text ("3,7"): the
// attribute and part numbers of a part path, and the number lists of the
// logical model files.
#include "base/TByValueList.h"
#include "platform/CString.h"
#include "platform/Types.h"

class MorivaPartRefString {
public:
    // Empty fields are skipped; each field is taken as a 16-bit number.
    explicit MorivaPartRefString(const CString& text = CString());
    MorivaPartRefString(const MorivaPartRefString&) = delete;
    MorivaPartRefString& operator=(const MorivaPartRefString&) = delete;
    virtual ~MorivaPartRefString() = default;

    int getCount() const { return m_numbers.getCount(); }
    // 0 for an index outside the list.
    WORD getAt(int index) const;
    const TByValueList<unsigned short int>& getList() const { return m_numbers; }
    // Splits and appends as the constructor does.
    void addFromText(const CString& text);

private:
    TByValueList<unsigned short int> m_numbers;
};
