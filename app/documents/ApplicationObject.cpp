/*
 * Owns a document's description together with the view tree built on it, and loads and stores
 * both. Requests come in as object infos whose type selects the loader or the writer. Loading a
 * description replaces the old pair, finds out which kind of source it has, reads it, and then
 * builds the tree and its masks if asked to. The tree points into the description without owning
 * it, so the tree has to go first whenever the description is replaced or given up. The storage
 * kind kept from a load decides how masks are treated and is set to edit by a successful store.
 */
#include "app/documents/ApplicationObject.h"

#include "app/documents/AppVisitor.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/DocumentShell.h"
#include "app/documents/TitleObject.h"
#include "base/CAppRegistry.h"
#include "base/FileString.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_DefValueHandler_V_3_0.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "lpmconvertercat/framework/DDClassConverter.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "platform/TextFile.h"
#include "rules/RuleFactory.h"
#include "viewmodelcat/framework/LorneModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"

namespace {

// Shared by all documents of the process. Constructing an object and naming an unnamed description
// raise it; creating a meter tree lowers it by one.
int g_documentCounter = 0;

// The rule classes must be known before the first description reads its
// rules.
void installRuleFactory()
{
    // The initializer of a static local runs once, on the first call, so later documents do not
    // install the factory again.
    static const bool installed = [] {
        RuleFactory::install();
        return true;
    }();
    (void)installed;
}

const char kDemoDataPart[] = "DMM01.DemoData.0";

} // namespace

int ApplicationObject::getDocumentCounter()
{
    return g_documentCounter;
}

void ApplicationObject::setDocumentCounterForTesting(int value)
{
    g_documentCounter = value;
}

ApplicationObject::ApplicationObject() : ErrorHandlerInterface(DeviceDocError::kCategory)
{
    installRuleFactory();
    // The title gets the address of the owning pointer, not the description itself, so it still
    // finds the right one after a replacement. The counter is raised before use: starting from 0,
    // the first document gets 1.
    m_titleObject = std::make_unique<ServiceTitleObject>(&m_description, ++g_documentCounter);
}

ApplicationObject::~ApplicationObject()
{
    // The tree was built with a raw pointer to the description and must be destroyed while that is
    // still alive.
    if (m_description)
        m_rootViewModel.reset();
    m_description.reset();
    m_rootViewModel.reset();
    m_workingCopy.reset();
    m_classConverters.clear();
    m_converters.clear();
    m_titleObject.reset();
}

void ApplicationObject::deleteTree()
{
    m_rootViewModel.reset();
}

void ApplicationObject::installDescription(std::unique_ptr<DeviceDescription> description)
{
    // Must come before the assignment, which deletes the old description that the tree points to.
    m_rootViewModel.reset();
    m_description = std::move(description);
}

void ApplicationObject::setDeviceDescription(DeviceDescription* description, bool initCalendar)
{
    // Ownership passes to this object, whatever the second argument says. Null is allowed and
    // leaves the document without description and tree.
    installDescription(std::unique_ptr<DeviceDescription>(description));
    if (!initCalendar || !m_description)
        return;
    CString value;
    // A calendar already recorded in the file info wins over the setting. The error state is reset
    // on both ways out, so that a lookup that found nothing does not count as a failure of the
    // description.
    if (m_description->getFileInfo().getValue("CalendarBase", value)) {
        m_description->getFileInfo().resetError();
        return;
    }
    m_description->getFileInfo().resetError();
    // Only the value 1 selects Jalaali; a missing setting reads as 0 and gives Gregorian.
    const DWORD base = DocumentSettings::readNumber(DocumentSettings::kSection, "CalendarBase", 0);
    m_description->getFileInfo().setValue("CalendarBase", base == 1 ? "Jalaali" : "Gregorian");
}

// Gives up ownership without deleting or returning the description. The caller must already hold
// the pointer and is responsible for it from then on.
void ApplicationObject::releaseDescription()
{
    m_rootViewModel.reset();
    (void)m_description.release();
}

