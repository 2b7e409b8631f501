/*
 * Runs a parameter tree from its root: loading and saving the view-model file, replacing view
 * masks, and keeping the lookups and preparation lists that point into the tree. A load request is
 * sorted by its type; a file request tries the possible file names, opens one through the header
 * object and reads the root record from its stream. Nodes entered in the lookups get this root as
 * their registry, and unregisterNode takes a node out of all of them again. Destruction switches
 * that bookkeeping off before the children are deleted.
 */
#include "viewmodelcat/framework/RootViewModel.h"

#include "viewmodelcat/framework/Res2ndGenModel.h"

#include <sstream>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "base/FileString.h"
#include "base/FileTokenReader.h"
#include "base/ProgressSaveStatusBar.h"
#include "base/ResourceMgmt.h"
#include "base/StringKey.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "viewmodelcat/framework/MaskAssignment.h"
#include "viewmodelcat/framework/NodeLines.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/framework/ResourceText.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"

namespace {

constexpr UINT kLoadingText = 14503;
constexpr int kLoadProgressStep = 20;

} // namespace

// --- ViewModelInfo

ViewModelInfo::ViewModelInfo()
{
    setFormatName(kFormatName);
}

CString ViewModelInfo::getEntry(const CString& key)
{
    CString value;
    return getValue(key, value) ? value : CString();
}

CString ViewModelInfo::getDeviceMask()
{
    return getEntry("DeviceMask");
}

void ViewModelInfo::buildLists()
{
    // Joins the numbered entries and splits them again, so one entry may carry several items: with
    // a count of 2, DEF0 "A|B" and DEF1 "C" become "A|B|C|" and give A, B and C. Missing numbers
    // are skipped. Items are added to what the lists already hold, so a second run on filled lists
    // would double them.
    const int n = getDeclarationCount();
    auto build = [this, n](const char* prefix, StringList& list) {
        CString joined;
        for (int i = 0; i < n; ++i) {
            CString value;
            if (getValue(CString(prefix) + uint64ToString(static_cast<std::uint64_t>(i)), value))
                joined += value + "|";
        }
        int start = 0;
        for (CString item = joined.Tokenize("|", start); !item.IsEmpty(); item = joined.Tokenize("|", start))
            list.add(item);
    };
    build("DEF", m_defList);
    build("Rules", m_rulesList);
}

const StringList& ViewModelInfo::getDefList()
{
    // One filled list is enough to show that the lists were built, even if the other stayed empty.
    // A header with neither kind of entry is searched again on each call.
    if (m_defList.getCount() == 0 || m_rulesList.getCount() == 0)
        if (m_defList.getCount() == 0 && m_rulesList.getCount() == 0)
            buildLists();
    return m_defList;
}

const StringList& ViewModelInfo::getRulesList()
{
    // Called for its side effect: it builds both lists when needed.
    getDefList();
    return m_rulesList;
}

ViewModelObjectInfo::ViewModelObjectInfo(const CString& name) : ObjectInfo(name, 1, false) {}

// --- RootViewModel

RootViewModel::RootViewModel(DeviceDescription* description, const CString& title, bool buildGenericTree)
{
    setDescription(description);
    setTitle(title);
    if (description)
        description->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    if (buildGenericTree)
        buildGenericTreeFromTemplates();
}

RootViewModel::~RootViewModel()
{
    holdNotifications();
    // Set before the children go, so that a node unregistering during its deletion returns at once
    // instead of working on the emptied indexes. The enumeration values and masks are cleared
    // after the children, so whatever a node still holds of them stays valid until it is gone.
    m_tearingDown = true;
    m_lorneMap.removeAll();
    m_nodeKeyIndex.clear();
    m_keyOfNode.clear();
    m_inLorneMap.clear();
    deleteChildren();
    m_enumValueIndex.clear();
    m_viewMasks.clear();
}

bool RootViewModel::isReadWrite(bool nodeOnly, int first, int last, bool force) const
{
    if (m_treeReadOnly && !force)
        return false;
    return NodeModel::isReadWrite(nodeOnly, first, last, force);
}

bool RootViewModel::isReadWriteInTree(bool nodeOnly, bool force) const
{
    if (m_treeReadOnly && !force)
        return false;
    return NodeModel::isReadWriteInTree(nodeOnly, force);
}

NodeModel* RootViewModel::findByKey(std::uint32_t key)
{
    // The index is tried first; a key not entered there is left to the search of the base class.
    auto found = m_nodeKeyIndex.find(key);
    if (found != m_nodeKeyIndex.end())
        return found->second;
    return NodeModel::findByKey(key);
}

