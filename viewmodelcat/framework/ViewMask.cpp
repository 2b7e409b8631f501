#include "viewmodelcat/framework/ViewMask.h"

#include <filesystem>
#include <system_error>

#include "base/Conversion.h"
#include "base/FileString.h"
#include "base/FileTokenReader.h"
#include "base/SaveStatusBar.h"
#include "dbinterfacecat/PersistenceInterface.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "meterinterfacecat/morivacat/ModelFileSupport.h"
#include "platform/TextFile.h"
#include "viewmodelcat/framework/ResourceText.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"

namespace {

namespace fs = std::filesystem;

// Texts of the mask kinds by their index in a tree's mask list: the user
// mask, the seven fixed masks and the two special ones.
constexpr UINT kMaskKindTexts[] = {14510, 14509, 14514, 14507, 14515, 14516, 14520, 14519, 14517, 14518};

// Shows the status-bar text while it lives.
class StatusText {
public:
    StatusText(UINT id, const CString& name) : m_scope(text(id, name)) {}

private:
    static CString text(UINT id, const CString& name)
    {
        CString shown;
        resourceText::format(shown, id, {name});
        return shown;
    }
    SaveStatusBar m_scope;
};

bool readToken(std::istream& in, CString& token)
{
    bool tooLong = false;
    token = readFileToken(in, &tooLong);
    return !tooLong && !token.IsEmpty();
}

bool readSigned(std::istream& in, std::int32_t& value)
{
    CString token;
    bool ok = false;
    value = readToken(in, token) ? convertToInt32(token, ok) : 0;
    return ok;
}

bool readUnsigned(std::istream& in, std::uint32_t& value)
{
    CString token;
    bool ok = false;
    value = readToken(in, token) ? convertToUInt32(token, ok) : 0;
    return ok;
}

// Node keys are written unsigned; older files may carry them signed.
bool readNodeKey(std::istream& in, std::uint32_t& key)
{
    CString token;
    if (!readToken(in, token))
        return false;
    bool ok = false;
    key = convertToUInt32(token, ok);
    if (!ok)
        key = static_cast<std::uint32_t>(convertToInt32(token, ok));
    return ok;
}

bool hasFolderPart(const CString& name)
{
    return name.FindOneOf("/\\") >= 0;
}

// The path without ".." and symbolic links, for comparing folders.
fs::path canonicalPath(const CString& path)
{
    std::error_code ec;
    CString trimmed = path;
    trimmed.TrimRight('/');
    const fs::path result = fs::weakly_canonical(platform::toFileSystemPath(trimmed), ec);
    return ec ? fs::path() : result;
}

bool isInsideFolder(const CString& path, const CString& folder)
{
    const fs::path file = canonicalPath(path);
    const fs::path base = canonicalPath(folder);
    if (file.empty() || base.empty())
        return false;
    auto f = file.begin();
    for (auto b = base.begin(); b != base.end(); ++b, ++f)
        if (f == file.end() || *f != *b)
            return false;
    return f != file.end();
}

CString completedPath(const CString& name)
{
    return FileString(name, ViewMask::kSettingsSection, ViewMask::kSettingsKey, ViewMask::maskFolder(),
                      ViewMask::kExtension, CString(), false, DefaultFolderKind::ProgramFolder);
}

} // namespace

CString ViewMask::maskFilePath(const CString& name)
{
    return completedPath(name);
}

ViewMask::ViewMask() : ErrorHandlerInterface(kCategory)
{
    if (PersistenceInterfaceFactory* factory = getPersistenceFactory()) {
        m_ownedInterface.reset(factory->createViewMaskDataInterface(this));
        setDataInterface(m_ownedInterface.get());
    }
}

ViewMask::~ViewMask()
{
    setDataInterface(nullptr);
}

CString ViewMask::maskKindText(int index)
{
    constexpr int count = static_cast<int>(sizeof kMaskKindTexts / sizeof kMaskKindTexts[0]);
    if (index < 0 || index >= count)
        return CString();
    return resourceText::load(kMaskKindTexts[index]);
}

CString ViewMask::maskFolder()
{
    // The "ViewModelMaskPath" setting, else the data folder.
    const FileString dataFile("x", CString(), CString(), CString(), kExtension, CString(), true,
                              DefaultFolderKind::ProgramFolder);
    const FileString maskFile("x", kSettingsSection, kSettingsKey, dataFile.getDirectory(), kExtension, CString(),
                              false, DefaultFolderKind::ProgramFolder);
    return maskFile.getDirectory();
}