void ApplicationObject::setTitleObject(TitleObject* title)
{
    m_titleObject.reset(title);
    // A title made elsewhere may refer to another slot, so it is pointed at this object's
    // description.
    if (m_titleObject)
        m_titleObject->setDescriptionSlot(&m_description);
}

int ApplicationObject::accept(VisitorBase* visitor)
{
    auto* appVisitor = dynamic_cast<AppVisitor*>(visitor);
    if (appVisitor == nullptr)
        return kNotAnAppVisitor;
    return runVisitor(appVisitor);
}

int ApplicationObject::runVisitor(AppVisitor* visitor)
{
    if (visitor == nullptr)
        return kNotAnAppVisitor;
    // The record lives on the stack for this one visit, so a visitor must not keep its address.
    // Either pointer in it may be null.
    ApplicationInfo info(m_description.get(), m_rootViewModel.get());
    return visitor->visit(this, &info);
}

void ApplicationObject::notifyProgress(int id)
{
    const Hint hint(id);
    notify(nullptr, &hint);
}

void ApplicationObject::resetError()
{
    ErrorHandlerInterface::resetError();
    for (auto& [key, entry] : m_converters) {
        if (entry.converter && entry.converter->hasError())
            entry.converter->resetError();
        const auto found = m_classConverters.find(key);
        if (found != m_classConverters.end() && found->second.converter && found->second.converter->hasError())
            found->second.converter->resetError();
    }
}

// --- prototype mark

bool ApplicationObject::isPrototype(DeviceDescription* description)
{
    if (description == nullptr)
        return false;
    const auto* mark = dynamic_cast<MorivaNumValue*>(description->findPart(kDemoDataPart));
    return mark != nullptr && mark->getValue64() != 0;
}

bool ApplicationObject::isPrototype(RootViewModel* root)
{
    // A tree counts as a prototype when it carries a specification version text; a description
    // does so when its demo-data part is not 0.
    return root != nullptr && !root->getSpecVersionInfo().IsEmpty();
}

// Carries the mark from the tree to the description, never back. A marked tree sets the part to 1
// if it is not set yet; a marked description under an unmarked tree only brings a warning, and
// only in a build that is not a pre-release.
void ApplicationObject::checkPrototype()
{
    if (!m_description || !m_rootViewModel)
        return;
    if (isPrototype(m_rootViewModel.get())) {
        if (!isPrototype(m_description.get()))
            if (auto* mark = dynamic_cast<MorivaNumValue*>(m_description->findPart(kDemoDataPart)))
                mark->setValue64(1);
    } else if (isPrototype(m_description.get()) && !DocumentSettings::programVersion().isPreRelease()) {
        addError(DeviceDocError::kPrototypeWarning, SEVERITY_WARNING);
    }
}

// --- loading

bool ApplicationObject::loadFromObjectInfo(ObjectInfo* request)
{
    if (request == nullptr)
        return false;
    if (auto* dd = dynamic_cast<DDObjectInfo*>(request))
        return loadDescription(*dd);
    if (auto* mask = dynamic_cast<ViewMaskObjectInfo*>(request))
        return loadViewMask(*mask);
    if (dynamic_cast<ViewModelObjectInfo*>(request) != nullptr)
        return loadViewModel(*request);
    return false;
}

bool ApplicationObject::loadViewModel(ObjectInfo& request)
{
    // The old tree is gone even if the load fails. The new one is kept in a local until it has
    // been read and linked, so a failure leaves no tree rather than half of one.
    m_rootViewModel.reset();
    m_meterTree = false;
    if (!m_description)
        return false;
    auto root = std::make_unique<RootViewModel>(m_description.get(), CString(), false);
    if (!root->loadFromObjectInfo(request))
        return false;
    resolveLinksInTree(root.get(), root.get());
    m_rootViewModel = std::move(root);
    return true;
}

