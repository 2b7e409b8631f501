#pragma once
// The document that holds one device description with its view-model tree:
// loading from a request, the save visitors, the modified state and the
// question before closing, the title, the tree's display settings and the
// commands that need no meter. Every visitor of the documents runs on it
// through applyVisitor. GUI thread only.
#include <functional>
#include <memory>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DocumentShell.h"
#include "app/shell/BaseDoc.h"
#include "app/shell/TreeDocument.h"
#include "base/AdvSubject.h"
#include "platform/CString.h"

class CInfoDialog;
class DeviceDescription;
class GroupFieldParamDialogs;
class ErrorHandlerInterface;
class ObjectInfo;
class RootViewModel;

// What the tree, its node views, the child frame and the detail view
// follow; every setter notifies, changed or not.
class TreeSettings : public AdvSubject {
public:
    bool isForceNodeRebuild() const { return m_forceNodeRebuild; }
    void setForceNodeRebuild(bool value);
    bool isDocumentOpen() const { return m_documentOpen; }
    void setDocumentOpen(bool value);
    bool isShowTreeLeaves() const { return m_showTreeLeaves; }
    void setShowTreeLeaves(bool value);

private:
    bool m_forceNodeRebuild = false;
    bool m_documentOpen = true;
    bool m_showTreeLeaves = true;
};

class DeviceDoc : public BaseDoc, public TreeDocument, public DocumentAccess, public AdvSubject {
public:
    enum Command : int {
        kSave = 57603,
        kSaveAs = 57604,
        kShowTreeLeaves = 48029,
        kViewMaskInfo = 48040,
        kResetFieldParam = 48045,
        kGroupFieldParam = 48063,
        kResetTreeIcon = 48076,
        kCertification = 48086,
        kExtendedCertification = 48087,
        kSaveLogicalModel = 48088,
        kSaveDefFile = 48092,
        kObjectTextFile = 48093,
        kSaveLddFile = 48095,
        kSapSummary = 48096,
    };
    static constexpr const char* kObjectTextFileName = "DDObjectText.csv";
    static constexpr const char* kCategory = "ServiceDevicDescr";
    // The logical models whose trees offer "Group Field Param".
    static constexpr const char* kGroupFieldModels[2] = {"Param21", "Param20"};

    DeviceDoc();
    ~DeviceDoc() override;
    DeviceDoc(const DeviceDoc&) = delete;
    DeviceDoc& operator=(const DeviceDoc&) = delete;

    // --- the document's virtual operations
    virtual void clearFieldParamFlags();
    virtual void relayoutTreeView();
    virtual CString getSummaryMaskName();
    virtual bool querySaveModified(bool ask);
    virtual bool isModifiedDeep() const;
    virtual bool saveDocument();
    virtual CString getTitleText();
    // Shows the holder's errors when it has any; the report's answer, or 0.
    virtual int reportErrors(ErrorHandlerInterface* errors, bool clear, UINT buttons = 0, UINT helpId = 0);
    NodeModel* getRootModel() const override;
    virtual TreeSettings& getTreeSettingsObject() { return m_treeSettings; }
    virtual bool loadFromObjectInfo(ObjectInfo* request, bool report);
    virtual bool storeToObjectInfo(ObjectInfo* request);
    virtual void updateTitle();
    void markSameGroup(bool /*marked*/) override {}
    virtual CString getFilterListName();

    // --- BaseDoc
    bool isDeviceDocument() const override { return true; }
    bool loadFromObjectInfo(ObjectInfo& info) override;
    int getStoredDescriptionId() const override;
    bool isReadOnlyDocument() const override;
    bool hasDescription() const override { return getDeviceDescription() != nullptr; }
    bool onOpenDocument(const CString& path) override;
    bool onCloseDocument() override;
    bool saveModified() override { return querySaveModified(true); }
    bool isModified() const override { return isModifiedDeep(); }
    // Also the description's flag; then the title.
    void setModifiedFlag(bool modified = true) override;
    CString getTitle() const override { return BaseDoc::getTitle(); }
    void refreshTree() override;
    // The document's first tree window restacks its detail pane.
    void relayoutDetailPane() override;
    bool onCommand(int id) override;
    bool onUpdateCommand(int id, bool& enabled, bool& checked) override;
    bool hasTou() const override;
    CString getKnownFirmwareVersion() const override;
    bool isVariantLetterT() const override;
    // "Load Def-Value File": a default-value file chosen by the user,
    // applied to the description.
    void loadDefaultValueFile() override;

    // --- TreeDocument
    AdvSubject* getTreeSettings() override { return &m_treeSettings; }
    bool isDocumentOpen() const override { return m_treeSettings.isDocumentOpen(); }
    bool showTreeLeaves() const override { return m_treeSettings.isShowTreeLeaves(); }

    // --- DocumentAccess
    CString getPathName() const override { return BaseDoc::getPathName(); }
    void setPathName(const CString& path, bool addToRecentList) override;
    int applyVisitor(AppVisitor* visitor) override;
    void reportErrors(ErrorHandlerInterface& errors, bool clear) override { reportErrors(&errors, clear); }

    // --- the rest
    ApplicationObject& getApplicationObject() { return m_application; }
    DeviceDescription* getDeviceDescription() const override { return m_application.getDeviceDescription(); }
    RootViewModel* getRootViewModel() const { return m_application.getRootViewModel(); }
    int getMarkLevel() const { return m_markLevel; }
    void panicSave(int code);
    CInfoDialog* getInfoDialog() const { return m_infoDialog.get(); }

    // "DDObjectText.csv" in the user's documents folder, or the given path.
    // False (after telling the user) when it cannot be written.
    bool writeObjectTextFile(const CString& path = CString());
    // The extension and header value of "Save Logical Model...".
    static CString logicalModelExtension(const CString& treeType, CString& headerValue);
    void toggleMask(int command);
    CString maskNameOf(int command);

    // Closing through the program's close path (later, from the event
    // loop); set by the program, tests record it.
    using CloseHandler = std::function<void(DeviceDoc*)>;
    static CloseHandler setCloseHandler(CloseHandler handler);
    static bool isCloseHandlerInstalled();
    // The dialogs of "Group Field Param": the program's unless a factory
    // is set (tests); answers the one before.
    using GroupDialogsFactory = std::function<std::unique_ptr<GroupFieldParamDialogs>()>;
    static GroupDialogsFactory setGroupFieldParamDialogs(GroupDialogsFactory factory);

protected:
    void saveAs();
    // Runs a save visitor: the emergency save after a failure (or, when
    // another user changed the stored description meanwhile, the offer to
    // reload it), else the modified flag cleared.
    bool runSave(AppVisitor& visitor);
    // True when the failed save was refused as changed by another user and
    // the user was asked; Yes opens the stored description for editing in
    // place of this document.
    bool offerReload();
    void runSaveFile(const CString& extension, bool defaultValues);
    void showInfoDialog();
    // Why a description did not load: the application's errors, else the
    // description's.
    void reportLoadErrors();

    ApplicationObject m_application;
    int m_markLevel = 2;
    std::unique_ptr<CInfoDialog> m_infoDialog;
    TreeSettings m_treeSettings;
};

// The active document of the program as a device document; null otherwise.
DeviceDoc* getActiveDeviceDoc();
// Immediately: the document's close at once; else the program's close path.
int closeDocument(DeviceDoc* document, bool immediately);
// The field of a comma-separated file, quoted when it holds a separator.
CString csvField(const CString& text);
