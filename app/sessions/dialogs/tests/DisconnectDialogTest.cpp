// The disconnect dialog: which choices each kind of session offers, what is
// preselected, when nothing is asked, and what each result does to the
// session, the handler and the modem.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/sessions/ParamSessionSettings.h"
#include "app/sessions/dialogs/SessionDisConnectorDlg.h"
#include "app/sessions/dialogs/tests/DialogTestSupport.h"
#include "base/AdvObserver.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/physical/tests/PtyLine.h"

namespace {

using D = CSessionDisConnectorDlg;

// Makes sessions on pseudo terminals and reads the dialog's visible choices. The two lines are
// members, so they stay open for as long as a session or the modem's data port uses them.
// makeSession prepares the handler's settings and takes the references, the tests run the dialog
// or call carryOut directly, and the checks then read the singletons for what is left.
class DisconnectDialogTest : public dialogtest::DialogFixture {
protected:
    // A session of the handler, used by users trees.
    ParamSession* makeSession(bool modem, int users)
    {
        ParamSessionHandler* handler = nullptr;
        CString name;
        if (modem) {
            Modem* m = scriptedModem();
            m_stock->dataLine = std::make_shared<platform::SerialPort>();
            EXPECT_TRUE(m_stock->dataLine->open(m_dataPty.path().c_str()));
            // The dial only starts the call; processLineEvents has to run before isConnected
            // holds. A modem session made earlier would begin without a connection, and the
            // hang-up checks would prove nothing.
            EXPECT_TRUE(m->dial(0, "T0123", "0123"));
            m->processLineEvents();
            EXPECT_TRUE(m->isConnected());
            handler = ParamSessionHandler::getInstance(m);
            name = ParamSession::kModemName;
        } else {
            handler = ParamSessionHandler::getInstance();
            name = m_portPty.path().c_str();
        }
        handler->getSessionSettings()->getSerialCommMgmt()->setPortName(name, false);
        ParamSession* session = nullptr;
        // Asking again for the same name and kind gives the same session one more reference: with
        // users 2 the handler holds one session with a reference count of 2. With users 0 the
        // result would stay null.
        for (int i = 0; i < users; ++i)
            session = handler->getParamSession(name, ParamSession::KIND_DLMS);
        return session;
    }

    static std::vector<std::string> shownRadios(ui::Dialog& d)
    {
        std::vector<ui::Window*> radios;
        for (int id : {D::kCurrentTreeId, D::kCurrentTreeHangUpId, D::kAllTreesId, D::kAllTreesHangUpId})
            if (d.getItem(id)->isVisible())
                radios.push_back(d.getItem(id));
        // Sorted by position, so the expected lists state the order on the screen and not the
        // order of the ids above.
        std::sort(radios.begin(), radios.end(),
                  [](ui::Window* a, ui::Window* b) { return a->getRect().top < b->getRect().top; });
        std::vector<std::string> texts;
        for (ui::Window* radio : radios)
            texts.push_back(radio->getText());
        return texts;
    }

