#pragma once
// The program's documents as the frames and the application see them, and
// the template that makes a document with its child frame. The service
// document fills these in; until then a plain document stands in (no
// description, no session), so the frames can be opened and closed.
#include <functional>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "views/framework/FormDocument.h"

class DocumentTemplate;
class ObjectInfo;
class ParamSession;

class BaseDoc : public FormDocument {
public:
    virtual ~BaseDoc() = default;

    // The document's own operations for frames and views.
    void updateDeviceDescription() override {}
    virtual void relayoutDetailPane() {}
    // No meter: nothing runs.
    bool executeCommunication(ComSpec& /*job*/) override { return false; }

    // What every document has.
    CString getPathName() const { return m_pathName; }
    // Both change the title, which the document's windows show.
    void setPathName(const CString& path);
    // The title set last, else the file name ("Untitled" without one).
    virtual CString getTitle() const;
    void setTitle(const CString& title);
    virtual bool isModified() const { return m_modified; }
    virtual void setModifiedFlag(bool modified = true) { m_modified = modified; }
    // Asks whether to save a modified document: false when the user
    // cancels (the close stops). The default asks nothing.
    virtual bool saveModified() { return true; }
    // Opens the file into this document; false when it cannot be read.
    virtual bool onOpenDocument(const CString& path);
    // Loads a stored data set into this document; false when it cannot.
    virtual bool loadFromObjectInfo(ObjectInfo& /*info*/) { return false; }
    // The persistence id of the stored description shown, -1 for none;
    // whether it is shown read-only.
    virtual int getStoredDescriptionId() const { return -1; }
    virtual bool isReadOnlyDocument() const { return false; }
    // The last frame is closing (after saveModified agreed); false keeps
    // the document and its frame open.
    virtual bool onCloseDocument() { return true; }
    // The document's own commands, asked before the frame's.
    virtual bool onCommand(int /*id*/) { return false; }
    // False for ids that are not the document's.
    virtual bool onUpdateCommand(int /*id*/, bool& /*enabled*/, bool& /*checked*/) { return false; }

    // What the application needs of a service document.
    virtual bool isServiceDocument() const { return false; }
    virtual bool isDeviceDocument() const { return false; }
    virtual bool hasDescription() const { return false; }
    // -1 for documents without a tree mode.
    virtual int getServiceTreeMode() const { return -1; }
    virtual ParamSession* getSession() { return nullptr; }
    virtual bool isSessionConnected() const { return false; }
    virtual void disconnect(bool /*ask*/, bool /*keepSession*/) {}
    virtual void disconnectFromDevice() {}
    // Makes the session (the communication centre); null: a new one. True
    // when the centre was left with Connect and gave the document a session.
    virtual bool connect(ParamSession* /*session*/, bool /*showDialog*/) { return false; }
    // Connects the document's session to the meter, its wait shown with a
    // live Cancel; nothing without a session or with one that failed.
    virtual void connectSessionToMeter() {}
    virtual void connectAndLoad() {}
    virtual void afterOpen() {}
    virtual void refreshTree() {}
    // The status bar's panes of the document (its tree kind, its line).
    virtual void showStatePanes() {}
    // The same when its window comes to the front: nothing the panes said
    // of another document's line stays.
    virtual void showStatePanesInFront() { showStatePanes(); }

    // What the application's commands ask of the document's description.
    virtual bool hasTou() const { return false; }
    // The description's file header carries the production (OP) flag.
    virtual bool hasProductionFlag() const { return false; }
    // The firmware version the description knows (the meter is not asked).
    virtual CString getKnownFirmwareVersion() const { return CString(); }
    virtual bool isVariantLetterT() const { return false; }

    // The application's commands on the document's description; nothing
    // in a document without one.
    virtual void exportTransferFile(const CString& /*caption*/) {}
    enum class TouFile { IecW4, DlmsXml };
    virtual void exportTou(TouFile /*kind*/, const CString& /*caption*/) {}
    virtual void exportProductionFile() {}
    virtual void exportProductionLineParameters() {}
    virtual void updateFirmwareVersion() {}
    virtual void loadDefaultValueFile() {}

private:
    friend class DocumentTemplate;

    CString m_pathName;
    CString m_title;
    bool m_modified = false;
    // The template that shows the document; null outside one.
    DocumentTemplate* m_template = nullptr;
};

class CChildFrame;
class CMainFrame;

// Pairs each document with its child frames inside the main frame.
class DocumentTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<BaseDoc>()>;
    explicit DocumentTemplate(DocumentFactory factory = {});
    virtual ~DocumentTemplate();
    DocumentTemplate(const DocumentTemplate&) = delete;
    DocumentTemplate& operator=(const DocumentTemplate&) = delete;

    void setMainFrame(CMainFrame* frame) { m_mainFrame = frame; }
    // A new empty document in a new frame; null when the frame fails.
    BaseDoc* newDocument();
    // Null when the file cannot be opened.
    BaseDoc* openDocumentFile(const CString& path);
    // A new document filled by load (before its frame is made); null when
    // load refuses or the frame fails.
    BaseDoc* openWith(const std::function<bool(BaseDoc&)>& load);
    // A further frame on the document.
    CChildFrame* createFrame(BaseDoc* doc);
    std::vector<BaseDoc*> getDocuments() const;
    std::vector<CChildFrame*> getFrames(const BaseDoc* doc) const;
    // The document that shows the file, found through any link or hard
    // link to it; null when none does.
    BaseDoc* findDocumentOfFile(const CString& path) const;
    // Each window of the document shows its title again.
    void updateFrameTitles(const BaseDoc* doc);
    // Before a close: the edits still pending in the document's windows
    // are written, then a modified document asks about saving; false when
    // the user cancels.
    bool saveModified(BaseDoc* doc);
    // Destroys the document's frames and the document.
    void closeDocument(BaseDoc* doc);
    // A frame went away; the document goes with its last frame.
    void frameClosed(CChildFrame* frame);
    // Deletes what the user closed (never from inside its close).
    void purgeClosed();

private:
    struct Entry {
        std::unique_ptr<BaseDoc> doc;
        std::vector<std::unique_ptr<CChildFrame>> frames;
    };
    Entry* find(const BaseDoc* doc) const;
    // The title, and behind it the window's number from the second on.
    static CString frameCaption(const BaseDoc& doc, size_t index);
    // A new document, filled by load when one is given.
    BaseDoc* addDocument(const std::function<bool(BaseDoc&)>& load);

    DocumentFactory m_factory;
    CMainFrame* m_mainFrame = nullptr;
    std::vector<std::unique_ptr<Entry>> m_entries;
    // Closed by the user, deleted at the next step of the template.
    std::vector<std::unique_ptr<CChildFrame>> m_closed;
    std::vector<std::unique_ptr<BaseDoc>> m_closedDocs;
};
