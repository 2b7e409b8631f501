/*
 * Owns one registry handle and passes on the status codes of the registry calls made with it. open
 * and create put a new handle into a local variable and give it to takeKey only on success, so a
 * failure leaves the old one in use; the destructor closes the last. Reads and writes need a
 * successful open or create before them.
 */
#include "base/CRegistryEdit.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

CRegistryEdit::~CRegistryEdit()
{
    close();
}

LONG CRegistryEdit::close()
{
    if (!m_key)
        return ERROR_SUCCESS;
    const LONG rc = RegCloseKey(m_key);
    // Makes a second close, such as the destructor's, do nothing.
    m_key = nullptr;
    return rc;
}

// The new handle is kept whatever the close of the old one answers.
LONG CRegistryEdit::takeKey(HKEY key)
{
    const LONG rc = close();
    m_key = key;
    return rc;
}

LONG CRegistryEdit::open(HKEY rootKey, const CString& subKey, REGSAM access)
{
    HKEY key = nullptr;
    const LONG rc = RegOpenKeyEx(rootKey, subKey, 0, access, &key);
    if (rc != ERROR_SUCCESS)
        return rc;
    m_path = subKey;
    return takeKey(key);
}

LONG CRegistryEdit::create(HKEY rootKey, const CString& subKey, LPSTR keyClass, DWORD options, REGSAM access,
                           const void* security, LPDWORD disposition)
{
    HKEY key = nullptr;
    const LONG rc = RegCreateKeyEx(rootKey, subKey, 0, keyClass, options, access, security, &key, disposition);
    if (rc != ERROR_SUCCESS)
        return rc;
    return takeKey(key);
}

LONG CRegistryEdit::writeDword(const CString& name, DWORD value)
{
    return RegSetValueEx(m_key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

LONG CRegistryEdit::writeString(const CString& name, const CString& text)
{
    return writeStrings({{name, text}});
}

LONG CRegistryEdit::writeStrings(const std::vector<std::pair<CString, CString>>& texts)
{
    std::vector<platform::RegistryValue> values;
    // The added 1 takes in the terminating zero: "COM1" is stored as 5 bytes.
    for (const auto& [name, text] : texts)
        values.push_back({name.str(), REG_SZ, std::string(text.GetString(), static_cast<std::size_t>(text.GetLength()) + 1)});
    return platform::setRegistryValues(m_key, values);
}

LONG CRegistryEdit::readDword(const CString& name, DWORD& value)
{
    // The zeros fill up a short value: on little-endian Windows the single byte 05 reads as 5. The
    // type is not checked.
    BYTE bytes[sizeof(DWORD)] = {};
    DWORD size = sizeof bytes;
    const LONG rc = RegQueryValueEx(m_key, name, nullptr, nullptr, bytes, &size);
    if (rc == ERROR_SUCCESS)
        std::memcpy(&value, bytes, sizeof value);
    return rc;
}

LONG CRegistryEdit::readString(const CString& name, LPBYTE buffer, LPDWORD size)
{
    return RegQueryValueEx(m_key, name, nullptr, nullptr, buffer, size);
}

LONG CRegistryEdit::readText(const CString& name, CString& text)
{
    // Each query reads the store anew: another process may lengthen the
    // value between the one that tells its size and the one that reads it.
    LONG rc = ERROR_MORE_DATA;
    // After 100 rounds of a growing value the caller gets ERROR_MORE_DATA and text is unchanged.
    for (int tries = 0; rc == ERROR_MORE_DATA && tries < 100; ++tries) {
        DWORD size = 0;
        rc = RegQueryValueEx(m_key, name, nullptr, nullptr, nullptr, &size);
        if (rc != ERROR_SUCCESS)
            return rc;
        std::string bytes(size, '\0');
        rc = RegQueryValueEx(m_key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(bytes.data()), &size);
        if (rc == ERROR_SUCCESS) {
            // Without a zero, find gives npos and min picks size; for "AB" with its zero, size is
            // 3 and the result 2.
            bytes.resize(std::min<std::size_t>(size, bytes.find('\0')));
            text = CString(std::move(bytes));
        }
    }
    return rc;
}
