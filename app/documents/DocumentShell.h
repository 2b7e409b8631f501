#pragma once
// What the documents and visitors need of the application and of a
// document, as interfaces that the application shell and the documents
// implement. Until an implementation is installed the defaults stand: no
// open documents, nothing to refresh, nested visitors run on the
// application object they were started from.
#include <vector>

#include "platform/CString.h"

class AdvSubject;
class AppVisitor;
class ApplicationObject;
class ErrorHandlerInterface;

namespace ui {
class Window;
}

// A document as the visitors see it.
class DocumentAccess {
public:
    virtual ~DocumentAccess() = default;

    // The document's file path, empty while it has none.
    virtual CString getPathName() const = 0;
    virtual void setPathName(const CString& path, bool addToRecentList) = 0;
    // The title the document shows now.
    virtual CString getTitle() const = 0;
    // Runs the visitor on the document's application object.
    virtual int applyVisitor(AppVisitor* visitor) = 0;
    // The second application object of a compare document; null otherwise.
    virtual ApplicationObject* getCompareApplicationObject() { return nullptr; }
    // Shows the collected errors, clearing them when asked.
    virtual void reportErrors(ErrorHandlerInterface& /*errors*/, bool /*clear*/) {}
    // The tree mode of a service document (0 to 17); -1 for other documents.
    virtual int getServiceTreeMode() const { return -1; }

    // What a meter run of the service tree asks of a service document, on
    // the GUI thread.
    virtual void setServiceTreeMode(int /*mode*/) {}
    virtual void setSoftwareId(const CString& /*softwareId*/) {}
    // The identifier of the document's session; -1 for the first one.
    virtual int getSessionIndex() const { return -1; }
    virtual void disconnect(int /*reason*/, int /*quiet*/) {}
    // The view model and view masks of a tree just built; false on failure.
    virtual bool loadServiceMasks() { return false; }
    virtual bool loadParametrisationMasks() { return false; }
    virtual bool loadSecondGenerationMasks() { return false; }
    virtual void showTreeKind() {}
    // The session connector at an access level, or as a reconnect (level
    // -1); the dialog's result, 1 (OK) when the user connected.
    virtual int runSessionConnector(int /*level*/, bool /*reconnect*/) { return 2; }
};

class DocumentShell {
public:
    virtual ~DocumentShell() = default;

    // The installed shell, or the default one.
    static DocumentShell& get();
    // Installs a shell (null: the default) and returns the one before.
    static DocumentShell* install(DocumentShell* shell);
    static bool isInstalled();

    // The documents of every template, except the one given.
    virtual std::vector<DocumentAccess*> getOpenDocuments(const DocumentAccess* except);
    // Runs a visitor through the active document; without one on the given
    // application object.
    virtual int accept(AppVisitor* visitor, ApplicationObject* fallback);
    virtual void refreshActiveDocument() {}
    virtual void refreshActiveTree() {}
    // The check state of "Configuration Parameterisation".
    virtual bool isConfigurationParameterisation() const { return false; }
    virtual void addToRecentFileList(const CString& /*path*/) {}
    virtual ui::Window* getMainWindow() { return nullptr; }
    // The selected language text; empty when none.
    virtual CString getCurrentLanguage() const { return CString(); }
    // The persistence connection's text; empty when no database is
    // connected.
    virtual CString getDatabaseConnectionText() const { return CString(); }
    virtual bool isDatabaseOpen() const { return false; }
    // The kind of tree that a saved document's "ServiceTreeType" names, in
    // words with its file kind ("DLMS Tree (.ddu)"); empty for none.
    virtual CString savedTreeKind(const CString& /*serviceTreeType*/) const { return CString(); }
    // A description's data set was written (data-changed hint, id 10).
    virtual void notifyDataSetStored() {}
    // A document's Save wrote its description's data set: told with the
    // description as source, so that an open browser lists anew.
    virtual void notifyDataSetWritten(AdvSubject& /*description*/) {}

    // The dialogs of the data-base saves; without a GUI each is cancelled.
    enum MaskAnswer { MaskSave, MaskReload, MaskCancel };
    // "View Mask modified" with the mask kind's name as its text line.
    virtual MaskAnswer askSaveReloadCancel(const CString& /*kindName*/) { return MaskCancel; }
    // The data-set name dialog; the flags in and out.
    virtual bool askDataSetName(CString& /*name*/, const CString& /*viewModelPath*/, bool& /*isTemplate*/,
                                bool& /*isArticle*/)
    {
        return false;
    }
    // "Save view mask <%s>"; refuses names of existing masks.
    virtual bool askViewMaskName(CString& /*name*/) { return false; }
};
