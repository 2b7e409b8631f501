/*
 * Connects the hooks of the documents, configuration and string-question code to the running
 * application: one call installs two static adapter objects, two factories and two callbacks. The
 * adapters look up the application or the active document afresh on each call, so they hold no
 * pointer that could go stale as documents open and close. Where the application or document is
 * absent, they do nothing, return null or an empty list, or use the base class. A document's close
 * request is put off through the GUI queue and checked against the open documents before it is
 * carried out.
 */
#include "app/devicedocs/DeviceDocsProgram.h"

#include <algorithm>

#include "app/devicedocs/ElementWatchSE.h"
#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/shell/MainFrm.h"
#include "app/shell/NodeModelExplorerSE.h"
#include "app/shell/Quorla.h"
#include "ui/GuiThread.h"
#include "ui/Window.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/generic/IdStringModels.h"
#include "views/dialogs/InputBox.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

// The documents library's view of the program.
class ProgramDocumentShell : public DocumentShell {
public:
    std::vector<DocumentAccess*> getOpenDocuments(const DocumentAccess* except) override
    {
        std::vector<DocumentAccess*> documents;
        MainApp* app = getMainApp();
        // The template holds documents of the base type, so the cast drops those that are not
        // device documents. The excluded one is skipped by pointer; a null `except` excludes none.
        // Without an application or a template the list is empty.
        if (DocumentTemplate* t = app ? app->getDocTemplate() : nullptr)
            for (BaseDoc* doc : t->getDocuments())
                if (auto* device = dynamic_cast<DeviceDoc*>(doc); device && device != except)
                    documents.push_back(device);
        return documents;
    }
    int accept(AppVisitor* visitor, ApplicationObject* fallback) override
    {
        // An active device document takes the visitor and supplies the result; the fallback object
        // matters only when there is none.
        if (DeviceDoc* doc = getActiveDeviceDoc())
            return doc->applyVisitor(visitor);
        return DocumentShell::accept(visitor, fallback);
    }
    void refreshActiveDocument() override
    {
        if (MainApp* app = getMainApp())
            app->refreshActiveDocument();
    }
    void addToRecentFileList(const CString& path) override
    {
        if (MainApp* app = getMainApp())
            app->addToRecentFileList(path);
    }
    void refreshActiveTree() override
    {
        if (DeviceDoc* doc = getActiveDeviceDoc())
            doc->refreshTree();
    }
    ui::Window* getMainWindow() override
    {
        MainApp* app = getMainApp();
        return app ? app->getBaseMainFrame() : nullptr;
    }
    MaskAnswer askSaveReloadCancel(const CString& kindName) override
    {
        SaveReloadCancel dialog(getMainWindow());
        dialog.setMessage(kindName);
        // Every result other than the two named answers counts as cancel, so an unexpected one
        // neither saves nor reloads.
        switch (dialog.doModal()) {
        case SaveReloadCancel::Save:
            return MaskSave;
        case SaveReloadCancel::Reload:
            return MaskReload;
        default:
            return MaskCancel;
        }
    }
};

// Configuration edits reach the program's active document and GUI queue.
class ProgramConfigurationHost : public ConfigurationChangeHost {
public:
    void markActiveDocumentModified() override
    {
        if (DeviceDoc* doc = getActiveDeviceDoc())
            doc->setModifiedFlag(true);
    }
    void refreshActiveDocument() override
    {
        if (MainApp* app = getMainApp())
            app->refreshActiveDocument();
    }
    void beginWaitCursor() override { ui::setAppCursor(ui::Cursor::Wait); }
    void endWaitCursor() override { ui::setAppCursor(ui::Cursor::Arrow); }
    void postToGuiThread(std::function<void()> call) override { ui::GuiThread::post(std::move(call)); }
};

} // namespace

void installDeviceDocuments(Quorla& app)
{
    // Static, because only the address is handed over and it must stay valid after this function
    // returns.
    static ProgramDocumentShell shell;
    DocumentShell::install(&shell);
    static ProgramConfigurationHost configurationHost;
    setConfigurationChangeHost(&configurationHost);
    app.setDocumentFactory([] { return std::make_unique<ServiceDeviceDoc>(); });
    NodeModelExplorerSE::setWatchFactory([] { return std::make_unique<ElementWatchSE>(nullptr); });
    // The models ask from any thread; the box shows on the GUI thread.
    idStrings::setQuestion([](const CString& message) {
        return MessageBoxA::showMessageBox(message, MessageBoxA::ButtonsOkCancel, MessageBoxA::IconQuestion,
                                           idStrings::kWrongFormatQuestionId)
               == MessageBoxA::AnswerOk;
    });
    // Later, from the event loop: the document may be inside one of its own
    // operations now.
    DeviceDoc::setCloseHandler([](DeviceDoc* doc) {
        // The document may be gone when the queued call runs, so the captured pointer is only
        // compared with the open documents until it is found there. A second request for a
        // document already taken off the list therefore does nothing.
        ui::GuiThread::post([doc] {
            MainApp* main = getMainApp();
            DocumentTemplate* t = main ? main->getDocTemplate() : nullptr;
            if (!t)
                return;
            const std::vector<BaseDoc*> docs = t->getDocuments();
            if (std::find(docs.begin(), docs.end(), doc) != docs.end())
                t->closeDocument(doc);
        });
    });
}