void ApplicationObject::nameUnnamed()
{
    CString pattern = DocumentSettings::text(6016);
    if (pattern.IsEmpty())
        pattern = "Unnamed%i";
    CString name;
    // The placeholder is two characters long and is replaced by the counter: "Unnamed%i" with
    // counter 3 gives "Unnamed3", and the counter moves on to 4. A pattern without placeholder
    // gets the number at its end.
    const int at = pattern.Find("%i") >= 0 ? pattern.Find("%i") : pattern.Find("%d");
    CString number;
    number.Format("%d", g_documentCounter);
    name = at >= 0 ? pattern.Left(at) + number + pattern.Mid(at + 2) : pattern + number;
    m_description->setName(name);
    ++g_documentCounter;
}

bool ApplicationObject::loadDescription(DDObjectInfo& request)
{
    std::unique_ptr<DeviceDescription> taken;
    if (auto* carried = dynamic_cast<DeviceDescription*>(request.getObject())) {
        // The application object owns it from now on; the request forgets it.
        request.setObject(nullptr);
        taken.reset(carried);
    } else {
        taken = std::make_unique<DeviceDescription>();
    }
    // From here on the previous description and tree are gone. If reading fails below, the
    // document is left with the new description in whatever state the reader left it.
    installDescription(std::move(taken));
    DeviceDescription& dd = *m_description;

    bool ok = false;
    bool toleratedFailure = false;
    m_readWhole = true;
    CString softwareId, headerText, sourceName, treeType, treeName;
    // Three outcomes: true is a production file, false with an error ends the load, and false
    // without an error means another kind of source, which the last branch looks into.
    if (checkProductionFile(&request, softwareId, headerText, sourceName, treeType, treeName)) {
        m_storageKind = request.getState();
        if (treeType == "DService") {
            setError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR,
                     DocumentSettings::text(DeviceDocError::kTextDServiceProduction));
            ok = false;
        } else {
            ok = loadProductionFile(&request, softwareId, treeType, treeName);
            if (ok)
                dd.setName(GeneralFileInfo::sourceTitle(sourceName));
        }
    } else if (hasError()) {
        ok = false;
    } else {
        // Set by readDescriptionKind together with its return value. The tests below run from the
        // special kinds to the general one: physical description, default-value file, ordinary
        // file, and last a stored data set chosen by the request's state.
        bool isDefaultValueFile = false;
        m_physicalDescription =
            readDescriptionKind(&request, softwareId, headerText, sourceName, true, isDefaultValueFile);
        if (hasError()) {
            ok = false;
        } else {
            m_storageKind = request.getState();
            if (m_physicalDescription) {
                ok = loadPhysicalDescription(&request, true);
            } else if (isDefaultValueFile) {
                DD_DefValueHandler_V_3_0 handler(&dd, request.getName(), false);
                ok = handler.apply();
                m_readWhole = handler.wasReadWhole();
                if (ok) {
                    dd.refreshHelper();
                    dd.getFileInfo().setOpFlag(true);
                    // Whether the tree shows its Lorne elements is the user's
                    // choice ("Show LORNE Elements").
                    setLorneElementsShown(CAppRegistry().readNumber("ViewModel", "LORNE_Model", 0) != 0);
                }
            } else if (request.getKind() == 1) {
                ok = dd.readFromFile(request);
            } else {
                switch (request.getState()) {
                case kStorageNew:
                    applyTreeDefaultFiles();
                    ok = dd.load(false);
                    // Released, not unlocked: the stored article keeps its lock.
                    ok = dd.close() && ok;
                    // Without id and row version the copy no longer refers to the data set it was
                    // read from. The name goes as well; an initialized load gives it an unnamed
                    // title later.
                    dd.setPersistenceId(0);
                    dd.setRowVersion(0);
                    dd.setName(CString());
                    break;
                case kStorageView:
                    ok = dd.load(false);
                    // For viewing, this one error from the database layer is accepted and the load
                    // goes on. It is not hidden: the end of the method still adds it to the error
                    // list, although the result is true.
                    if (!ok && dd.getError() != nullptr && dd.getLastErrorCategory() == "DBInterfaceCat" &&
                        dd.getErrorCode() == 42) {
                        ok = true;
                        toleratedFailure = true;
                    }
                    break;
                case kStorageEdit:
                    ok = dd.open(false);
                    break;
                default:
                    ok = false;
                    break;
                }
            }
        }
    }

    if (ok) {
        // An empty tree type selects the older way, where tree, service mask and rules are loaded
        // one after another. Otherwise loadParamTree does the loading.
        const bool firstGeneration = dd.getTreeType().IsEmpty();
        dd.clearFlagsOnAllObjects(MorivaPartFlags::L_STATE_FIELD, true);
        m_storageKind = request.getState();
        // Without this flag the load ends with the bare description, and no tree is built here.
        if (request.isInitAfterLoad()) {
            if (firstGeneration) {
                ok = loadTree();
                if (ok) {
                    notifyProgress(kProgressLoadingMasks);
                    ok = loadServiceMask();
                    // A mask that does not load leaves no error of its own.
                    if (!ok && !hasError())
                        addError(DeviceDocError::ViewMaskFailed, SEVERITY_ERROR);
                    if (ok && request.isWithRules()) {
                        notifyProgress(kProgressLoadingRules);
                        if (LogicalModel* model = dd.getLogicalModel())
                            model->attachRules(dd.getLogicalModelId(), &dd, dd.getRuleList());
                    }
                    if (ok && m_storageKind == kStorageNew) {
                        // A new document starts as a free working copy, even if the article it was
                        // made from was locked.
                        dd.setLocked(false);
                        dd.setArticle(false);
                        // A physical description is not given an unnamed title and does not use up
                        // a number.
                        if (!m_physicalDescription)
                            nameUnnamed();
                    }
                }
            } else {
                ok = loadParamTree();
                if (ok) {
                    notifyProgress(kProgressLoadingMasks);
                    // The prototype check needs the finished tree, so it follows loadParamTree. A
                    // document opened for viewing is not checked.
                    if (m_storageKind == kStorageEdit) {
                        checkPrototype();
                    } else if (m_storageKind == kStorageNew) {
                        dd.setLocked(false);
                        dd.setArticle(false);
                        checkPrototype();
                        nameUnnamed();
                    }
                }
            }
        }
    }
    if (ok) {
        if (toleratedFailure)
            addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, dd.getError());
        // A new document made from the file is not that file's.
        noteFileOnDisk(m_storageKind == kStorageNew ? CString() : request.getName());
        return true;
    }
    // The description's own error is attached below the general one, so the message can still give
    // the cause.
    addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, dd.getError());
    return false;
}

