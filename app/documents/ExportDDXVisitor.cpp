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

DeviceDescription* headerOf(ObjectInfo* source)
{
    auto* request = dynamic_cast<DDObjectInfo*>(source);
    return request != nullptr ? dynamic_cast<DeviceDescription*>(request->getObject()) : nullptr;
}

// The stored description in full into the application object; the
// source's header object stays the caller's.
bool loadStored(ApplicationObject& application, const DeviceDescription& header)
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
    return loaded && application.getDeviceDescription() != nullptr;
}

bool writeDescription(ApplicationObject& application, const CString& path)
{
    DeviceDescription& dd = *application.getDeviceDescription();
    DDObjectInfo request(dd.isTemplate(), path, 1, true, false);
    return application.storeToObjectInfo(&request, false) == 0;
}

// The masks the description's layers name, in layer order, from the
// database.
bool appendMasks(const DeviceDescription& dd, const CString& path)
{
    for (int layer = 0; layer < ImportDD_Visitor::kLayerCount; ++layer) {
        const CString name = dd.getViewMaskNameAt(layer);
        if (name.IsEmpty() || name == ImportDD_Visitor::kNoMaskName)
            continue;
        ViewMask mask;
        mask.setName(name);
        if (!mask.load(false))
            return false;
        ViewMaskObjectInfo request(path, 1);
        request.setAppend(true);
        request.setOutsideMaskFolderAllowed(true);
        if (!mask.writeToFile(request))
            return false;
    }
    return true;
}

bool appendModels(const DeviceDescription& dd, const CString& path)
{
    MorivaDescrManager types(MorivaDescrManager::resolveFileName());
    if (!types.save(MorivaObjectInfo(path, 1), true))
        return false;
    ViewModelInfo tree;
    if (!exchangeFiles::copySection(tree, exchangeFiles::treeModelPath(dd.getLogicalModelId()), path, true))
        return false;
    const CString modelPath =
        exchangeFiles::dataFilePath(dd.getLogicalModelId(), modelFile::kLogicalKeyPrefix, LogicalModel::kExtension);
    LogicalModel model;
    return !modelPath.IsEmpty() && model.load(LMObjectInfo(modelPath, 1, false)) &&
           model.store(LMObjectInfo(path, 1, false), true);
}

bool confirmed(UINT questionId)
{
    return documentMessages::showById(questionId, ui::MB_YESNO | ui::MB_ICONINFORMATION) == ui::IDYES;
}

} // namespace

int ExportDDXVisitor::visit()
{
    DeviceDescription* header = headerOf(m_source);
    if (header == nullptr)
        return -1;
    ApplicationObject application;
    if (!loadStored(application, *header))
        return -1;
    // The sections go to a file beside the target, which takes its place
    // only when all are written: a failure keeps the old file. The
    // description's passwords travel in it.
    platform::AtomicFileWriter file;
    if (file.open(platform::toFileSystemPath(m_outputPath), platform::kOwnerOnlyFileMode) != 0)
        return -1;
    const CString partial = platform::fromFileSystemPath(file.tempPath());
    const DeviceDescription& dd = *application.getDeviceDescription();
    if (!writeDescription(application, partial) || !appendMasks(dd, partial) || !appendModels(dd, partial))
        return -1;
    return file.commit() == 0 ? 0 : -1;
}

int ExportTTMVisitor::visit()
{
    if (m_source == nullptr)
        return 1;
    ViewMask mask;
    mask.setName(m_source->getName());
    if (!mask.load(false))
        return 1;
    ViewMaskObjectInfo request(m_outputPath, 1);
    request.setOutsideMaskFolderAllowed(true);
    const bool written = mask.writeToFile(request);
    mask.close();
    return written ? 0 : 1;
}

int ExportDDOVisitor::visit()
{
    DeviceDescription* header = headerOf(m_source);
    if (header == nullptr)
        return -1;
    const bool order = header->isTemplate() && !header->isArticle();
    if (!order && !confirmed(kNotAnOrderQuestion))
        return kNotAnOrderDeclined;
    if (!header->isConsistent() && !confirmed(kInconsistentQuestion))
        return kInconsistentDeclined;
    if (!header->isLocked() && !confirmed(kNotLockedQuestion))
        return kNotLockedDeclined;
    ApplicationObject application;
    if (!loadStored(application, *header))
        return -1;
    DeviceDescription& dd = *application.getDeviceDescription();
    for (int layer : {1, 4, 0})
        if (layer < dd.getViewMaskCount())
            dd.setViewMaskName(CString(), layer);
    return writeDescription(application, m_outputPath) ? 0 : -1;
}