void RootViewModel::subjectGone(AdvSubject* subject)
{
    ViewModel::subjectGone(subject);
    // The tree is built against the description and cannot stay without it. The children are
    // deleted while the pointer is still set, and only then is it cleared.
    if (getDescription() && subject == static_cast<AdvSubject*>(getDescription())) {
        deleteChildren();
        setDescription(nullptr);
    }
}

// --- indexes

void RootViewModel::registerModel(NodeModel* node)
{
    if (!node || m_tearingDown)
        return;
    const std::uint32_t key = node->getNodeKey();
    // A node registered again may have changed its key: going from 5 to 9, its entry under 5 is
    // dropped, but only if it still points to this node. When two nodes share a key the later one
    // takes the entry, and the check keeps the earlier one from removing it.
    auto previous = m_keyOfNode.find(node);
    if (previous != m_keyOfNode.end()) {
        auto entry = m_nodeKeyIndex.find(previous->second);
        if (entry != m_nodeKeyIndex.end() && entry->second == node)
            m_nodeKeyIndex.erase(entry);
    }
    m_nodeKeyIndex[key] = node;
    m_keyOfNode[node] = key;
    node->setRegistry(this);
}

void RootViewModel::registerLorneNumber(std::istream& in, NodeModel* node)
{
    m_lorneMap.registerFromStream(in, node);
    if (node) {
        m_inLorneMap[node] = true;
        node->setRegistry(this);
    }
}

void RootViewModel::unregisterNode(NodeModel* node)
{
    if (m_tearingDown || !node)
        return;
    auto keyed = m_keyOfNode.find(node);
    if (keyed != m_keyOfNode.end()) {
        // The remembered key is used rather than the node's present one, which may have changed
        // since registration. The entry is left alone if another node has taken it over.
        auto entry = m_nodeKeyIndex.find(keyed->second);
        if (entry != m_nodeKeyIndex.end() && entry->second == node)
            m_nodeKeyIndex.erase(entry);
        m_keyOfNode.erase(keyed);
    }
    // The erase tells whether the node was ever entered, so the Lorne map is only touched for
    // nodes that are in it.
    if (m_inLorneMap.erase(node))
        m_lorneMap.unregisterNode(node);
    auto drop = [node](std::vector<NodeModel*>& list) { std::erase(list, node); };
    drop(m_group1);
    drop(m_group2);
    drop(m_group3);
    drop(m_group4);
    drop(m_arrowModels);
    if (m_configurationModel == node)
        m_configurationModel = nullptr;
}

void RootViewModel::addTo(std::vector<NodeModel*>& list, NodeModel* model)
{
    if (!model)
        return;
    // Duplicates are not filtered: a model added twice is prepared twice, while unregisterNode
    // removes every occurrence.
    list.push_back(model);
}

void RootViewModel::setConfigurationModel(NodeModel* model)
{
    m_configurationModel = model;
    if (model)
        model->setRegistry(this);
}

int RootViewModel::getPrepareGroupCount(int group) const
{
    switch (group) {
    case 1: return static_cast<int>(m_group1.size());
    case 2: return static_cast<int>(m_group2.size());
    case 3: return static_cast<int>(m_group3.size());
    case 4: return static_cast<int>(m_group4.size());
    default: return 0;
    }
}

void RootViewModel::prepareModels(bool flag)
{
    // The loops below walk the lists directly, so a prepare call must not add models to them or
    // unregister any.
    if (m_configurationModel)
        m_configurationModel->prepare(flag);
    for (NodeModel* model : m_group1)
        model->prepare(flag);
    // These models watch the meter's configuration without observing it:
    // a changed configuration reaches them here.
    for (auto* group : {&m_group2, &m_group3, &m_group4})
        for (NodeModel* model : *group) {
            model->prepare(flag);
            if (auto* watching = dynamic_cast<Res2ndGenModel*>(model))
                watching->replayFirstWatched();
        }
    for (NodeModel* model : m_arrowModels)
        model->prepare(flag);
}

namespace {

void resetPreparedBelow(NodeModel* node, bool flag)
{
    if (auto* model = dynamic_cast<Res2ndGenModel*>(node))
        model->resetPrepared(flag);
    for (int i = 0; i < node->childCount(); ++i)
        if (NodeModel* child = node->child(i))
            resetPreparedBelow(child, flag);
}

} // namespace

void RootViewModel::resetPrepared(bool flag)
{
    resetPreparedBelow(this, flag);
    // A configuration model with a parent is left to the walk over the tree; one without a parent
    // hangs outside it and is reset here.
    if (auto* model = dynamic_cast<Res2ndGenModel*>(m_configurationModel))
        if (model->parent() == nullptr)
            model->resetPrepared(flag);
}

