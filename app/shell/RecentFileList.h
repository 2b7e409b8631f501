#pragma once
// The most recently used documents, newest first, kept in the user's key
// ("Recent File List", "File1" …) and shown in the File menu.
#include <string>
#include <vector>

#include "platform/CString.h"

class RecentFileList {
public:
    static constexpr const char* kSection = "Recent File List";

    explicit RecentFileList(size_t size = 6, size_t displayLength = 60);

    size_t capacity() const { return m_capacity; }
    size_t count() const { return m_paths.size(); }
    // Empty past the last entry.
    CString operator[](size_t index) const;

    // Puts the path first (an entry of the same path moves up).
    void add(const CString& path);
    void remove(size_t index);

    // The entry shortened for a menu: only the name when it lies in the
    // current folder, else root, "..." and as many trailing folders as fit
    // in maxLength; never shorter than the file name when atLeastName.
    // Empty when the entry is not in use.
    CString getDisplayName(size_t index, const CString& currentFolder, size_t maxLength, bool atLeastName = true) const;
    // The menu texts "&1 name" … at the list's display length.
    std::vector<std::string> menuTexts() const;

    void readList();
    void writeList() const;

    // The path shortened to maxLength as above.
    static std::string abbreviatePath(const std::string& path, size_t maxLength, bool atLeastName);

private:
    size_t m_capacity;
    size_t m_displayLength;
    std::vector<CString> m_paths;
};
