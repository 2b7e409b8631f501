#pragma once
// The top of one parameter tree: the description it is built against, the
// view masks, the indexes by node key, enumeration text and Lorne number,
// the preparation lists and the header of the view-model file. It owns its
// tree, its masks and its enumeration values; the indexes own nothing and
// a node that goes leaves every one of them. GUI thread.
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "base/GeneralFileInfo.h"
#include "base/StringList.h"
#include "meterinterfacecat/morivacat/ObjectInfo.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "viewmodelcat/framework/LORNEMap.h"

class ProgressSaveStatusBar;
class ViewMask;

// The header of a view-model file.
class ViewModelInfo : public GeneralFileInfo {
public:
    static constexpr const char* kFormatName = "View_Model_Version_V_1_9";

    ViewModelInfo();
    ~ViewModelInfo() override = default;

    CString getDeviceMask();
    const StringList& getDefList();
    const StringList& getRulesList();
    void buildLists();
    // An entry; empty when the header has none.
    CString getEntry(const CString& key);

private:
    StringList m_defList;
    StringList m_rulesList;
};

// A request to load a view-model file by its name.
class ViewModelObjectInfo : public ObjectInfo {
public:
    explicit ViewModelObjectInfo(const CString& name);
    ~ViewModelObjectInfo() override = default;
};

class RootViewModel : public ViewModel {
public:
    static constexpr const char* kConstructorName = "ConstructorName";

    RootViewModel(DeviceDescription* description, const CString& title, bool buildGenericTree);
    ~RootViewModel() override;

    bool isReadWrite(bool nodeOnly, int first, int last, bool force) const override;
    bool isReadWriteInTree(bool nodeOnly, bool force) const override;
    NodeModel* findByKey(std::uint32_t key) override;
    int getImageIndex() const override { return m_builtWithoutTree ? 9 : 8; }
    void subjectGone(AdvSubject* subject) override;

    // A view mask (ViewMaskObjectInfo) or the view-model file
    // (ViewModelObjectInfo); true on success.
    virtual bool loadFromObjectInfo(ObjectInfo& info);
    // 0 when written, 1 when the file cannot be opened. The body is the
    // node-line dump of writeTree, kept as it has always been written: it
    // cannot always be read back (a view model's spec is written as its
    // title alone, so AVAILABLE, TYPE, NoButton and enumeration fields are
    // lost; models write their class names, not their record kinds, and no
    // extra tokens).
    virtual int storeToObjectInfo(ObjectInfo& info, bool append);
    virtual void writeTree(std::ostream& out);
    virtual CString maskKindName(int index) const;

    // --- the view-model body
    // The body of an opened file: "RootViewModel" optional, then the root
    // record.
    void readTree(std::istream& in);
    // The root record alone, as the generic tree gives it.
    void readRootRecord(std::istream& in);

    // --- masks
    ViewMask* getViewMask(int i) const;
    int getViewMaskCount() const { return static_cast<int>(m_viewMasks.size()); }
    void insertViewMask(ViewMask* mask, int index);
    void removeViewMask(int i);
    bool hasModifiedViewMask() const;

    // --- indexes
    void registerModel(NodeModel* node);
    // Enters the node under the Lorne number read from the stream.
    void registerLorneNumber(std::istream& in, NodeModel* node);
    void unregisterNode(NodeModel* node);
    void stepLoadProgress();
    EnumValue* getEnumValue(const CString& text);
    LORNEMap& getLorneMap() { return m_lorneMap; }

    void setConfigurationModel(NodeModel* model);
    NodeModel* getConfigurationModel() const { return m_configurationModel; }
    void addToPrepareGroup1(NodeModel* model) { addTo(m_group1, model); }
    void addToPrepareGroup2(NodeModel* model) { addTo(m_group2, model); }
    void addToPrepareGroup3(NodeModel* model) { addTo(m_group3, model); }
    void addToPrepareGroup4(NodeModel* model) { addTo(m_group4, model); }
    void addArrowModel(NodeModel* model) { addTo(m_arrowModels, model); }
    int getPrepareGroupCount(int group) const;
    int getArrowModelCount() const { return static_cast<int>(m_arrowModels.size()); }
    int getKeyIndexCount() const { return static_cast<int>(m_nodeKeyIndex.size()); }
    // The configuration model, then groups 1 to 4 (each model of groups 2
    // to 4 replays its first watch right after), then the arrow models.
    void prepareModels(bool flag);
    // Clears the prepared flag of every second-generation model of the tree.
    void resetPrepared(bool flag);

    const CString& getFilePath() const { return m_rootName; }
    void setTreeReadOnly(bool value) { m_treeReadOnly = value; }
    bool isTreeReadOnly() const { return m_treeReadOnly; }
    bool isBuiltWithoutTree() const { return m_builtWithoutTree; }
    void setUserMaskCount(int n) { m_userMaskCount = n; }
    void setFixedMaskCount(int n) { m_fixedMaskCount = n; }
    void setSpecialMaskCount(int n) { m_specialMaskCount = n; }
    int getUserMaskCount() const { return m_userMaskCount; }
    int getFixedMaskCount() const { return m_fixedMaskCount; }
    int getSpecialMaskCount() const { return m_specialMaskCount; }

    ViewModelInfo& getFileInfo() { return m_fileInfo; }
    CString getHelpFile() { return m_fileInfo.getEntry("HelpFile"); }
    CString getDeviceMask() { return m_fileInfo.getDeviceMask(); }
    CString getSpecVersionInfo() { return m_fileInfo.getEntry("SpecVersionInfo"); }
    const StringList& getRulesList() { return m_fileInfo.getRulesList(); }

    // Depth of the records being read; deeper records are refused.
    static constexpr int kMaxRecordDepth = 64;
    int enterRecord() { return ++m_readDepth; }
    void leaveRecord() { --m_readDepth; }

private:
    static void addTo(std::vector<NodeModel*>& list, NodeModel* model);
    // The tree of the description's objects from the view templates.
    void buildGenericTreeFromTemplates();
    bool loadViewMask(ObjectInfo& info);
    bool loadViewModelFile(const CString& name);
    bool openAndRead(const CString& path);

    std::vector<std::unique_ptr<ViewMask>> m_viewMasks;
    ViewModelInfo m_fileInfo;
    std::unordered_map<std::uint32_t, NodeModel*> m_nodeKeyIndex;
    std::unordered_map<const NodeModel*, std::uint32_t> m_keyOfNode;
    std::unordered_map<const NodeModel*, bool> m_inLorneMap;
    std::unique_ptr<ProgressSaveStatusBar> m_loadProgress;
    // Case-insensitive: keyed by the upper-case text.
    std::map<CString, std::unique_ptr<EnumValue>> m_enumValueIndex;
    std::vector<NodeModel*> m_group2, m_group3, m_group4, m_group1;
    NodeModel* m_configurationModel = nullptr;
    std::vector<NodeModel*> m_arrowModels;
    CString m_rootName = kConstructorName;
    LORNEMap m_lorneMap;
    bool m_treeReadOnly = false;
    int m_specialMaskCount = 0;
    int m_fixedMaskCount = 0;
    int m_userMaskCount = 0;
    bool m_builtWithoutTree = true;
    bool m_tearingDown = false;
    int m_readDepth = 0;
};