// --- elements and fields

ViewMaskElement* ViewMask::findElement(std::uint32_t nodeKey) const
{
    ViewMaskElement* element = nullptr;
    return m_elements.lookup(KeyUINT32(nodeKey), element) ? element : nullptr;
}

ViewMaskElement* ViewMask::findOrCreateElement(std::uint32_t nodeKey)
{
    if (ViewMaskElement* element = findElement(nodeKey))
        return element;
    auto* element = new ViewMaskElement(nodeKey);
    element->setOwner(this);
    m_elements.setAt(KeyUINT32(nodeKey), element);
    return element;
}

void ViewMask::setName(const CString& name)
{
    m_name = name;
    m_header.setSourceName(name);
}

void ViewMask::setViewModelName(const CString& name)
{
    static const char* const kStandardNames[] = {"Param21_Ppara_OP", "Param21_Rpara_OP"};
    m_viewModelName = name;
    for (const char* standard : kStandardNames)
        if (name.CompareNoCase(standard) == 0)
            m_viewModelName = standard;
    m_header.setHeaderText(m_viewModelName);
}

void ViewMask::setFileVersionNr(std::uint16_t number)
{
    m_fileVersionNr = number;
    m_header.setFileVersionNr(number);
}

void ViewMask::markModified()
{
    if (m_modified)
        return;
    m_modified = true;
    notify();
}

void ViewMask::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    notify();
}

void ViewMask::markClean()
{
    if (m_modified)
        setModified(false);
}

// --- body

void ViewMask::writeBody(std::ostream& out) const
{
    out << "count " << m_elements.getCount() << " \n";
    std::unique_ptr<ElementIterator> it(m_elements.createIterator());
    for (; it->hasMore(); it->next())
        it->current()->writeLine(out);
}

bool ViewMask::readBody(std::istream& in)
{
    CString word;
    readToken(in, word); // "count"
    std::int32_t count = 0;
    bool complete = readSigned(in, count);
    for (std::int32_t i = 0; complete && i < count; ++i) {
        std::uint32_t key = 0;
        std::int32_t readWrite = 0;
        std::int32_t visible = 0;
        std::uint32_t access = 0;
        std::uint32_t hidden = 0;
        complete = readNodeKey(in, key);
        if (!complete)
            break;
        ViewMaskElement* element = findOrCreateElement(key);
        element->setOwner(this);
        complete = readSigned(in, readWrite);
        if (complete)
            element->setReadWrite(readWrite == 1, true);
        complete = complete && readSigned(in, visible);
        if (complete)
            element->setVisible(visible == 1, true);
        complete = complete && readUnsigned(in, access);
        if (complete)
            element->setAccessMask(access, 0, true);
        complete = complete && readUnsigned(in, hidden);
        if (complete)
            element->setHiddenMask(hidden, 0, true);
        if (complete) {
            bool tooLong = false;
            element->setText(readFileToken(in, &tooLong));
            complete = !tooLong && !in.bad();
        }
    }
    markClean();
    setViewModelName(m_header.getHeaderText());
    m_name = m_header.getSourceName();
    return complete;
}

// --- files

void ViewMask::startFile(const CString& path)
{
    m_header.resetError();
    m_header.close();
    m_header.setFileName(path);
}

bool ViewMask::failWithHeaderError()
{
    addError(ERR_LOWER_LAYER, SEVERITY_ERROR, m_header.getError());
    m_header.close();
    return false;
}

bool ViewMask::resolveReadPath(const ViewMaskObjectInfo& request, CString& path)
{
    const CString name = request.getName();
    path = completedPath(name);
    const bool bare = !hasFolderPart(name);
    if ((bare && !modelFile::isSafeModelName(name)) ||
        (!request.isOutsideMaskFolderAllowed() && !isInsideFolder(path, maskFolder()))) {
        setError(ERR_OUTSIDE_FOLDER, SEVERITY_ERROR, name);
        return false;
    }
    return true;
}

bool ViewMask::resolveWritePath(const ViewMaskObjectInfo& request, CString& path)
{
    const CString name = request.getName();
    if (!hasFolderPart(name)) {
        if (!modelFile::isSafeModelName(name)) {
            setError(ERR_OUTSIDE_FOLDER, SEVERITY_ERROR, name);
            return false;
        }
        path = completedPath(name);
        return true;
    }
    path = name;
    path.Replace('\\', '/');
    if (path.IsEmpty() || path[0] != '/') {
        setError(ERR_NOT_A_FULL_PATH, SEVERITY_ERROR, name);
        return false;
    }
    return true;
}

