#pragma once
// Turns (category, code, severity) into an identifier and a text of the
// program's string table. Each category owns an error, a warning and an
// information range of identifiers.
#include <optional>
#include <shared_mutex>
#include <vector>

#include "base/RealError.h"
#include "base/Singleton.h"
#include "platform/CString.h"
#include "platform/Types.h"

class CatRanges {
public:
    // An end of 0 makes the information range as long as the warning range.
    CatRanges(DWORD errorBase, DWORD warningBase, DWORD infoBase, DWORD end = 0);

    bool contains(DWORD id) const { return m_errorBase <= id && id < m_end; }
    // The identifier with its low byte replaced by the severity of its range
    // (0xFF outside all three).
    DWORD classify(DWORD id) const;
    // Base of the range a severity uses: information for 2 and 3.
    DWORD baseFor(BYTE severity) const;

    DWORD getErrorBase() const { return m_errorBase; }
    DWORD getWarningBase() const { return m_warningBase; }
    DWORD getInfoBase() const { return m_infoBase; }
    DWORD getEnd() const { return m_end; }

private:
    DWORD m_errorBase;
    DWORD m_warningBase;
    DWORD m_infoBase;
    DWORD m_end;
};

class ErrorTextManager : public SingletonBase {
public:
    // Created with the program's category table on first use.
    static ErrorTextManager* getInstance();
    void deleteInstance() override;

    void addCategory(const CString& name, DWORD errorBase, DWORD warningBase, DWORD infoBase);
    // Never fails: a missing category, an out-of-range code or an invalid
    // severity give a fixed "ErrorHandlerInterface: ..." text, a missing
    // string an empty one.
    CString getText(const CString& category, DWORD code, BYTE severity,
                    ErrorTextModule module = nullptr) const;
    // 0 when no identifier can be formed.
    DWORD getId(const CString& category, DWORD code, BYTE severity) const;
    // Reverse lookup; false for an identifier in no range and for a range
    // base (code 0).
    bool findById(DWORD id, DWORD& code, BYTE& severity, CString& category) const;

    // Categories in lookup order (the order in which findById meets them).
    std::vector<CString> getCategoryNames() const;
    std::optional<CatRanges> findCategory(const CString& name) const;

    static constexpr const char* kTextCodeOutOfRange =
        "ErrorHandlerInterface: ErrorNumber (Offset) out of range";
    static constexpr const char* kTextNoCategory =
        "ErrorHandlerInterface: category ressource file not found";
    static constexpr const char* kTextBadSeverity = "ErrorHandlerInterface: unknown error type";

private:
    friend class SingletonSlot<ErrorTextManager>;
    ErrorTextManager();
    ~ErrorTextManager() override;

    struct Entry {
        CString name;
        CatRanges ranges;
        unsigned bucket;
        unsigned sequence;
    };
    const Entry* find(const CString& name) const;
    // The code after the "ModemCat" offset.
    static DWORD adjustCode(const CString& category, DWORD code);

    mutable std::shared_mutex m_mutex;
    std::vector<Entry> m_entries; // kept in lookup order
    unsigned m_nextSequence = 0;

    static SingletonSlot<ErrorTextManager> s_slot;
};