void RootViewModel::stepLoadProgress()
{
    // The progress display exists only while loadViewModelFile runs; at other times a step does
    // nothing.
    if (m_loadProgress)
        m_loadProgress->step();
}

EnumValue* RootViewModel::getEnumValue(const CString& text)
{
    CString key = text;
    key.MakeUpper();
    // The lookup creates an empty slot for a new text, which is filled once. After "On", a request
    // for "ON" returns the same value, still spelled "On". The pointer stays valid until the root
    // is destroyed.
    auto& slot = m_enumValueIndex[key];
    if (!slot)
        slot = std::make_unique<EnumValue>(text, this);
    return slot.get();
}

// --- masks

ViewMask* RootViewModel::getViewMask(int i) const
{
    return i >= 0 && i < getViewMaskCount() ? m_viewMasks[static_cast<size_t>(i)].get() : nullptr;
}

void RootViewModel::insertViewMask(ViewMask* mask, int index)
{
    // Takes ownership of the mask. An index of -1, or one past the last mask, appends.
    if (index < 0 || index >= getViewMaskCount())
        m_viewMasks.emplace_back(mask);
    else
        m_viewMasks.emplace(m_viewMasks.begin() + index, mask);
}

void RootViewModel::removeViewMask(int i)
{
    if (i < 0 || i >= getViewMaskCount())
        return;
    // The elements have to leave the tree while the mask still exists, since the erase deletes it.
    // Later masks move down by one index.
    removeMaskElementDeep(i);
    m_viewMasks.erase(m_viewMasks.begin() + i);
}

bool RootViewModel::hasModifiedViewMask() const
{
    for (const auto& mask : m_viewMasks)
        if (mask->isModified())
            return true;
    return false;
}

CString RootViewModel::maskKindName(int index) const
{
    static constexpr UINT kFixed[] = {14509, 14514, 14507, 14515, 14516, 14520, 14519};
    static constexpr UINT kSpecial[] = {14517, 14518};
    const int u = m_userMaskCount;
    const int f = m_fixedMaskCount;
    const int s = m_specialMaskCount;
    UINT id = 0;
    // Masks are ordered user, fixed, special. With counts 1, 7 and 2, index 0 gives 14510, index 1
    // gives 14509, index 7 gives 14519 and index 8 gives 14517; index 10 is "undef". User masks
    // after the first have no name here either. The limits 7 and 2 keep larger counts inside the
    // tables.
    if (index == 0 && u > 0)
        id = 14510;
    else if (index >= u && index < u + f && index - u < 7)
        id = kFixed[index - u];
    else if (index >= u + f && index < u + f + s && index - u - f < 2)
        id = kSpecial[index - u - f];
    const CString text = id ? resourceText::load(id) : CString();
    return text.IsEmpty() ? CString("undef") : text;
}

// --- loading and saving

bool RootViewModel::loadFromObjectInfo(ObjectInfo& info)
{
    if (dynamic_cast<ViewMaskObjectInfo*>(&info))
        return loadViewMask(info);
    if (dynamic_cast<ViewModelObjectInfo*>(&info))
        return loadViewModelFile(info.getName());
    return false;
}

bool RootViewModel::loadViewMask(ObjectInfo& info)
{
    // The cast relies on loadFromObjectInfo having checked the type of the request.
    auto& request = static_cast<ViewMaskObjectInfo&>(info);
    const int index = request.getNumber();
    // An index of -1 asks for an additional mask. Otherwise the old mask goes before the new one
    // is read, and it does not come back if reading fails.
    if (index != -1)
        removeViewMask(index);
    auto* mask = new ViewMask;
    if (mask->readFromFile(request)) {
        assignViewMaskToTree(this, mask, index);
        refreshInheritedReadOnly();
        return true;
    }
    // The first read failed, so an empty mask takes the place. That is all a request without a
    // name needs; a named one is read once more with kind 1, and the empty mask remains even if
    // this read fails and the result is false.
    createEmptyViewMaskForTree(this, mask, index);
    if (request.getName().IsEmpty())
        return true;
    request.setKind(1);
    const bool read = mask->readFromFile(request);
    if (read)
        refreshInheritedReadOnly();
    return read;
}

