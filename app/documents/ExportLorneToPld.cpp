#include "app/documents/ExportLorneToPld.h"

#include <cstdint>
#include <memory>

#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/ExportMessages.h"
#include "base/SafeFileName.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "platform/FileMode.h"
#include "platform/TextFile.h"
#include "viewmodelcat/framework/LORNEMap.h"
#include "viewmodelcat/framework/LorneModel.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace {

// A name whose title is no safe file-name text is not proposed.
bool isUsableName(const CString& name)
{
    return !name.IsEmpty() && isSafeFileNameText(FileString(name).getFileTitle());
}

} // namespace

ExportLorneToPld::ExportLorneToPld(const CString& proposedName)
    : ErrorHandlerInterface(DeviceDocError::kCategory), m_targetFile(proposedName)
{
}

bool ExportLorneToPld::chooseTarget(DeviceDescription& description)
{
    // The description's name may come from a meter: it is a file name only
    // when it is safe as a whole; a proposed path needs a safe title.
    if (m_targetFile.IsEmpty() && isSafeFileNameText(description.getName()))
        m_targetFile = description.getName();
    if (!isUsableName(m_targetFile))
        m_targetFile.Empty();
    DD_Helper* helper = description.getHelper();
    if (m_targetFile.IsEmpty() || (helper != nullptr && helper->isFamilyPQR())) {
        const CString folder = exportFolderOrDocuments(m_targetFile.getDirectory());
        const CString name = m_targetFile.IsEmpty() ? CString() : m_targetFile.getFileTitle() + "." + kExtension;
        CString chosen;
        if (!askSaveFile(folder, name, DocumentSettings::text(kTextQorFilter), kExtension, chosen)) {
            m_cancelled = true;
            return false;
        }
        m_targetFile = chosen;
        return true;
    }
    // No dialog: the extension is replaced; a name without folder goes to
    // the user's documents folder (never the current one).
    const CString folder = exportFolderOrDocuments(m_targetFile.getDirectory());
    m_targetFile = joinExportPath(folder, m_targetFile.getFileTitle() + "." + kExtension);
    return true;
}

bool ExportLorneToPld::writeLines(RootViewModel& root)
{
    // The production line's values, passwords among them: owner-only, and
    // in place of the old file only when complete.
    platform::TextFileWriter file;
    if (!file.open(m_targetFile, platform::TextFileWriter::Mode::Replace, platform::kOwnerOnlyFileMode)) {
        setError(DeviceDocError::UnknownError, SEVERITY_ERROR, fileWriteFailureText(m_targetFile));
        return false;
    }
    std::unique_ptr<LORNEMap::Iterator> it(root.getLorneMap().createIterator());
    for (; it->hasMore(); it->next()) {
        const auto* model = dynamic_cast<const LorneModel*>(it->current());
        if (model == nullptr)
            continue;
        const auto number = static_cast<std::int32_t>(it->currentKey().getValue());
        CString line;
        textFormat::format(line, "%i=%s\n", {number, model->getExportText()});
        file.write(line.str());
    }
    if (!file.close()) {
        setError(DeviceDocError::UnknownError, SEVERITY_ERROR, fileWriteFailureText(m_targetFile));
        return false;
    }
    return true;
}

int ExportLorneToPld::visit(ApplicationObject*, ApplicationInfo* info)
{
    m_cancelled = false;
    m_written = false;
    DeviceDescription* description = info != nullptr ? info->getDeviceDescription() : nullptr;
    RootViewModel* root = info != nullptr ? info->getRootViewModel() : nullptr;
    if (description == nullptr || root == nullptr)
        return 0;
    if (!chooseTarget(*description))
        return 0;
    m_written = writeLines(*root);
    return m_written ? 0 : 1;
}

void ExportLorneToPld::showResult() const
{
    if (m_written)
        showFileExported(m_targetFile);
    else if (hasError())
        showExportFailed(m_targetFile, getLastDetailText());
}
