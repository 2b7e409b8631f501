#pragma once
// The owner of one open registry key: opening or creating it, and reading
// and writing its numbers and texts. Every operation answers the registry's
// status code (ERROR_SUCCESS = 0) and leaves the reporting to its caller.
#include <utility>
#include <vector>

#include "platform/CString.h"
#include "platform/Registry.h"
#include "platform/Types.h"

class CRegistryEdit {
public:
    CRegistryEdit() = default;
    virtual ~CRegistryEdit();
    CRegistryEdit(const CRegistryEdit&) = delete;
    CRegistryEdit& operator=(const CRegistryEdit&) = delete;

    // On failure the key held so far stays open and current. On success it
    // is closed first; the result is that of the close.
    LONG open(HKEY rootKey, const CString& subKey, REGSAM access);
    // Creates the sub-key (every missing level) or opens it when it exists.
    // The remembered path is left as it was.
    LONG create(HKEY rootKey, const CString& subKey, LPSTR keyClass, DWORD options, REGSAM access,
                const void* security, LPDWORD disposition);
    // Closes the held key, if any.
    LONG close();

    HKEY getKey() const { return m_key; }
    const CString& getPath() const { return m_path; }

    LONG writeDword(const CString& name, DWORD value);
    // REG_SZ with its terminating zero, so an empty text stores one byte.
    LONG writeString(const CString& name, const CString& text);
    // Several texts (name, text) in one change of the store: all or none.
    LONG writeStrings(const std::vector<std::pair<CString, CString>>& texts);
    // Takes any stored value of at most 4 bytes (shorter ones zero-extended);
    // value is set only on success.
    LONG readDword(const CString& name, DWORD& value);
    // The value's bytes, whatever its type; size is the buffer's size in and
    // the value's size out (ERROR_MORE_DATA when the buffer is too small).
    LONG readString(const CString& name, LPBYTE buffer, LPDWORD size);
    // The whole value, whatever its length, up to its first zero.
    LONG readText(const CString& name, CString& text);

private:
    LONG takeKey(HKEY key);

    HKEY m_key = nullptr;
    CString m_path;
};
