/*
 * Lets document tests run without a meter or a user: DeviceDocsTest installs a FakeEnvironment,
 * and the documents' requests for sessions, runs, dialogs and new documents arrive there. The
 * environment answers from fields the test sets beforehand and notes what it was asked in vectors
 * the test reads afterwards. A run is described once in nextRun, and take() hands out a new
 * FakeRun with the same script for each request. TearDown puts the previous environment and close
 * handler back.
 */
#pragma once
// The fixture of the document tests: the documents' folders, texts and
// scripted dialogs, a program environment of the test's own (communication
// centre, sessions, disconnects, new documents, runs) and the closes the
// documents ask for.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/documents/ApplicationObject.h"
#include "app/documents/MeterFieldParamVisitor.h"
#include "app/documents/ParametrisationVisitor.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "app/sessions/dialogs/SessionDisConnectorDlg.h"
#include "app/shell/AdvancedTreeView.h"
#include "app/shell/ChildFrm.h"
#include "app/shell/MainFrm.h"
#include "app/shell/Quorla.h"
#include "app/shell/TreeFramePanes.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/physical/tests/PtyLine.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "ui/testing/UiTest.h"

namespace devicedocsTest {

// A run that does what the test says instead of meter traffic; a meter
// run, as the program's are, so the session's access level reaches the
// block run's dialogs.
class FakeRun : public MeterFieldParamVisitor {
public:
    // The install script runs before the error is set, so a failing run can still leave a
    // description in the document. Error and return value are independent: result 0 with errorCode
    // 5 sets error 5 and still returns 0.
    int visit(ApplicationObject* application, ApplicationInfo*) override
    {
        ++runs;
        if (install)
            install(*application);
        // When failWith is given it replaces errorCode altogether: with errorCode 7 and a failWith
        // that returns 0, no error is set.
        if (const DWORD code = failWith ? failWith() : errorCode; code != 0)
            setError(code);
        return result;
    }
    std::function<void(ApplicationObject&)> install;
    int result = 0;
    DWORD errorCode = 0;
    // The error of this run (0: none), asked at each run.
    std::function<DWORD()> failWith;
    // Counts the visits of this object only; a copy from take() starts at 0 and does not add to
    // nextRun's count.
    int runs = 0;
};

// The records are not cleared between requests, so a test that acts several times either clears
// them itself or expects the sum.
class FakeEnvironment : public ServiceDocEnvironment {
public:
    bool runCommunicationCentre(ServiceDeviceDoc&, bool newDocument, int& treeKind) override
    {
        // Noted before the answer, so a refused request counts too; on refusal treeKind keeps the
        // caller's value.
        centreRuns.push_back(newDocument);
        if (!centreOk)
            return false;
        treeKind = chosenKind;
        return true;
    }
    ParamSession* getSession(int kind) override
    {
        // The kind is only recorded; makeSession() asks for a DLMS session whatever was requested.
        sessionKinds.push_back(kind);
        return giveSession ? makeSession() : nullptr;
    }
    int disconnect(ParamSession* session, ServiceDeviceDoc& document, bool show, int silentResult) override
    {
        disconnects.push_back(show);
        // No dialog opens: a disconnect that would show one acts as if releasing the tree had been
        // chosen, any other takes silentResult. The result is then really carried out on the
        // session and the document.
        const int result = show ? CSessionDisConnectorDlg::RELEASE_TREE : silentResult;
        CSessionDisConnectorDlg::carryOut(result, session, &document);
        return result;
    }
    ServiceDeviceDoc* newDocument() override
    {
        // The environment owns the new document and the caller gets a plain pointer, valid until
        // TearDown empties the list.
        made.push_back(std::make_unique<ServiceDeviceDoc>());
        return made.back().get();
    }
    void setStatusPane(int pane, const CString& text) override { panes[pane] = text; }
    // Reading a pane that was never set adds an empty text for it.
    CString getStatusPane(int pane) override { return panes[pane]; }
    std::unique_ptr<ParametrisationVisitor> makeAssociationViewRun(ServiceDeviceDoc&, ParamSession*) override
    {
        return take("association view");
    }
    std::unique_ptr<ParametrisationVisitor> makeServiceTreeRun(ServiceDeviceDoc&, ParamSession*, const CString&, bool,
                                                               bool read, bool) override
    {
        return take(read ? "service tree read" : "service tree write");
    }
    std::unique_ptr<ParametrisationVisitor> makeParametrisationRun(ServiceDeviceDoc&, int scope, ParamSession*,
                                                                   bool read, int) override
    {
        parametrisationScopes.push_back(scope);
        return take(read ? "parametrisation read" : "parametrisation write");
    }
    bool builtTree(ParametrisationVisitor&) override { return treeBuilt; }
    int runSessionConnector(ServiceDeviceDoc&, int level, bool reconnect) override
    {
        connectorCalls.push_back({level, reconnect});
        return connectorResult;
    }
    std::unique_ptr<ParametrisationVisitor> makeBlockParametrisationRun(BlockParaDocument&, ParamSession*) override
    {
        return take("block parametrisation");
    }
    // The scripted dialog of the step, when the test gave one.
    std::unique_ptr<BlockParaStepDialog> makeStepDialog(ControlBlockParam& run, DeviceDescription* tree,
                                                        DeviceDescription* workingCopy, WORD levels,
                                                        BlockParaDocument& document) override
    {
        if (programStepDialogs) {
            // The qualified name calls the base version directly; a plain call would come back to
            // this override without end.
            auto dialog = ServiceDocEnvironment::makeStepDialog(run, tree, workingCopy, levels, document);
            if (dialog)
                dialogsShown.push_back(run.getStep());
            return dialog;
        }
        // Looked up with find, since operator[] would add an empty script for the step, and
        // calling an empty std::function throws.
        const auto found = stepDialogs.find(run.getStep());
        if (found == stepDialogs.end())
            return nullptr;
        dialogsShown.push_back(run.getStep());
        // Starts true and stays false once a scripted dialog came without a working copy. It is
        // also true when no dialog was shown, so it says something only together with
        // dialogsShown.
        dialogsHadWorkingCopy = dialogsHadWorkingCopy && workingCopy != nullptr;
        return std::make_unique<StepDialog>(run, found->second);
    }
    NodeModel* getSelectedNode(ServiceDeviceDoc&) override { return selectedNode; }