bool ApplicationObject::loadViewMask(ViewMaskObjectInfo& request)
{
    if (!m_description || !m_rootViewModel)
        return false;
    const bool loaded = m_rootViewModel->loadFromObjectInfo(request);
    // The name is recorded only after a successful load, so a mask that failed does not enter the
    // description.
    if (loaded)
        updateMaskName(request);
    return loaded;
}

void ApplicationObject::updateMaskName(ViewMaskObjectInfo& request)
{
    if (!m_description || !m_rootViewModel)
        return;
    // Position 0 is the user mask; the description's masks follow it.
    const int first = getRangeFirst();
    const int count = getRangeSize();
    const int n = request.getNumber();
    if (n < first || n > first + count)
        return;
    const int layer = n - first;
    // Loading the mask that is already recorded must not mark the document as modified, so an
    // equal name ends the method here.
    if (m_description->getViewMaskNameAt(layer) == request.getName())
        return;
    m_description->setViewMaskName(request.getName(), layer);
    m_description->setModified(true);
    // With another mask in layer 2 the description no longer counts as the article or template it
    // was.
    if (layer == 2) {
        m_description->setArticle(false);
        m_description->setTemplate(false);
    }
}

bool ApplicationObject::loadTree()
{
    notifyProgress(kProgressLoadingTree);
    if (!m_description)
        return false;
    const CString language = DocumentShell::get().getCurrentLanguage();
    m_rootViewModel = std::make_unique<RootViewModel>(m_description.get(), CString(), false);
    const CString id = m_description->getLogicalModelId();
    // The most specific name is tried first. For id "M1" and language "de" the order is "M1_de",
    // "M1_Res", "M1"; without a language "M1_" comes first and "M1_Res" is left out. The first
    // tree that loads ends the search.
    std::vector<CString> names{id + "_" + language};
    if (!language.IsEmpty())
        names.push_back(id + "_Res");
    names.push_back(id);
    bool loaded = false;
    for (const CString& name : names) {
        ViewModelObjectInfo request(name);
        loaded = m_rootViewModel->loadFromObjectInfo(request);
        if (loaded)
            break;
    }
    m_meterTree = false;
    if (!loaded)
        return false;
    finishTreeLoad();
    return true;
}

