#include "app/documents/ExportDDXVisitor.h"

#include "app/documents/ApplicationObject.h"
#include "app/documents/DocumentMessages.h"
#include "app/documents/ExchangeFiles.h"
#include "app/documents/ImportDD_Visitor.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/ModelFileSupport.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaObjectInfo.h"
#include "platform/AtomicFile.h"
#include "platform/FileMode.h"
#include "platform/TextFile.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"

namespace {

constexpr UINT kNotAnOrderQuestion = 11069;
constexpr UINT kInconsistentQuestion = 11070;
constexpr UINT kNotLockedQuestion = 11071;
constexpr UINT kDescriptionNotReadText = 29967; // "The device description <%s> could not be read from the database."
constexpr UINT kMaskNotReadText = 29969;        // "The view mask <%s> could not be read from the database."

// The text, and below it the errors the holder keeps.
CString withErrors(CString text, const ErrorHandlerInterface& holder)
{
    if (holder.hasError())
        text += "\n" + holder.getAllErrorTexts();
    return text;
}

DeviceDescription* headerOf(ObjectInfo* source)
{
    auto* request = dynamic_cast<DDObjectInfo*>(source);
    return request != nullptr ? dynamic_cast<DeviceDescription*>(request->getObject()) : nullptr;
}

// The stored description in full into the application object; the
// source's header object stays the caller's. Empty, or why not.
CString loadStored(ApplicationObject& application, const DeviceDescription& header)
{
    auto* copy = new DeviceDescription;
    copy->setName(header.getName());
    copy->setPersistenceId(header.getPersistenceId());
    copy->setLogicalModelId(header.getLogicalModelId());
    DDObjectInfo request(header.isTemplate(), header.getName(), 0, true, false);
    request.setObject(copy);
    request.setState(ApplicationObject::kStorageView);
    request.setInitAfterLoad(false);
    const bool loaded = application.loadFromObjectInfo(&request);
    if (request.getObject() == copy)
        delete copy;
    if (loaded && application.getDeviceDescription() != nullptr)
        return CString();
    return withErrors(exchangeFiles::textWith(kDescriptionNotReadText, header.getName()), application);
}

CString writeDescription(ApplicationObject& application, const CString& path, const CString& shownPath)
{
    DeviceDescription& dd = *application.getDeviceDescription();
    DDObjectInfo request(dd.isTemplate(), path, 1, true, false);
    if (application.storeToObjectInfo(&request, false) == 0)
        return CString();
    return withErrors(exchangeFiles::fileNotWrittenText(shownPath), application);
}

// The masks the description's layers name, in layer order, from the
// database. Empty, or why not.
CString appendMasks(const DeviceDescription& dd, const CString& path, const CString& shownPath)
{
    for (int layer = 0; layer < ImportDD_Visitor::kLayerCount; ++layer) {
        const CString name = dd.getViewMaskNameAt(layer);
        if (name.IsEmpty() || name == ImportDD_Visitor::kNoMaskName)
            continue;
        ViewMask mask;
        mask.setName(name);
        if (!mask.load(false))
            return withErrors(exchangeFiles::textWith(kMaskNotReadText, name), mask);
        ViewMaskObjectInfo request(path, 1);
        request.setAppend(true);
        request.setOutsideMaskFolderAllowed(true);
        if (!mask.writeToFile(request))
            return withErrors(exchangeFiles::fileNotWrittenText(shownPath), mask);
    }
    return CString();
}

CString appendModels(const DeviceDescription& dd, const CString& path, const CString& shownPath)
{
    const CString typesPath = MorivaDescrManager::resolveFileName();
    MorivaDescrManager types(typesPath);
    if (!types.save(MorivaObjectInfo(path, 1), true))
        return exchangeFiles::fileNotReadText(typesPath);
    const CString id = dd.getLogicalModelId();
    const CString treePath = exchangeFiles::treeModelPath(id);
    if (treePath.IsEmpty())
        return exchangeFiles::fileNotReadText(id);
    ViewModelInfo tree;
    CString why;
    if (!exchangeFiles::copySection(tree, treePath, path, true, &why))
        return why;
    const CString modelPath = exchangeFiles::dataFilePath(id, modelFile::kLogicalKeyPrefix, LogicalModel::kExtension);
    LogicalModel model;
    if (modelPath.IsEmpty() || !model.load(LMObjectInfo(modelPath, 1, false)))
        return withErrors(exchangeFiles::fileNotReadText(modelPath.IsEmpty() ? id : modelPath), model);
    if (!model.store(LMObjectInfo(path, 1, false), true))
        return withErrors(exchangeFiles::fileNotWrittenText(shownPath), model);
    return CString();
}

bool confirmed(UINT questionId)
{
    return documentMessages::showById(questionId, ui::MB_YESNO | ui::MB_ICONINFORMATION) == ui::IDYES;
}

} // namespace

