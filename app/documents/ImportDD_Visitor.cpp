/*
 * Imports device descriptions, view masks and models from an exchange file into the local store.
 * The base visit checks the data sets and loads just the header into m_application; the derived
 * visits then add the steps their kind of file needs, each working on that header. Steps return 0
 * to go on and another value to stop, while their outcome for the user is collected line by line
 * in m_report. Whether a description was really stored shows in m_storedName, as a declined import
 * also returns 0.
 */
#include "app/documents/ImportDD_Visitor.h"

#include <algorithm>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DocumentMessages.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/DocumentShell.h"
#include "app/documents/ExchangeFiles.h"
#include "app/documents/UpdateDB_DDValuesVisitor.h"
#include "base/FileString.h"
#include "base/SaveStatusBar.h"
#include "base/TextFormat.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/ViewMaskFilters.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/DeviceDescInfo.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/ModelFileSupport.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"
#include "viewmodelcat/framework/ViewModelMaskInfo.h"

namespace {

enum : UINT {
    kReadingHeaderText = 11027,
    kReadingObjectsText = 11028,
    kImportMaskText = 11029,
    kImportModelText = 11030,
    kCheckingText = 11031,
    kRenameQuestion = 11072,
    kCancelledLine = 11073,
    kImportingLine = 11074,
    kMaskSaveFailedLine = 11075,
    kSaveFailedLine = 11076,
    kSavedLine = 11077,
    kLoadFailedLine = 11078,
    kExistsLine = 11079,
    kVersionLine = 11080,
    kMaskNewerLine = 11081,
    kExistingMaskLoadFailedLine = 11082,
    kMaskStoredLine = 11083,
    kModelStoredLine = 11084,
    kModelSaveFailedLine = 11085,
    kModelLoadFailedLine = 11086,
    kTreeSavedLine = 11088,
    kTreeSaveFailedLine = 11089,
    kTreeExistsLine = 11090,
    kTypesSavedLine = 11091,
    kTypesCopyFailedLine = 11092,
    kTypesExistLine = 11093,
    kMaskLoadFailedLine = 11094,
    kMaskNotInFileLine = 11095,
    kCheckValueLine = 29961,
    kEndsEarlyLine = 29776,
    kNotExchangeLine = 29965,
    kNoDescriptionLine = 29966,
};

constexpr int kInstanceLayer = 1;
constexpr int kArticleLayer = 2;

// Guarantees a value other than 0 for a failed step, because the callers take 0 as success: a
// holder without a code yields 1, one with code 7 yields 7.
int errorCodeOf(const ErrorHandlerInterface& holder)
{
    return holder.getErrorCode() != 0 ? static_cast<int>(holder.getErrorCode()) : 1;
}

} // namespace

ImportDD_Visitor::ImportDD_Visitor(const CString& filePath)
    : ErrorHandlerInterface(kCategory), m_filePath(filePath), m_application(std::make_unique<ApplicationObject>())
{
}

ImportDD_Visitor::~ImportDD_Visitor() = default;

void ImportDD_Visitor::report(UINT textId, const CString& argument)
{
    CString line;
    // A text that cannot be formatted adds nothing, so the report never holds a half-filled line.
    if (textFormat::format(line, DocumentSettings::text(textId), {argument}))
        m_report += line;
}

void ImportDD_Visitor::reportNumber(UINT textId, int number)
{
    CString line;
    if (textFormat::format(line, DocumentSettings::text(textId), {number}))
        m_report += line;
}

CString ImportDD_Visitor::getResultName() const
{
    return !m_convertedName.IsEmpty() ? m_convertedName : m_storedName;
}

DeviceDescription* ImportDD_Visitor::getResult() const
{
    // A converted description takes precedence over the imported one. Without either the result is
    // null, even though m_application may already hold a loaded header.
    if (m_convertedDescription != nullptr)
        return m_convertedDescription;
    return m_storedName.IsEmpty() ? nullptr : m_application->getDeviceDescription();
}