void ApplicationObject::finishTreeLoad()
{
    resolveLinksInTree(m_rootViewModel.get(), m_rootViewModel.get());
    m_rootViewModel->prepareModels(true);
    // Done last, so that modified marks set while links and models were prepared go as well and a
    // freshly opened document does not look changed.
    clearTreeFlags();
}

void ApplicationObject::clearTreeFlags()
{
    // Only an explicit 0 in the settings keeps the flags; a missing entry reads as 1. The
    // description is used unchecked from here, so callers need one in place.
    if (DocumentSettings::readNumber("ViewModelCat", "ClearFlags", 1) == 0)
        return;
    m_description->clearFlagsOnAllObjects(MorivaPartFlags::L_MODIFIED | MorivaPartFlags::L_STATE_UNCONFIRMED, true);
    m_description->setFlagsOnAllObjects(MorivaPartFlags::L_STATE_CONFIRMED);
}

bool ApplicationObject::loadServiceMask()
{
    const CString name =
        DocumentSettings::readMachineText(DocumentSettings::kSection, "ServiceMask", "ServiceViewMask");
    const FileString path(name, DocumentSettings::kSection, "ViewModelMask", "y:\\MeterDatasCat\\", "ttm", CString(),
                          false, DefaultFolderKind::ProgramFolder);
    ViewMaskObjectInfo request(path, 1);
    request.setNumber(-1);
    return loadDescriptionMasks(&request);
}

// Loads the requested mask, then the masks the description names. With named masks the loop starts
// at position 1; without them three layers are tried. Storage kind "view" is more tolerant in both
// ways and makes the tree read-only at the end.
bool ApplicationObject::loadDescriptionMasks(ViewMaskObjectInfo* request)
{
    notifyProgress(kProgressLoadingMasks);
    if (request == nullptr)
        return false;
    const bool viewOnly = m_storageKind == kStorageView;
    bool result = loadFromObjectInfo(request);
    if (!m_description || !m_rootViewModel)
        return result;
    const CString treePath = m_rootViewModel->getFilePath();
    const int names = m_description->getViewMaskCount();
    if (names > 0) {
        // The first failure ends the loop and becomes the result. The one exception is the mask at
        // position 1 of a document opened for viewing, whose failure is ignored.
        for (int i = 1; i < names && result; ++i) {
            ViewMaskObjectInfo next(m_description->getViewMaskNameAt(i), 1);
            next.setNumber(-1);
            (void)treePath;
            result = loadFromObjectInfo(&next);
            if (!result && i == 1 && viewOnly)
                result = true;
        }
        if (result && viewOnly)
            m_rootViewModel->setTreeReadOnly(true);
        return result;
    }
    if (!result)
        return result;
    bool last = result;
    for (int layer = 0; layer < 3; ++layer) {
        // When not viewing, the first layer that fails ends the loop, and that failure is
        // returned. When viewing, all three layers are tried and the result is that of the third.
        if (!last && !viewOnly)
            break;
        ViewMaskObjectInfo next(m_description->getViewMaskNameAt(layer), 1);
        next.setNumber(-1);
        last = loadFromObjectInfo(&next);
        if (layer == 2 && last && viewOnly)
            m_rootViewModel->setTreeReadOnly(true);
    }
    return last;
}

