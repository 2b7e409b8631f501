#include "app/shell/RecentFileList.h"

#include <algorithm>

#include "base/CAppRegistry.h"

namespace {

bool samePath(const CString& a, const CString& b)
{
    // The documents' names are compared as the file dialogs show them.
    return std::string(a) == std::string(b);
}

std::string entryName(size_t index)
{
    return "File" + std::to_string(index + 1);
}

size_t nameStart(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

} // namespace

RecentFileList::RecentFileList(size_t size, size_t displayLength) : m_capacity(size), m_displayLength(displayLength) {}

CString RecentFileList::operator[](size_t index) const
{
    return index < m_paths.size() ? m_paths[index] : CString();
}

void RecentFileList::add(const CString& path)
{
    if (path.IsEmpty() || m_capacity == 0)
        return;
    m_paths.erase(std::remove_if(m_paths.begin(), m_paths.end(), [&](const CString& p) { return samePath(p, path); }),
                  m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > m_capacity)
        m_paths.resize(m_capacity);
}

void RecentFileList::remove(size_t index)
{
    if (index < m_paths.size())
        m_paths.erase(m_paths.begin() + static_cast<std::ptrdiff_t>(index));
}

std::string RecentFileList::abbreviatePath(const std::string& path, size_t maxLength, bool atLeastName)
{
    if (path.size() <= maxLength)
        return path;
    const size_t start = nameStart(path);
    const std::string name = path.substr(start);
    if (name.size() + 4 > maxLength || start == 0) {
        return atLeastName ? name : name.substr(0, maxLength);
    }
    // Root: up to and including the first separator after a leading one.
    size_t rootEnd = path.find_first_of("/\\", path.find_first_not_of("/\\"));
    rootEnd = rootEnd == std::string::npos || rootEnd >= start ? 0 : rootEnd + 1;
    const std::string root = path.substr(0, rootEnd);
    const char sep = path[start - 1];
    // Trailing folders are added while root + "..." + tail still fits.
    std::string tail = std::string(1, sep) + name;
    size_t at = start - 1;
    while (at > rootEnd) {
        const size_t prev = path.find_last_of("/\\", at - 1);
        if (prev == std::string::npos || prev < rootEnd)
            break;
        const std::string longer = path.substr(prev, start - prev) + name;
        if (root.size() + 3 + longer.size() > maxLength)
            break;
        tail = longer;
        at = prev;
    }
    std::string shortened = root + "..." + tail;
    if (shortened.size() > maxLength)
        shortened = "..." + tail;
    if (shortened.size() > maxLength)
        return name;
    return shortened;
}

CString RecentFileList::getDisplayName(size_t index, const CString& currentFolder, size_t maxLength,
                                       bool atLeastName) const
{
    if (index >= m_paths.size())
        return CString();
    std::string path(m_paths[index]);
    const std::string folder(currentFolder);
    const size_t start = nameStart(path);
    if (!folder.empty() && start > 0) {
        std::string own = path.substr(0, start - 1);
        if (own == folder || own + "/" == folder)
            path = path.substr(start);
    }
    return CString(abbreviatePath(path, maxLength, atLeastName).c_str());
}

std::vector<std::string> RecentFileList::menuTexts() const
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < m_paths.size(); ++i) {
        std::string name(getDisplayName(i, CString(), m_displayLength));
        // A "&" of the name is no mnemonic.
        std::string escaped;
        for (char c : name) {
            if (c == '&')
                escaped += '&';
            escaped += c;
        }
        texts.push_back("&" + std::to_string(i + 1) + " " + escaped);
    }
    return texts;
}

void RecentFileList::readList()
{
    m_paths.clear();
    CAppRegistry reg;
    for (size_t i = 0; i < m_capacity; ++i) {
        const CString path = reg.readString(kSection, entryName(i).c_str(), "");
        if (!path.IsEmpty() && std::none_of(m_paths.begin(), m_paths.end(), [&](const CString& p) { return samePath(p, path); }))
            m_paths.push_back(path);
    }
}

void RecentFileList::writeList() const
{
    CAppRegistry reg;
    for (size_t i = 0; i < m_capacity; ++i) {
        if (i < m_paths.size())
            reg.writeString(kSection, entryName(i).c_str(), m_paths[i]);
        else
            reg.deleteValue(kSection, entryName(i).c_str());
    }
}