    testline::PtyLine m_dataPty;
    testline::PtyLine m_portPty;
};

TEST_F(DisconnectDialogTest, EachKindOfSessionOffersItsChoicesAndCarriesThemOut)
{
    const char* current = "Current Tree only";
    const char* currentHangUp = "Current Tree and hang up Modem";
    const char* all = "All related trees";
    const char* allHangUp = "All related trees and hang up modem";
    struct Case {
        bool modem, own;
        int users;
        std::vector<std::string> radios; // empty: no question
        int preselected;
        int pick; // -1 keeps the preselection
        // 1 gives up the current tree's use, 2 closes for all trees, 3 closes and hangs up.
        // "Current Tree and hang up Modem" also ends in 3, as the third row shows.
        int result;
        int sessionsLeft;
    };
    // With a modem the hang-up choice is preselected. A tree without its own session gets no
    // "current" choice. In the second row one of two users leaves, so the result is 1 and one
    // session stays; in the last row the sole user leaves unasked, so the result is again 1 but no
    // session stays.
    const Case cases[] = {
        {true, true, 2, {current, all, allHangUp}, D::kAllTreesHangUpId, -1, 3, 0},
        {true, true, 2, {current, all, allHangUp}, D::kAllTreesHangUpId, D::kCurrentTreeId, 1, 1},
        {true, true, 1, {current, currentHangUp}, D::kCurrentTreeHangUpId, -1, 3, 0},
        {true, false, 1, {all, allHangUp}, D::kAllTreesHangUpId, D::kAllTreesId, 2, 0},
        {false, false, 2, {}, 0, -1, 2, 0},
        {false, true, 2, {current, all}, D::kCurrentTreeId, -1, 1, 1},
        {false, true, 2, {current, all}, D::kCurrentTreeId, D::kAllTreesId, 2, 0},
        {false, true, 1, {}, 0, -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "modem " << c.modem << " own " << c.own << " users " << c.users
                                        << " pick " << c.pick);
        ParamSession* session = makeSession(c.modem, c.users);
        ASSERT_NE(session, nullptr);
        Modem* modem = ModemInstance::getInstance()->getModem();
        dialogtest::FakeDocument document;
        document.ownSession = c.own;
        D dialog(session, &document, nullptr);
        int result = 0;
        if (c.radios.empty()) {
            result = dialog.doModalAndDisconnect();
        } else {
            // The script drives the dialog from inside doModalAndDisconnect, so it must be set up
            // before that call. Rows without a question set up none.
            ui::test::ModalScript script([&](ui::Dialog& d) {
                EXPECT_EQ(d.getText(), "Quorla - Disconnect");
                EXPECT_EQ(shownRadios(d), c.radios);
                EXPECT_EQ(d.isButtonChecked(c.preselected), ui::BST_CHECKED);
                if (c.pick >= 0)
                    ui::test::click(*d.getItem(c.pick), {5, 5});
                ui::test::click(*d.getItem(ui::IDOK));
            });
            result = dialog.doModalAndDisconnect();
            EXPECT_EQ(script.runs(), 1);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dialog.getResult(), c.result);
        ParamSessionHandler* handler = ParamSessionHandler::getInstance();
        EXPECT_EQ(handler->getSessionCount(), c.sessionsLeft);
        // The document is told to forget a session just for result 1, where its own tree alone
        // lets go.
        EXPECT_EQ(document.forgotten.size(), c.result == 1 ? 1u : 0u);
        // One reference has gone: 2 users leave a count of 1.
        if (c.sessionsLeft == 1) {
            EXPECT_EQ(handler->getParamSession(0)->getRefCount(), c.users - 1);
        }
        if (modem) {
            EXPECT_EQ(modem->isConnected(), c.result != 3) << "only result 3 hangs up";
        }
        // Handler and modem are singletons. Without both deletions the sessions and the connection
        // of this row would be counted in the next one.
        handler->deleteInstance();
        ModemInstance::getInstance()->deleteInstance();
    }
}

// A tree that is told of the session's close and gives the session up
// then, as one does that hears of a close that failed: the disconnect goes
// on without the session.
TEST_F(DisconnectDialogTest, ASessionGivenUpWhileItClosesIsLeftAlone)
{
    class GivesUpWhenTold : public AdvObserver {
    public:
        void updateWithHint(AdvSubject*, const Hint*) override
        {
            // The nested disconnect runs inside the notification, while the outer carryOut is
            // still working on the session. The count keeps a second notification from starting
            // another one.
            if (++told == 1)
                D::carryOut(D::CLOSE_ALL_HANG_UP, nullptr, nullptr);
        }
        int told = 0;
    };
    for (int result : {D::CLOSE_ALL_HANG_UP, D::CLOSE_ALL}) {
        SCOPED_TRACE(result);
        ParamSession* session = makeSession(false, 2);
        ASSERT_NE(session, nullptr);
        // An error already present would make this a test of a failed session and not of one given
        // up in mid-close.
        ASSERT_FALSE(session->hasError()) << session->getAllErrorTexts();
        GivesUpWhenTold tree;
        session->attach(&tree, nullptr);
        // When this call gets control back from the observer, the session it was given has been
        // given up, so it must not touch that pointer again.
        D::carryOut(result, session, nullptr);
        EXPECT_EQ(tree.told, 1);
        EXPECT_EQ(ParamSessionHandler::getInstance()->getSessionCount(), 0);
    }
}

TEST_F(DisconnectDialogTest, CancelAndNoSessionDoNothing)
{
    ParamSession* session = makeSession(false, 2);
    dialogtest::FakeDocument document;
    document.ownSession = true;
    {
        D dialog(session, &document, nullptr);
        ui::test::ModalScript script([](ui::Dialog& d) { ui::test::click(*d.getItem(ui::IDCANCEL)); });
        EXPECT_EQ(dialog.doModalAndDisconnect(), D::CANCELLED);
    }
    EXPECT_EQ(ParamSessionHandler::getInstance()->getSessionCount(), 1);
    // The count of 2 shows that cancelling took no reference, neither this tree's nor the other's.
    EXPECT_EQ(session->getRefCount(), 2);

    // Without a session all four choices are shown and OK does nothing.
    D none(nullptr, &document, nullptr);
    EXPECT_EQ(none.getResult(), D::CANCELLED);
    ui::test::ModalScript script([](ui::Dialog& d) {
        EXPECT_EQ(shownRadios(d).size(), 4u);
        ui::test::click(*d.getItem(ui::IDOK));
    });
    EXPECT_EQ(none.doModalAndDisconnect(), D::CANCELLED);
    // OK without a session must also leave alone the session that the handler still holds from
    // above.
    EXPECT_EQ(ParamSessionHandler::getInstance()->getSessionCount(), 1);
}

} // namespace
