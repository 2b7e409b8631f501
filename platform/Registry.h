#pragma once
// The settings store: a per-user and a machine-wide tree of keys with named
// values, reached through the registry calls the program was written
// against. Key and value names compare without regard to case (Windows-1252
// folding) and keep the case they were created with.
//
// Each tree lives in one text file, re-read for every call so that changes
// of other processes are seen at once. Every change is a locked
// read-modify-write that replaces the file atomically, so two processes
// never lose each other's keys and a crash never leaves a torn store. The
// machine-wide tree is installed with the program and only read: calls that
// would change it fail with ERROR_ACCESS_DENIED.
//
// HKEY_CLASSES_ROOT is the per-user "Software\Classes" key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

// Access rights.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_DELETE_RIGHT = 0x00010000; // DELETE
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_EXECUTE = KEY_READ;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// RegCreateKeyEx options and dispositions.
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_OPTION_VOLATILE = 1;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Sub-key texts are split at backslashes; empty levels (a leading, trailing
// or doubled backslash) are skipped. A key name has at most 255 characters,
// a value name at most 16383, a value at most 1 MiB, and keys nest at most
// 512 levels; longer ones give ERROR_INVALID_PARAMETER.

// Opens an existing key. ERROR_FILE_NOT_FOUND when it does not exist,
// ERROR_ACCESS_DENIED when write rights are asked of the machine tree,
// ERROR_KEY_DELETED when hKey itself was deleted meanwhile. An empty sub-key
// gives a new handle to hKey's key.
LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);

// Creates the key and every missing level above it, or opens it when it
// exists; *lpdwDisposition tells which. Creating needs KEY_CREATE_SUB_KEY
// on hKey. The class is ignored; security attributes must be null.
LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                    REGSAM samDesired, const void* lpSecurityAttributes, PHKEY phkResult,
                    LPDWORD lpdwDisposition);

// Reads a value (a null or empty name is the key's default value). With a
// null lpData only the type and size are returned. When *lpcbData is too
// small: ERROR_MORE_DATA, *lpcbData set to the size needed, lpData untouched.
// A missing value: ERROR_FILE_NOT_FOUND.
LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                     LPDWORD lpcbData);

// Writes a value of cbData bytes as given (a REG_SZ text includes its zero).
LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                   DWORD cbData);

LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName);

// Deletes a sub-key that has no sub-keys of its own (else
// ERROR_ACCESS_DENIED); its values go with it.
LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey);

// Deletes a sub-key with all its sub-keys and values; with a null or empty
// sub-key, deletes everything below hKey but keeps hKey's key itself.
LONG RegDeleteTree(HKEY hKey, LPCSTR lpSubKey);

// The sub-key at dwIndex, in name order; ERROR_NO_MORE_ITEMS past the end.
// *lpcchName is the buffer size in characters including the zero; on
// success it becomes the name's length without the zero; when the buffer is
// too small: ERROR_MORE_DATA and *lpcchName set to the size needed with the
// zero. A non-null lpClass receives an empty text; the time is not kept.
LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                  LPSTR lpClass, LPDWORD lpcchClass, void* lpftLastWriteTime);

// The value at dwIndex, in the order values were first written; name and
// data sizes as for RegEnumKeyEx and RegQueryValueEx.
LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                  LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);

// Closing a predefined root key does nothing and succeeds.
LONG RegCloseKey(HKEY hKey);

namespace platform {

// The most bytes one value holds (a text's terminating zero included).
constexpr std::size_t kMaxRegistryValueSize = std::size_t{1} << 20;

// The files behind the two trees (below userConfigFolder() and
// machineConfigFolder()); empty when the folder is not available.
std::string userRegistryFile();
std::string machineRegistryFile();

// Tells whether the store may have changed: it changes with every change
// this process makes and whenever either file is replaced, moved or written
// by another process. It costs a few file status calls, far less than a
// read, so a caller that reads the same settings for each item of a long
// run may keep them while the stamp stays the same.
std::string registryStamp();

// A value of setRegistryValues: its name, type and bytes as RegSetValueEx
// takes them.
struct RegistryValue {
    std::string name;
    DWORD type = REG_SZ;
    std::string data;
};

// Sets several values of one key in one change of the store, as a
// transaction would: all of them or, when it fails, none.
LONG setRegistryValues(HKEY hKey, const std::vector<RegistryValue>& values);

// Lets tests write the machine tree (the folder is then made on demand).
void setMachineRegistryWritableForTesting(bool writable);

// The last damaged store file met: a damaged file counts as an empty tree;
// before the first change overwrites it, it is kept beside as
// "<file>.damaged-<seconds>". Empty when none was met.
std::string lastRegistryDamage();

// Parses store text as the store does; on success gives the text as the
// store would write it back. For the fuzz target and tests.
bool normaliseRegistryStoreText(std::string_view text, std::string* normalised, std::string* error);

} // namespace platform