void ExportVisitor::begin()
{
    m_failure.Empty();
    platform::clearLastWriteFailure();
}

int ExportVisitor::fail(int result, const CString& why)
{
    const CString written = platform::lastWriteFailureText();
    m_failure = written.IsEmpty() ? why : written;
    return result;
}

int ExportDDXVisitor::visit()
{
    begin();
    DeviceDescription* header = headerOf(m_source);
    if (header == nullptr)
        return fail(-1, exchangeFiles::textWith(kDescriptionNotReadText, m_source != nullptr ? m_source->getName() : CString()));
    ApplicationObject application;
    if (const CString why = loadStored(application, *header); !why.IsEmpty())
        return fail(-1, why);
    // The sections go to a file beside the target, which takes its place
    // only when all are written: a failure keeps the old file. The
    // description's passwords travel in it.
    platform::AtomicFileWriter file;
    if (file.open(platform::toFileSystemPath(m_outputPath), platform::kOwnerOnlyFileMode) != 0)
        return fail(-1, exchangeFiles::fileNotWrittenText(m_outputPath));
    const CString partial = platform::fromFileSystemPath(file.tempPath());
    const DeviceDescription& dd = *application.getDeviceDescription();
    CString why = writeDescription(application, partial, m_outputPath);
    if (why.IsEmpty())
        why = appendMasks(dd, partial, m_outputPath);
    if (why.IsEmpty())
        why = appendModels(dd, partial, m_outputPath);
    if (!why.IsEmpty())
        return fail(-1, why);
    return file.commit() == 0 ? 0 : fail(-1, exchangeFiles::fileNotWrittenText(m_outputPath));
}

int ExportTTMVisitor::visit()
{
    begin();
    if (m_source == nullptr)
        return fail(1, exchangeFiles::textWith(kMaskNotReadText, CString()));
    ViewMask mask;
    mask.setName(m_source->getName());
    if (!mask.load(false))
        return fail(1, withErrors(exchangeFiles::textWith(kMaskNotReadText, m_source->getName()), mask));
    ViewMaskObjectInfo request(m_outputPath, 1);
    request.setOutsideMaskFolderAllowed(true);
    const bool written = mask.writeToFile(request);
    const CString why = written ? CString() : withErrors(exchangeFiles::fileNotWrittenText(m_outputPath), mask);
    mask.close();
    return written ? 0 : fail(1, why);
}

int ExportDDOVisitor::visit()
{
    begin();
    DeviceDescription* header = headerOf(m_source);
    if (header == nullptr)
        return fail(-1, exchangeFiles::textWith(kDescriptionNotReadText, m_source != nullptr ? m_source->getName() : CString()));
    const bool order = header->isTemplate() && !header->isArticle();
    if (!order && !confirmed(kNotAnOrderQuestion))
        return kNotAnOrderDeclined;
    if (!header->isConsistent() && !confirmed(kInconsistentQuestion))
        return kInconsistentDeclined;
    if (!header->isLocked() && !confirmed(kNotLockedQuestion))
        return kNotLockedDeclined;
    ApplicationObject application;
    if (const CString why = loadStored(application, *header); !why.IsEmpty())
        return fail(-1, why);
    DeviceDescription& dd = *application.getDeviceDescription();
    for (int layer : {1, 4, 0})
        if (layer < dd.getViewMaskCount())
            dd.setViewMaskName(CString(), layer);
    const CString why = writeDescription(application, m_outputPath, m_outputPath);
    return why.IsEmpty() ? 0 : fail(-1, why);
}