int ImportDD_Visitor::checkFile(GeneralFileInfo& file)
{
    SaveStatusBar status(kCheckingText);
    file.setFileName(m_filePath);
    int result = 0;
    // Walks the data sets from number 0 until one is missing and stops at the first that is not
    // whole. A file without data sets therefore passes here and has to be caught by the load that
    // follows.
    for (int n = 0; result == 0; ++n) {
        int cutAt = 0;
        const GeneralFileInfo::DataSetCheck check = file.checkDataSet(n, cutAt);
        if (check == GeneralFileInfo::DataSetCheck::Missing)
            break;
        if (check == GeneralFileInfo::DataSetCheck::Whole)
            continue;
        CString line;
        // A positive cutAt is the place where the data set breaks off and is named in the line;
        // otherwise the length is fine and the check value is wrong.
        if (cutAt <= 0)
            report(kCheckValueLine, m_filePath);
        else if (textFormat::format(line, DocumentSettings::text(kEndsEarlyLine), {m_filePath, cutAt}))
            m_report += line;
        result = kCheckValueMismatch;
    }
    // Running past the last data set is the normal end of the loop, so the file object is closed
    // and its error cleared before the caller goes on with it.
    file.close();
    file.resetError();
    return result;
}

int ImportDD_Visitor::visit()
{
    SaveStatusBar status(kReadingHeaderText);
    DDObjectInfo request(false, m_filePath, 1, false, false);
    request.setInitAfterLoad(false);
    // Only the header is wanted at this point. The objects are loaded later by importDescription,
    // once the name has been settled with the user.
    request.setWithObjects(0);
    DeviceDescInfo file;
    if (const int result = checkFile(file))
        return result;
    if (m_application->loadFromObjectInfo(&request) && m_application->getDeviceDescription() != nullptr) {
        report(kImportingLine, m_application->getDeviceDescription()->getName());
        return 0;
    }
    // The header gave no name to announce, so the file path takes its place and the failure line
    // does not stand alone.
    if (m_report.IsEmpty())
        report(kImportingLine, m_filePath);
    report(kNoDescriptionLine, m_filePath);
    return kHeaderNotLoaded;
}

int ImportDD_Visitor::checkExchangeSections()
{
    // Opens section 0 of the given kind as a test of presence and closes the file again, so that
    // the next kind can open it.
    const auto holds = [this](GeneralFileInfo&& file) {
        file.setFileName(m_filePath);
        const bool found = file.openSection(0);
        file.close();
        return found;
    };
    if (!holds(MorivaFileInfo()) || !holds(ViewModelInfo()) || !holds(LogicalFileInfo())) {
        report(kNotExchangeLine, m_filePath);
        return kNotAnExchangeFile;
    }
    DeviceDescription* dd = m_application->getDeviceDescription();
    // A header may name fewer masks than there are layers; the smaller number keeps the index
    // valid for both the names and the lock levels.
    const int layers = dd != nullptr ? std::min(dd->getViewMaskCount(), kLayerCount) : 0;
    for (int layer = 0; layer < layers; ++layer) {
        const CString name = dd->getViewMaskNameAt(layer);
        if (name.IsEmpty() || name == kNoMaskName)
            continue;
        ViewMask mask;
        // A trial read whose mask is thrown away. It makes a missing or unreadable mask stop the
        // import before the first file or data set has been written.
        if (readViewMaskFromFile(mask, name, kLayerLockLevels[layer]) != 0)
            return -1;
    }
    return 0;
}