bool ViewMask::readFromFile(ObjectInfo& request)
{
    DBObjectMgmt::readFromFile(request);
    auto* maskRequest = dynamic_cast<ViewMaskObjectInfo*>(&request);
    if (!maskRequest)
        return false;
    StatusText status(kLoadingFileText, request.getName());
    CString path;
    if (!resolveReadPath(*maskRequest, path))
        return false;

    startFile(path);
    // A damaged or edited file is refused before it changes the mask; one
    // cut short is told where it ends.
    int cutAt = 0;
    const GeneralFileInfo::DataSetCheck check = m_header.checkDataSet(request.getSection(), cutAt);
    if (check == GeneralFileInfo::DataSetCheck::Missing)
        return failWithHeaderError();
    if (check != GeneralFileInfo::DataSetCheck::Whole) {
        setError(ERR_CHECK_VALUE, SEVERITY_ERROR,
                 cutAt > 0 ? path + ": the file ends early, at line " + int32ToString(cutAt) : path);
        m_header.close();
        return false;
    }
    const bool complete = readBody(*m_header.getInputStream());
    m_name = m_header.getSourceName();
    m_fileVersionNr = m_header.getFileVersionNr();
    std::uint8_t level = m_lockLevel;
    if (m_header.getLockLevel(level))
        m_lockLevel = level;
    m_header.close();
    setViewModelName(m_header.getHeaderText());
    if (!complete)
        setError(ERR_LOWER_LAYER, SEVERITY_ERROR, path);
    return complete;
}

bool ViewMask::writeToFile(ObjectInfo& request)
{
    DBObjectMgmt::writeToFile(request);
    auto* maskRequest = dynamic_cast<ViewMaskObjectInfo*>(&request);
    if (!maskRequest || request.getName().IsEmpty())
        return false;
    StatusText status(kSavingFileText, request.getName());
    CString path;
    if (!resolveWritePath(*maskRequest, path))
        return false;

    startFile(path);
    // A mask written outside the mask folder is an export, to be shared.
    m_header.setOwnerOnly(!maskRequest->isOutsideMaskFolderAllowed());
    m_header.setSourceName(m_name);
    m_header.setFileVersionNr(m_fileVersionNr);
    m_header.setLockLevel(m_lockLevel);
    if (!m_header.openForWritingChecked(request.isAppend()))
        return failWithHeaderError();
    std::ostream* out = m_header.getOutputStream();
    writeBody(*out);
    const bool written = out->good();
    m_header.close();
    if (!written || m_header.hasError())
        return failWithHeaderError();
    markClean();
    return true;
}

// --- database

CString ViewMask::getAllErrorTexts() const
{
    CString all;
    for (const RealError* e = getSpecificError(); e != nullptr; e = e->getInner()) {
        if (!all.IsEmpty())
            all += '\n';
        all += e->getText();
    }
    return all;
}

void ViewMask::reportDatabaseError()
{
    if (const RealError* error = takeDatabaseError()) {
        addError(ERR_LOWER_LAYER, SEVERITY_ERROR, error);
        clearDatabaseError();
    }
}

bool ViewMask::store(bool onlyHeader)
{
    DBObjectMgmt::store(onlyHeader);
    StatusText status(kSavingDbText, m_name);
    PersistentDataInterface* data = getDataInterface();
    if (!data || !data->storeDataSet(onlyHeader, true)) {
        reportDatabaseError();
        return false;
    }
    markClean();
    return true;
}

bool ViewMask::load(bool onlyHeader)
{
    DBObjectMgmt::load(onlyHeader);
    StatusText status(kLoadingDbText, m_name);
    if (m_name.IsEmpty())
        return false;
    PersistentDataInterface* data = getDataInterface();
    if (!data || !data->loadDataSet(onlyHeader, false)) {
        reportDatabaseError();
        return false;
    }
    m_header.setSourceName(m_name);
    m_header.setFileVersionNr(m_fileVersionNr);
    return true;
}

bool ViewMask::open(bool onlyHeader)
{
    DBObjectMgmt::open(onlyHeader);
    deleteElements();
    PersistentDataInterface* data = getDataInterface();
    if (!data || !data->loadDataSet(onlyHeader, true)) {
        reportDatabaseError();
        return false;
    }
    m_header.setHeaderText(m_viewModelName);
    m_header.setSourceName(m_name);
    m_header.setFileVersionNr(m_fileVersionNr);
    return true;
}
