#include "app/dbbrowser/DBLoadStoreHelpers.h"

#include <cstring>
#include <memory>

#include "app/documents/ApplicationObject.h"
#include "base/FileString.h"
#include "base/ProgressSaveStatusBar.h"
#include "base/ResourceMgmt.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/ViewMaskFilters.h"
#include "dbstorecat/DataSetOpening.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelFileSupport.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "views/dialogs/MessageBoxA.h"

namespace dbHelpers {
namespace {

constexpr int kInstanceMaskLayer = 1;

// The tree file as the view model loads it: the name with or without
// the postfix.
bool treeFileExists(const CString& name, const char* postfix)
{
    return FileString(name, "ZuraViv", "ViewModel", CString(), "tvm", postfix, false,
                      DefaultFolderKind::ProgramFolder)
        .exists();
}

// The view model a description's masks belong to.
CString viewModelNameOf(DeviceDescription& d)
{
    if (d.getTreeType().IsEmpty())
        return FileString(FileString(d.getLogicalModelId(), "ZuraViv", "ViewModel", CString(), "tvm", "_01", false,
                                     DefaultFolderKind::ProgramFolder)
                              .getFileTitle());
    return getParamTreeName(d);
}

bool maskStored(DeviceDescription& d, const CString& maskName)
{
    if (maskName.IsEmpty())
        return true;
    ViewMaskFilters masks;
    masks.setViewModelFilter(viewModelNameOf(d));
    return masks.existsByName(maskName);
}

DeviceDescription* descriptionOf(ObjectInfo& info)
{
    if (dynamic_cast<DDObjectInfo*>(&info) == nullptr)
        return nullptr;
    return dynamic_cast<DeviceDescription*>(info.getObject());
}

bool refuseSelection()
{
    MessageBoxA::showMessageBox("Invalid device description selection!", MessageBoxA::ButtonsOk,
                                MessageBoxA::IconExclamation, 0);
    return false;
}

void warnOptionalMasks(DeviceDescription& d, bool withArticle)
{
    if (withArticle && !checkArticleMask(d))
        MessageBoxA::showMessageBoxById(kArticleMaskMissing, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation, 0);
    if (!checkRestrictionMask(d))
        MessageBoxA::showMessageBoxById(kRestrictionMaskMissing, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation,
                                        0);
    if (!checkInstanceMask(d))
        MessageBoxA::showMessageBoxById(kInstanceMaskMissing, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation, 0);
}

bool openAs(ObjectInfo& info, int state)
{
    const ProgressSaveStatusBar progress(kProgressText, 0, -1);
    DeviceDescription* d = descriptionOf(info);
    if (d == nullptr)
        return refuseSelection();
    info.setState(state);
    if (!checkModelFiles(*d))
        return false;
    warnOptionalMasks(*d, true);
    return DataSetOpening::open(info);
}

bool showFailure(DeviceDescription& d, const CString& fallback)
{
    if (d.hasError())
        MessageBoxA::showErrorHandlerReport(&d, MessageBoxA::ButtonsOk, 0, CString(), false);
    else
        MessageBoxA::showMessageBox(fallback, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, 0);
    return false;
}

} // namespace

CString getParamTreeName(DeviceDescription& description)
{
    return ApplicationObject::buildParamTreeName(description.getTreeType(), &description);
}

CString getTreeType(const DeviceDescription& description)
{
    return description.getTreeType();
}

bool hasInvalidNameCharacter(const CString& name)
{
    for (int i = 0; i < name.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if ((c >= 7 && c <= 13) || std::strchr("?*<>:\\|/\",.+=[]'", c) != nullptr)
            return true;
    }
    return false;
}

bool checkModelFiles(DeviceDescription& d)
{
    const CString name = d.getName();
    // Where the program reads the logical model from.
    if (!FileString(modelFile::modelFilePath(d.getLogicalModelId(), "LogicalDesc", "lmo")).exists()) {
        MessageBoxA::showInfoMessageF(kLogicalModelMissing, {name});
        return false;
    }
    const bool firstGeneration = d.getTreeType().IsEmpty();
    CString maskName;
    if (firstGeneration) {
        if (!treeFileExists(d.getLogicalModelId(), "_01") && !treeFileExists(d.getLogicalModelId(), "")) {
            MessageBoxA::showInfoMessageF(kTreeModelMissing, {name});
            return false;
        }
        maskName = d.getDeviceTypeViewMaskName();
    } else {
        ViewModelInfo tree;
        tree.setFileName(FileString(getParamTreeName(d), "ZuraViv", "ViewModel", CString(), "tvm", CString(), false,
                                    DefaultFolderKind::ProgramFolder));
        const bool readable = tree.openForReadingDefault();
        if (readable)
            maskName = tree.getDeviceMask();
        tree.close();
        if (!readable) {
            MessageBoxA::showInfoMessageF(kTreeModelMissing, {name});
            return false;
        }
    }
    if (!maskName.IsEmpty() && FileString(ViewMask::maskFilePath(maskName)).exists())
        return true;
    if (firstGeneration && !maskName.IsEmpty() && maskStored(d, maskName))
        return true;
    MessageBoxA::showInfoMessageF(kDeviceMaskMissing, {name});
    return true;
}

bool checkArticleMask(DeviceDescription& d)
{
    return maskStored(d, d.getViewMaskNameAt(DeviceDescription::kArticleMaskLayer));
}

bool checkRestrictionMask(DeviceDescription& d)
{
    return maskStored(d, d.getViewMaskNameAt(DeviceDescription::kRestrictionMaskLayer));
}

bool checkInstanceMask(DeviceDescription& d)
{
    return maskStored(d, d.getViewMaskNameAt(kInstanceMaskLayer));
}

bool openDataSetAsNew(ObjectInfo& info)
{
    return openAs(info, 0);
}

bool openDataSetForViewing(ObjectInfo& info)
{
    return openAs(info, 1);
}

bool openDataSetForEditing(ObjectInfo& info)
{
    const ProgressSaveStatusBar progress(kProgressText, 0, -1);
    DeviceDescription* d = descriptionOf(info);
    if (d == nullptr)
        return refuseSelection();
    info.setState(2);
    if (!d->load(true)) {
        CString text;
        ResourceMgmt::formatString(text, kLoadFailed, {d->getName()});
        text.TrimLeft();
        return showFailure(*d, text);
    }
    if (!checkModelFiles(*d))
        return false;
    if (!checkArticleMask(*d)) {
        MessageBoxA::showMessageBoxById(kArticleMaskViewOnly, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation, 0);
        info.setState(1);
    }
    if (d->isLocked())
        info.setState(1);
    warnOptionalMasks(*d, false);
    if (!d->close())
        return showFailure(*d, "Edit cancelled before device description data loading. Database error cause unknown.");
    return DataSetOpening::open(info);
}

bool existsDeviceDescription(const CString& name)
{
    DDFilters descriptions;
    return descriptions.existsByName(name);
}

bool existsViewMask(const CString& name)
{
    ViewMaskFilters masks;
    return masks.existsByName(name);
}

void lockNamedViewMask(const CString& name, bool lock, BYTE level)
{
    ViewMaskFilters masks;
    DBObjectMgmt* target = nullptr;
    if (!masks.getByName(name, &target, true)) {
        delete target;
        return;
    }
    std::unique_ptr<DBObjectMgmt> mask(target);
    if (lock)
        masks.lockById(mask->getPersistenceId(), level);
    else
        masks.unlockById(mask->getPersistenceId());
}

} // namespace dbHelpers
