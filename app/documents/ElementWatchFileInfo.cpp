#include "app/documents/ElementWatchFileInfo.h"

#include <istream>

#include "base/FileString.h"

ElementWatchFileInfo::ElementWatchFileInfo(const CString& path)
{
    setFormatName(kFormatName);
    setSourceName("undefined");
    setFileName(FileString(path, CString(), CString(), CString(), "def", CString(), true,
                           DefaultFolderKind::ProgramFolder));
}

bool ElementWatchFileInfo::saveList(const std::vector<CString>& references)
{
    setHeaderText(kHeaderText);
    setSourceName(kHeaderText);
    if (!openForWritingChecked(false)) {
        close();
        return false;
    }
    for (const CString& reference : references) {
        writeToken(reference);
        writeToken("\n");
    }
    std::ostream* out = getOutputStream();
    const bool written = out != nullptr && out->good();
    close();
    return written && !hasError();
}

bool ElementWatchFileInfo::loadList(std::vector<CString>& references)
{
    m_failure.Empty();
    int cutLine = 0;
    if (const DataSetCheck check = checkDataSet(0, cutLine); check != DataSetCheck::Whole) {
        m_failure = checkFailureText(check, cutLine);
        close();
        return false;
    }
    std::vector<CString> read;
    bool endFound = false;
    while (!hasError()) {
        const CString token = readToken();
        if (token.Find(kFormatName) >= 0) {
            endFound = true;
            break;
        }
        if (token.IsEmpty()) {
            const std::istream* in = getInputStream();
            if (in == nullptr || !in->good())
                break;
            continue;
        }
        if (read.size() >= kMaxEntries)
            break;
        read.push_back(token);
    }
    const bool ok = endFound && !hasError();
    if (!ok)
        m_failure = getFileName() + (read.size() >= kMaxEntries ? ": it holds more elements than a list may"
                                                                 : ": it cannot be read whole");
    close();
    if (ok)
        references.swap(read);
    return ok;
}