    ParamSession* makeSession()
    {
        ParamSessionHandler* handler = ParamSessionHandler::getInstance();
        // The port name is set to the pseudo terminal's path before the session for that same path
        // is requested.
        handler->getSessionSettings()->getSerialCommMgmt()->setPortName(pty.path().c_str(), false);
        return handler->getParamSession(pty.path().c_str(), ParamSession::KIND_DLMS);
    }

    std::unique_ptr<ParametrisationVisitor> take(const char* what)
    {
        // The request is noted even when nextRun is null and the caller gets no run.
        runsAsked.push_back(what);
        if (!nextRun)
            return nullptr;
        // The fields are copied one by one, so a field added to FakeRun must be added here too or
        // the run loses it.
        auto run = std::make_unique<FakeRun>();
        run->install = nextRun->install;
        run->result = nextRun->result;
        run->errorCode = nextRun->errorCode;
        run->failWith = nextRun->failWith;
        return run;
    }

    // Keeps a reference to the run, which must outlive the dialog, but its own copy of the script.
    // doModal returns 1 whatever the script does, so a script acts through the run alone.
    struct StepDialog : BlockParaStepDialog {
        StepDialog(ControlBlockParam& run, std::function<void(ControlBlockParam&)> script)
            : run(run), script(std::move(script))
        {
        }
        int doModal() override
        {
            script(run);
            return 1;
        }
        ControlBlockParam& run;
        std::function<void(ControlBlockParam&)> script;
    };

    bool centreOk = true;
    int chosenKind = 0;
    bool giveSession = true;
    bool treeBuilt = false;
    // The run each request gets (a copy); null: no run of that kind.
    std::unique_ptr<FakeRun> nextRun;
    std::vector<bool> centreRuns;
    std::vector<int> sessionKinds;
    std::vector<bool> disconnects;
    std::vector<std::string> runsAsked;
    std::vector<int> parametrisationScopes;
    std::vector<std::unique_ptr<ServiceDeviceDoc>> made;
    std::map<int, CString> panes;
    // The session connector: what it was asked (level, reconnect) and its
    // answer.
    std::vector<std::pair<int, bool>> connectorCalls;
    int connectorResult = 1;
    // The step dialogs' scripts, by step, and the steps shown.
    std::map<int, std::function<void(ControlBlockParam&)>> stepDialogs;
    // The program's own step dialogs instead of the scripts.
    bool programStepDialogs = false;
    std::vector<int> dialogsShown;
    bool dialogsHadWorkingCopy = true;
    NodeModel* selectedNode = nullptr;
    testline::PtyLine pty;
};

class DeviceDocsTest : public documentsTest::DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        m_previousEnvironment = ServiceDocEnvironment::install(&environment);
        // The handler only records the document and destroys nothing. It captures the fixture, so
        // it must not stay installed after the test.
        m_previousClose = DeviceDoc::setCloseHandler([this](DeviceDoc* doc) { closed.push_back(doc); });
    }
    void TearDown() override
    {
        // The documents made during the test go first, while the environment and the close handler
        // they may call are still installed.
        environment.made.clear();
        DeviceDoc::setCloseHandler(m_previousClose);
        ServiceDocEnvironment::install(m_previousEnvironment);
        ParamSessionHandler::getInstance()->deleteInstance();
        DocumentsTest::TearDown();
    }

    // The catalogue meter's description, or an empty one.
    static DeviceDescription* catalogueDescription(bool withObjects = true)
    {
        auto* dd = new DeviceDescription;
        if (withObjects) {
            // EXPECT and not ASSERT, because a function that returns a value cannot use the
            // returning macros.
            EXPECT_TRUE(dd->createFromLogicalModel("Param21", false));
        }
        return dd;
    }

    // A run that installs a description into the document.
    void runInstalling(bool withObjects, int result = 0)
    {
        // Replaces the whole former script, so an error code or failWith has to be set after this
        // call.
        environment.nextRun = std::make_unique<FakeRun>();
        environment.nextRun->result = result;
        environment.nextRun->install = [withObjects](ApplicationObject& app) {
            // The description is created inside the script, so two visits install two separate
            // objects and never the same pointer twice.
            app.setDeviceDescription(catalogueDescription(withObjects), false);
        };
    }

    FakeEnvironment environment;
    std::vector<DeviceDoc*> closed;

private:
    ServiceDocEnvironment* m_previousEnvironment = nullptr;
    DeviceDoc::CloseHandler m_previousClose;
};

} // namespace devicedocsTest
