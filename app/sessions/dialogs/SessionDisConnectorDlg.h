#pragma once
// The "Disconnect" dialog: how far a disconnection reaches (this tree, or
// every tree that shares the session) and whether the modem call or the
// network connection ends too. The choice is carried out on the session,
// the session handler and the modem before doModal returns. When nothing is
// left to choose the dialog closes itself with OK at once.
#include <memory>
#include <vector>

#include "ui/Dialog.h"

class Modem;
class ParamSession;
class SessionDocument;

class CSessionDisConnectorDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 15791;
    static constexpr int kCurrentTreeId = 15854;
    static constexpr int kCurrentTreeHangUpId = 15855;
    static constexpr int kAllTreesId = 15858;
    static constexpr int kAllTreesHangUpId = 15860;

    // Results.
    enum : int { CANCELLED = -1, RELEASE_TREE = 1, CLOSE_ALL = 2, CLOSE_ALL_HANG_UP = 3 };

    // Neither is owned; both may be null.
    CSessionDisConnectorDlg(ParamSession* session, SessionDocument* document, ui::Window* parent);

    // Runs the dialog and carries out its result.
    int doModalAndDisconnect();
    // The result of the choice without running the dialog.
    int getResult() const;
    int getChoice() const { return m_choice; }

    bool onInitDialog() override;
    void onOK() override;

    // Carries out a result (what OK does).
    static void carryOut(int result, ParamSession* session, SessionDocument* document);
    // Before the user is told of the session's failure: the modem call it
    // ends (ParamSession::endCallWithoutConnection), or one the modem ends
    // itself, is hung up first, the window live meanwhile and the modem's
    // own time-outs the bound.
    static void endFailedCall(ParamSession* session);
    // Back once the modem ends no call any more (a hang-up asked, or one it
    // does itself), the window live meanwhile; at once without a modem.
    static void waitForCallEnd(Modem* modem);

    ~CSessionDisConnectorDlg() override { *m_alive = false; }

private:
    // Which radios are shown (indices, top to bottom), which one is
    // preselected, and whether nothing is left to choose.
    struct Plan {
        std::vector<int> shown{0, 1, 2, 3};
        int preselected = 0;
        bool closeAtOnce = false;
    };
    Plan plan() const;
    static int resultOf(int choice);
    void readChoice();

    int m_choice = 0;
    ParamSession* m_session;
    SessionDocument* m_document;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