int ImportDD_Visitor::importDescription(ApplicationObject* application)
{
    SaveStatusBar status(kReadingObjectsText);
    DeviceDescription* header = application != nullptr ? application->getDeviceDescription() : nullptr;
    if (header == nullptr)
        return kHeaderNotLoaded;
    const CString fileName = header->getName();
    CString name = fileName;
    bool renamed = false;
    // A stored description is never replaced. The user either picks another name or the import
    // ends here with 0 and a line in the report.
    if (DDFilters().existsByName(name)) {
        if (documentMessages::showById(kRenameQuestion, ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) {
            report(kExistsLine, name);
            return 0;
        }
        // An article also counts as a template, so the order flag is set only for a template that
        // is not an article.
        bool order = header->isTemplate() && !header->isArticle();
        bool article = header->isArticle();
        CString chosen = name;
        if (!DocumentShell::get().askDataSetName(chosen, CString(), order, article)) {
            report(kCancelledLine, name);
            return 0;
        }
        name = chosen;
        renamed = true;
    }

    CString instanceName;
    // A renamed description gets an instance mask of its own, since the original name may belong
    // to the description already in the store. Without a rename the mask name of the file stays.
    if (renamed && !header->getViewMaskNameAt(kInstanceLayer).IsEmpty()) {
        ViewMask mask;
        if (readViewMaskFromFile(mask, header->getViewMaskNameAt(kInstanceLayer), 1) == 0) {
            // The new mask name is the chosen name plus "_I": "Plant7" gives "Plant7_I". If the
            // mask cannot be read, instanceName stays empty and the description keeps the name it
            // came with.
            instanceName = name + "_I";
            mask.setName(instanceName);
            if (mask.store(false)) {
                mask.close();
                // Locked only after it has been stored and closed, so the lock cannot stand in the
                // way of its own store.
                mask.setDataSetLockLevel(1);
            } else {
                report(kMaskSaveFailedLine, instanceName);
            }
        }
    }

    // Loads the file again, this time with its objects. This can replace the description behind
    // header, so header must not be used from here on; the names needed later were copied before.
    DDObjectInfo full(false, m_filePath, 1, true, false);
    full.setInitAfterLoad(false);
    if (!application->loadFromObjectInfo(&full) || application->getDeviceDescription() == nullptr) {
        report(kLoadFailedLine, fileName);
        return 0;
    }
    DeviceDescription& dd = *application->getDeviceDescription();
    if (dd.getViewMaskCount() < kLayerCount) {
        dd.setViewMaskName(dd.getViewMaskNameAt(kLayerCount - 1), kLayerCount - 1);
        // Named after the model only where such a mask is there to load: a
        // layer naming none keeps the stored description from opening.
        const CString deviceMask = dd.getLogicalModelId();
        if (dd.getViewMaskNameAt(DeviceDescription::kDeviceTypeMaskLayer).IsEmpty() &&
            (ViewMaskFilters().existsByName(deviceMask) || FileString(ViewMask::maskFilePath(deviceMask)).exists()))
            dd.setViewMaskName(deviceMask, DeviceDescription::kDeviceTypeMaskLayer);
    }
    if (!instanceName.IsEmpty())
        dd.setViewMaskName(instanceName, kInstanceLayer);
    dd.setLocked(true);
    // The tree serves the rules and the Lorne numbers of the store; a
    // description stores without it.
    if (dd.getTreeType().IsEmpty()) {
        // The rules build on the tree and are loaded only when it is there. A description that
        // names a tree type takes the parameter tree instead.
        if (application->loadTree())
            application->loadRules();
    } else {
        application->loadParamTree();
    }

    DDObjectInfo request(dd.isTemplate(), name, 0, true, false);
    // The first of two stores. It is not a whole one and comes before the updates; the whole store
    // follows once they are done.
    request.setStoreWhole(false);
    if (const int result = application->storeToObjectInfo(&request, false)) {
        report(kSaveFailedLine, name);
        return result;
    }
    // Both conditions are needed: the question appears only when an update is due, and a No skips
    // the updates while the import goes on.
    if (isDescriptionUpdateDue(application) &&
        documentMessages::showById(11104, ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES) {
        if (const int result = runDescriptionUpdates(application, m_report)) {
            // The first store has already created the data set, so it is removed again; otherwise
            // a description with half of its updates would stay behind under this name.
            application->getDeviceDescription()->deleteDataSet(0);
            report(kSaveFailedLine, name);
            return result;
        }
    }
    request.setStoreWhole(true);
    if (const int result = application->storeToObjectInfo(&request, false)) {
        report(kSaveFailedLine, name);
        return result;
    }
    application->getDeviceDescription()->close();
    report(kSavedLine, name);
    // Set only after the last store has succeeded, because getResult and getResultName take a
    // filled name as proof of a stored description.
    m_storedName = name;
    return 0;
}

int ImportDD_Visitor::importLayerMasks(ApplicationObject* application)
{
    SaveStatusBar status(kImportMaskText);
    DeviceDescription* dd = application != nullptr ? application->getDeviceDescription() : nullptr;
    if (dd == nullptr)
        return 0;
    const int count = std::min(dd->getViewMaskCount(), kLayerCount);
    // Each layer has its own lock level, and the first mask that fails ends the loop; masks stored
    // before it stay.
    for (int layer = 0; layer < count; ++layer)
        if (const int result = importViewMask(application, dd->getViewMaskNameAt(layer), kLayerLockLevels[layer]))
            return result;
    return 0;
}

int ImportDD_Visitor::importViewMask(ApplicationObject*, const CString& maskName, BYTE lockLevel)
{
    // The placeholder of a layer without mask; the export writes none.
    if (maskName.IsEmpty() || maskName == kNoMaskName)
        return 0;
    // The mask is read from the file before the stored one is touched, so an unreadable section
    // cannot harm what is there.
    ViewMask mask;
    if (readViewMaskFromFile(mask, maskName, lockLevel) != 0)
        return -1;
    ViewMask existing;
    BYTE existingLevel = 0;
    if (ViewMaskFilters().existsByName(maskName)) {
        existing.setName(maskName);
        // A stored mask that does not load is reported and left alone. The result is 0, so the
        // rest of the import still runs.
        if (!existing.load(true)) {
            report(kExistingMaskLoadFailedLine, maskName);
            return 0;
        }
        // Only a newer version replaces a stored mask: with version 5 in the store, a 5 from the
        // file is turned down and a 6 goes on.
        if (existing.getFileVersionNr() >= mask.getFileVersionNr()) {
            report(kMaskNewerLine, maskName);
            existing.close();
            return 0;
        }
        existingLevel = existing.getLockLevel();
        if (existingLevel > lockLevel || existingLevel == 0)
            mask.setLockLevel(existingLevel);
        // Stored over the old one in one step, so that a failed store keeps
        // it; a locked one must be unlocked for that and is locked again.
        mask.setDataSetHandle(existing.getPersistenceId());
        if (existingLevel > 0 && !existing.setDataSetLockLevel(0)) {
            report(kMaskSaveFailedLine, maskName);
            return errorCodeOf(existing);
        }
        reportNumber(kVersionLine, mask.getFileVersionNr());
    } else {
        m_report += "  ";
    }
    if (!mask.store(false)) {
        // The old mask was unlocked for the replacement, so after a failed store it gets its
        // former lock level back.
        if (existingLevel > 0)
            existing.setDataSetLockLevel(existingLevel);
        report(kMaskSaveFailedLine, maskName);
        return errorCodeOf(mask);
    }
    report(kMaskStoredLine, maskName);
    mask.close();
    mask.setDataSetLockLevel(lockLevel);
    return 0;
}

int ImportDD_Visitor::readViewMaskFromFile(ViewMask& mask, const CString& maskName, BYTE lockLevel)
{
    ViewModelMaskInfo file;
    file.setFileName(m_filePath);
    // Stays -1 until a section with the wanted name turns up, which keeps "not found" apart from a
    // match in section 0.
    int section = -1;
    for (int n = 0;; ++n) {
        // Each round closes the file first, since the same object opens one section after another.
        file.close();
        if (!file.openSection(n))
            break;
        if (file.getSourceName() == maskName) {
            section = n;
            break;
        }
        if (file.hasError())
            break;
    }
    // Closed before the mask is read, because that read opens the same file by its path; only the
    // section number is carried over.
    file.close();
    if (section < 0) {
        report(kMaskNotInFileLine, maskName);
        return -1;
    }
    ViewMaskObjectInfo request(m_filePath, 1);
    request.setSection(section);
    // The mask comes straight from the exchange file, which lies outside the mask folder.
    request.setOutsideMaskFolderAllowed(true);
    if (!mask.readFromFile(request)) {
        report(kMaskLoadFailedLine, maskName);
        return -1;
    }
    // readFromFile took the tree-model name from the section's header.
    mask.setLockLevel(lockLevel);
    return 0;
}

int ImportDD_Visitor::importLogicalModel(ApplicationObject* application)
{
    SaveStatusBar status(kImportModelText);
    DeviceDescription* dd = application != nullptr ? application->getDeviceDescription() : nullptr;
    if (dd == nullptr)
        return -1;
    const CString id = dd->getLogicalModelId();
    const CString modelPath = exchangeFiles::dataFilePath(id, modelFile::kLogicalKeyPrefix, LogicalModel::kExtension);
    const CString rulePath = exchangeFiles::dataFilePath(id, modelFile::kRuleKeyPrefix, "rul");
    if (modelPath.IsEmpty() || rulePath.IsEmpty()) {
        report(kModelLoadFailedLine, id);
        return -1;
    }
    // An existing model file is kept as it is, without comparing versions, and counts as success.
    if (exchangeFiles::exists(modelPath))
        return 0;
    LogicalModel model;
    LMObjectInfo source(m_filePath, 1, false);
    if (!model.load(source)) {
        report(kModelLoadFailedLine, id);
        return -1;
    }
    LMObjectInfo target(modelPath, 1, false);
    // Model and rules are decided separately: the flag is on only when no rule file of this model
    // exists, so one already in place is not written again.
    target.setRulesFlag(!exchangeFiles::exists(rulePath));
    if (!model.store(target, false)) {
        report(kModelSaveFailedLine, id);
        return -1;
    }
    report(kModelStoredLine, id);
    return 0;
}

int ImportDD_Visitor::importTreeModel(ApplicationObject* application)
{
    DeviceDescription* dd = application != nullptr ? application->getDeviceDescription() : nullptr;
    if (dd == nullptr)
        return 1;
    // The target is named after the logical model, so descriptions of the same model share one
    // tree file.
    const CString target = exchangeFiles::treeModelPath(dd->getLogicalModelId());
    if (target.IsEmpty()) {
        report(kTreeSaveFailedLine, dd->getLogicalModelId());
        return 1;
    }
    ViewModelInfo file;
    return extractSection(file, target, FileString(target).getFileTitle(),
                          {kTreeExistsLine, kTreeSavedLine, kTreeSaveFailedLine});
}

int ImportDD_Visitor::importTypeDescription()
{
    // The target does not depend on the imported description, which is why this step needs no
    // application object.
    const CString target = MorivaDescrManager::resolveFileName();
    MorivaFileInfo file;
    return extractSection(file, target, target, {kTypesExistLine, kTypesSavedLine, kTypesCopyFailedLine});
}

int ImportDD_Visitor::extractSection(GeneralFileInfo& file, const CString& target, const CString& shownName,
                                     const ExtractLines& lines)
{
    // The existing file wins, and that is a success with its own report line. It lets an import be
    // repeated, or a second description of the same model follow, without disturbing files in use.
    if (exchangeFiles::exists(target)) {
        report(lines.exists, shownName);
        return 0;
    }
    const bool copied = exchangeFiles::copySection(file, m_filePath, target, false);
    report(copied ? lines.saved : lines.failed, shownName);
    return copied ? 0 : 1;
}

int ImportDDXVisitor::visit()
{
    int result = ImportDD_Visitor::visit();
    if (result == 0) {
        // The base visit checked the file as a device description; its view mask sections are data
        // sets of their own and need a second pass.
        ViewModelMaskInfo masks;
        result = checkFile(masks);
    }
    // All checks stand before the first step that writes. From here on each step runs only while
    // result is 0, and the description comes after the models and masks it refers to.
    if (result == 0)
        result = checkExchangeSections();
    // The models the description needs come along, each only where no file
    // of its name is: a description whose models are not in place would be
    // stored but never open.
    if (result == 0)
        result = importTypeDescription();
    if (result == 0)
        result = importLogicalModel(m_application.get());
    if (result == 0)
        result = importTreeModel(m_application.get());
    if (result == 0)
        result = importLayerMasks(m_application.get());
    if (result == 0)
        result = importDescription(m_application.get());
    // Comes last because it works on the description that the step before has stored.
    if (result == 0)
        result = convertArticleToParam21(true);
    return result;
}

int ImportDDAVisitor::visit()
{
    int result = ImportDD_Visitor::visit();
    if (result != 0)
        return result;
    // The article layer has index 2, so the header must name at least three masks; with two the
    // import ends with -1 before anything is stored.
    DeviceDescription* dd = m_application->getDeviceDescription();
    if (dd == nullptr || dd->getViewMaskCount() <= kArticleLayer)
        return -1;
    // The mask goes first, so the description is not stored when its article mask fails.
    result = importViewMask(m_application.get(), dd->getViewMaskNameAt(kArticleLayer), kLayerLockLevels[kArticleLayer]);
    return result != 0 ? result : importDescription(m_application.get());
}

int ImportDDDVisitor::visit()
{
    // Brings in the description alone; the masks and models it names are not taken from the file.
    const int result = ImportDD_Visitor::visit();
    return result != 0 ? result : importDescription(m_application.get());
}

int ImportTTMVisitor::visit()
{
    // A file of this kind holds a mask and no description, so the header load of the base visit is
    // left out and the check runs on mask sections.
    ViewModelMaskInfo file;
    if (checkFile(file) != 0)
        return -1;
    file.setFileName(m_filePath);
    if (!file.openSection(0)) {
        file.close();
        return -1;
    }
    // The first section names the mask. The name is kept past the close because importViewMask
    // opens the file anew and searches for it.
    const CString name = file.getSourceName();
    file.close();
    m_application = std::make_unique<ApplicationObject>();
    // Error codes of the mask store are reduced to -1, so callers see just success or failure; the
    // reason stands in the report.
    return importViewMask(m_application.get(), name, 1) == 0 ? 0 : -1;
}