bool ApplicationObject::loadRules()
{
    // With no tree, description or logical model there is nothing to attach, and that counts as
    // success.
    if (!m_rootViewModel || !m_description || m_description->getLogicalModel() == nullptr)
        return true;
    bool result = true;
    const StringList& rules = m_rootViewModel->getRulesList();
    for (int i = 0; i < rules.getCount(); ++i)
        result = m_description->getLogicalModel()->attachRules(rules.getAt(i), m_description.get(),
                                                                m_description->getRuleList());
    return result;
}

bool ApplicationObject::createMeterTree(bool useFirmwareVersion)
{
    notifyProgress(kProgressLoadingTree);
    m_rootViewModel.reset();
    // Gives back one number, so the next document can use it again. The test keeps the counter
    // from falling below 0.
    if (g_documentCounter > 0)
        --g_documentCounter;
    if (useFirmwareVersion && m_description) {
        CString firmware;
        // A version recorded in the file info replaces the description's own, but only if it is
        // not empty. This happens before the tree is built on the description.
        m_description->getFileInfo().getValue("FirmwareVersion", firmware);
        m_description->getFileInfo().resetError();
        if (!firmware.IsEmpty())
            m_description->setFirmwareVersion(firmware);
    }
    CString caption = DocumentSettings::text(6006);
    if (caption.IsEmpty())
        caption = "Meter";
    m_rootViewModel = std::make_unique<RootViewModel>(m_description.get(), caption, true);
    ViewMaskObjectInfo empty(CString(), 1);
    empty.setNumber(-1);
    // The request goes to loadViewMask, which refuses to work without description and tree, so the
    // root has to be created before this call.
    if (!loadFromObjectInfo(&empty))
        return false;
    resolveLinksInTree(m_rootViewModel.get(), m_rootViewModel.get());
    m_meterTree = true;
    return loadServiceMask();
}

// --- the file on disk

void ApplicationObject::noteFileOnDisk(const CString& path)
{
    // Only a path beginning with '/' is a file whose state can be remembered. An empty path or any
    // other name clears the stamp, and fileChangedOnDisk then answers false.
    m_fileOnDisk = !path.IsEmpty() && path[0] == '/' ? platform::FileStamp::of(platform::toFileSystemPath(path))
                                                     : platform::FileStamp();
}

bool ApplicationObject::fileChangedOnDisk(const CString& path) const
{
    if (!m_fileOnDisk.exists || path.IsEmpty() || path[0] != '/')
        return false;
    const platform::FileStamp now = platform::FileStamp::of(platform::toFileSystemPath(path));
    // A change means that the same target still exists with a different stamp. A deleted file, or
    // a path that now leads to another target, is not reported as changed.
    return now.exists && now.target == m_fileOnDisk.target && now != m_fileOnDisk;
}

// --- storing

int ApplicationObject::storeToObjectInfo(ObjectInfo* request, bool headerOnly)
{
    if (request == nullptr)
        return 0;
    // Zero means success and is also the answer when there is nothing to store, as for a null
    // request or a missing tree.
    int result = 0;
    if (auto* dd = dynamic_cast<DDObjectInfo*>(request)) {
        result = storeDescription(*dd, headerOnly);
    } else if (auto* mask = dynamic_cast<ViewMaskObjectInfo*>(request)) {
        result = storeViewMask(*mask, headerOnly);
    } else if (dynamic_cast<ViewModelObjectInfo*>(request) != nullptr) {
        result = m_rootViewModel ? m_rootViewModel->storeToObjectInfo(*request, request->isAppend()) : 0;
    }
    // Other views of the database are told only about data sets that really went there: kind 0,
    // stored without error, with the database open.
    if (result == 0 && request->getKind() == 0 && DocumentShell::get().isDatabaseOpen())
        DocumentShell::get().notifyDataSetStored();
    return result;
}