bool RootViewModel::openAndRead(const CString& path)
{
    DeviceDescription* description = getDescription();
    LogicalModel* logical = description ? description->getLogicalModel() : nullptr;
    m_fileInfo.setParent(logical ? &logical->getFileInfo() : nullptr);
    std::istream* in = m_fileInfo.openForReading(path, 0);
    if (!in || !m_fileInfo.isOk()) {
        // Closed here so that the caller can try the next file name with the same header object.
        // After a success the file stays open and loadViewModelFile closes it.
        m_fileInfo.close();
        return false;
    }
    m_rootName = m_fileInfo.getSourceName();
    // Reading reports no result, so true means that the file was opened, not that its records were
    // all understood.
    readTree(*in);
    return true;
}

bool RootViewModel::loadViewModelFile(const CString& name)
{
    CString format;
    // The second insert is the text "%i" itself, which leaves a "%i" in the result: "Loading %s:
    // %s" with the name Meter becomes "Loading Meter: %i". The resource must therefore hold
    // exactly two "%s"; with a "%i" of its own it is refused and the bare name is shown.
    if (!resourceText::substitute(format, resourceText::load(kLoadingText), {name, "%i"}))
        format = name;
    m_loadProgress = std::make_unique<ProgressSaveStatusBar>(format, kLoadProgressStep, -1);
    bool loaded = false;
    // The plain name comes first and "_01" second; the first file that opens ends the search.
    for (const char* postfix : {"", "_01"}) {
        const FileString path(name, "ZuraViv", "ViewModel", CString(), "tvm", postfix, false,
                              DefaultFolderKind::ProgramFolder);
        if (openAndRead(path)) {
            loaded = true;
            break;
        }
    }
    m_fileInfo.close();
    m_loadProgress.reset();
    return loaded;
}

void RootViewModel::readTree(std::istream& in)
{
    m_builtWithoutTree = false;
    CString library;
    const CString resourceName = m_fileInfo.getEntry("ResDLL");
    if (!resourceName.IsEmpty())
        library = ResourceMgmt::findLibraryInFolder(DD_DefValueFileInfo::getLanguageFolder(), resourceName);
    // An instance someone else holds is theirs to delete.
    const bool ownLibrary = LinkedResourceMgmt::peekInstance() == nullptr;
    // The peek above has to come first, since afterwards an instance exists in either case and its
    // owner could no longer be told.
    LinkedResourceMgmt* manager = LinkedResourceMgmt::getInstance(library.GetString());
    const std::streampos start = in.tellg();
    if (readFileToken(in) != "RootViewModel") {
        // The leading word is optional, so any other token is given back by returning to the
        // start. The state is cleared first because seeking has no effect on a stream that has
        // failed.
        in.clear();
        in.seekg(start);
    }
    readRootRecord(in);
    if (ownLibrary)
        manager->deleteInstance();
}

void RootViewModel::readRootRecord(std::istream& in)
{
    // Set here as well because this method can be called without readTree; it also changes the
    // image index from 9 to 8.
    m_builtWithoutTree = false;
    readRecord(in, m_lorneMap, getDescription(), this);
}

int RootViewModel::storeToObjectInfo(ObjectInfo& info, bool append)
{
    const CString name = info.getName();
    CString path;
    const FileString asPath(name);
    // A name that equals its own file title has neither folder nor extension and is completed from
    // the registry: Meter with folder "out" and the defaults becomes "out/Meter_01.tvm", or
    // "Meter_01.tvm" without a folder. Anything else is taken as a full path.
    if (asPath.getFileTitle() != name) {
        path = name;
    } else {
        CAppRegistry registry;
        const CString folder = registry.readString("ZuraViv", "ViewModelPath", CString());
        const CString ext = registry.readString("ZuraViv", "ViewModelExt", "tvm");
        const CString postfix = registry.readString("ZuraViv", "RootViewModelPostfix", "_01");
        path = folder.IsEmpty() ? name + postfix + "." + ext : folder + "/" + name + postfix + "." + ext;
    }
    DeviceDescription* description = getDescription();
    LogicalModel* logical = description ? description->getLogicalModel() : nullptr;
    ViewModelInfo file;
    file.setParent(logical ? &logical->getFileInfo() : nullptr);
    file.setHeaderText(logical ? logical->getFileInfo().getSourceName() : CString());
    file.setSourceName(path);
    file.setFileName(path);
    if (!file.openForWritingChecked(append) || !file.getOutputStream()) {
        file.close();
        return 1;
    }
    // Changed only once the file is open, so a failed attempt keeps the earlier path.
    m_rootName = file.getSourceName();
    writeTree(*file.getOutputStream());
    // A failing close counts as an error too, so 1 can also come after the body was written.
    return file.close() ? 0 : 1;
}

void RootViewModel::writeTree(std::ostream& out)
{
    writeNodeLines(out, m_lorneMap, getDescription(), this, 0);
}
