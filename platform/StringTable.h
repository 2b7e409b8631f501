#pragma once
// String-table libraries: the program's texts looked up by number. A library
// is a data file, never code; loading one only parses text.
//
// File format (Windows-1252, LF or CR LF line ends), one entry a line:
//     <id> "<text>"          // optional comment
// The id is decimal, 1..65535, each id at most once; the text is not empty.
// Escapes in the text: \n \t \r \" \\. Blank lines and lines starting with
// "//" are ignored.
#include <cstddef>
#include <string_view>
#include <unordered_map>

#include "platform/CString.h"
#include "platform/Types.h"

class StringTable {
public:
    // Replaces the content with the parsed data. On malformed data the
    // table is left empty, the result is false and error (when given) reads
    // "line <n>: <what is wrong>".
    bool parse(std::string_view data, CString* error = nullptr);
    // Reads and parses a file (at most MAX_FILE_SIZE bytes).
    bool load(const char* path, CString* error = nullptr);

    // The text of an id, or nullptr when the table has none.
    const CString* find(UINT id) const;
    std::size_t size() const { return m_texts.size(); }

    static constexpr UINT MAX_ID = 0xFFFF;
    static constexpr std::size_t MAX_FILE_SIZE = 16u << 20;

private:
    std::unordered_map<UINT, CString> m_texts;
};

// A loaded string-table library; nullptr stands for "no module".
using HMODULE = StringTable*;

// File extension of an installed string-table library.
constexpr const char* STRING_LIBRARY_EXTENSION = ".str";

// Loads a library from the file at path: nullptr when the file is missing,
// unreadable or malformed (error says why, when given).
HMODULE LoadStringLibrary(const char* path, CString* error = nullptr);
void FreeStringLibrary(HMODULE module);

// Copies the text of id from the module into buffer (at most bufferMax - 1
// bytes and a terminating zero) and returns its length, 0 when the module
// or the id is missing. A text longer than the buffer is cut.
int LoadString(HMODULE module, UINT id, char* buffer, int bufferMax);

// A library named by a data file must be a bare name: not empty, no path
// separators ('/', '\\'), no drive colon, no "..", no control characters.
bool isBareLibraryName(std::string_view name);
// The path of the bare-named library inside folder (folder, '/', name and
// the library extension); empty when the name is not bare. Whether the file
// exists is not checked.
CString libraryPathInFolder(const CString& folder, const CString& bareName);

namespace platform {

// The program's own string table: the file "Quorla.str" in the folder of
// the running program, read on first use (nullptr when it is not there).
HMODULE programModule();
// Installs another table as the program's own (nullptr restores the file
// beside the program); the caller keeps ownership. Returns the previous one.
HMODULE setProgramModule(HMODULE module);

// The current resource module, which lookups try first: the one set (the
// language library, once start-up loaded it), else the program's own.
HMODULE resourceModule();
// Sets it (nullptr: back to the program's own); the caller keeps ownership.
// Returns the previous setting.
HMODULE setResourceModule(HMODULE module);

} // namespace platform