int ApplicationObject::storeDescription(DDObjectInfo& request, bool headerOnly)
{
    if (!m_description)
        return 0;
    DeviceDescription& dd = *m_description;
    if (dd.getRuleList().getCount() > 0)
        dd.checkRules();
    int result = 0;
    if (!headerOnly && request.getKind() == 0) {
        // The name must be set before the visitor below runs, because its text is built from it:
        // "Meter1" becomes "Meter1.ddx" for an article and "Meter1.ddo" otherwise.
        dd.setName(request.getName());
        bool stored = false;
        if (request.isStoreWhole()) {
            if (m_rootViewModel) {
                // Runs before the store, so that the texts it writes into the tree are there when
                // the description is written.
                LorneUpdateVisitor lorne(2, dd.getName() + (dd.isArticle() ? ".ddx" : ".ddo"));
                runVisitor(&lorne);
            }
            stored = dd.store(false);
        } else {
            stored = dd.store(true);
        }
        // A failed store whose error code is 0 is returned as 1, since 0 would tell the caller
        // that it had worked.
        result = stored ? 0 : static_cast<int>(dd.getErrorCode() != 0 ? dd.getErrorCode() : 1);
    } else if (request.isWithConverters()) {
        result = storeProductionFile(&request, dd.getTreeType(), headerOnly) ? 0 : 1;
    } else {
        result = dd.writeToFile(request) ? 0 : static_cast<int>(dd.getErrorCode() != 0 ? dd.getErrorCode() : 1);
    }
    // After a success the document is an ordinary one open for editing, even if it was new or only
    // viewed before. The modified marks go and the tree accepts input again. After a failure these
    // states stay, so the changes still count as unsaved.
    if (result == 0) {
        m_storageKind = kStorageEdit;
        request.setState(kStorageEdit);
        dd.setModified(false);
        dd.clearFlagsOnAllObjects(MorivaPartFlags::L_MODIFIED, true);
        if (m_rootViewModel)
            m_rootViewModel->setTreeReadOnly(false);
    }
    DocumentShell::get().refreshActiveDocument();
    return result;
}

int ApplicationObject::storeViewMask(ViewMaskObjectInfo& request, bool headerOnly)
{
    if (!m_description || !m_rootViewModel)
        return 0;
    const int n = request.getNumber();
    // The number is a position in the tree's list of masks, and valid ones run from 0 to the count
    // minus 1. A request still holding -1 therefore stores nothing.
    if (n < 0 || n >= m_rootViewModel->getViewMaskCount())
        return 0;
    ViewMask* mask = m_rootViewModel->getViewMask(n);
    if (mask == nullptr)
        return 0;
    // A new name starts a new mask, whose counted version begins at 0. Under the same name the
    // version goes up by one, so 4 becomes 5. A header-only request never renames the mask.
    if (request.getName() != mask->getName() && !headerOnly) {
        if (request.getKind() == 0) {
            // The old data set is unlocked while the mask still holds its handle. Only then is the
            // handle set to 0, so the mask is no longer tied to the old data set when it is
            // stored.
            mask->unlock();
            mask->setDataSetHandle(0);
        }
        mask->setName(request.getName());
        if (request.isCountVersion())
            mask->setFileVersionNr(0);
    } else if (request.isCountVersion()) {
        mask->setFileVersionNr(static_cast<std::uint16_t>(mask->getFileVersionNr() + 1));
    }
    int result = 0;
    if (request.getKind() == 0) {
        result = mask->store(false) ? 0 : static_cast<int>(mask->getErrorCode() != 0 ? mask->getErrorCode() : 1);
    } else {
        // A mask file that cannot be written gives -1, unlike the database way, which passes on
        // the mask's error code, or 1 if there is none.
        result = mask->writeToFile(request) ? 0 : -1;
    }
    // The description takes over the mask's name only after the mask itself has been stored, so a
    // failed store leaves the recorded name alone.
    if (result == 0)
        updateMaskName(request);
    return result;
}
