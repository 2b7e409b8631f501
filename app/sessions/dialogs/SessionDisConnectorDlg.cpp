/*
 * Decides how a connection is ended, asks the user where there is a choice, and carries the answer
 * out. plan() derives the offered radios from the session and document, resultOf() turns the
 * chosen radio into a result code, and carryOut() acts on that code by releasing one tree or
 * closing the session and perhaps hanging up the modem. A second path ends a failed call and keeps
 * the GUI loop running until the modem is done and its notifications have been delivered.
 */
#include "app/sessions/dialogs/SessionDisConnectorDlg.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/dialogs/SessionDialogControls.h"
#include "app/sessions/dialogs/SessionDocument.h"
#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "base/InterThreadNotifyPost.h"
#include "comm/physical/Modem.h"
#include "comm/physical/ModemInstance.h"
#include "comm/physical/NetworkInterface.h"
#include "platform/Clock.h"
#include "platform/Sync.h"
#include "ui/Application.h"
#include "ui/GuiThread.h"
#include "ui/Text.h"
#include "views/dialogs/WindowTitle.h"

namespace {

// The index into this array is the choice number used by plan(), resultOf(), readChoice() and
// m_choice, so the order here must match all of them.
constexpr int kRadioIds[4] = {CSessionDisConnectorDlg::kCurrentTreeId, CSessionDisConnectorDlg::kCurrentTreeHangUpId,
                              CSessionDisConnectorDlg::kAllTreesId, CSessionDisConnectorDlg::kAllTreesHangUpId};
constexpr int kRadioTop = 7;
constexpr int kRadioStep = 13;
// Past the longest hang-up of an AT modem that answers nothing: DTR, the
// escape between its guard times and ATH, each waited for.
constexpr std::uint64_t kHangUpWaitMs = 15000;
constexpr std::uint64_t kHangUpSliceMs = 200;
// What the queued notifications' carrier delivers on the GUI thread in
// the order it was handed them: heard, those handed over before it are
// delivered too.
constexpr DWORD kDeliveryWaitMs = 2000;

// Sets an event when a notification reaches it; waitForCallEnd() uses it to learn that the queue
// has been worked off up to its own marker.
class Delivered : public AdvObserver {
public:
    void updateWithHint(AdvSubject*, const Hint*) override { m_arrived.set(); }
    HEVENT handle() const { return m_arrived.handle(); }

private:
    platform::Event m_arrived{true, false};
};

void registerDisconnectTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style child = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;
        ui::DialogTemplate t;
        t.id = CSessionDisConnectorDlg::kTemplateId;
        t.cx = 278;
        t.cy = 69;
        t.caption = "Disconnect";
        t.items = {
            {ui::ItemKind::Button, kRadioIds[0], "Current Tree only", 7, kRadioTop, 200, 10,
             child | ui::WS_GROUP | ui::BS_AUTORADIOBUTTON},
            {ui::ItemKind::Button, kRadioIds[1], "Current Tree and hang up Modem", 7, kRadioTop + kRadioStep, 200, 10,
             child | ui::BS_AUTORADIOBUTTON},
            {ui::ItemKind::Button, kRadioIds[2], "All related trees", 7, kRadioTop + 2 * kRadioStep, 200, 10,
             child | ui::BS_AUTORADIOBUTTON},
            {ui::ItemKind::Button, kRadioIds[3], "All related trees and hang up modem", 7, kRadioTop + 3 * kRadioStep,
             200, 10, child | ui::BS_AUTORADIOBUTTON},
            {ui::ItemKind::Button, ui::IDOK, "OK", 221, 7, 50, 14, child | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 221, 25, 50, 14, child},
        };
        ui::registerDialogTemplate(t);
    });
}

} // namespace

CSessionDisConnectorDlg::CSessionDisConnectorDlg(ParamSession* session, SessionDocument* document,
                                                 ui::Window* parent)
    : ui::Dialog(kTemplateId, parent), m_session(session), m_document(document)
{
    registerDisconnectTemplate();
}

// Choice 1 gives the same result as choice 3: plan() offers it only when the session's reference
// count is at most 1, so there is no other tree to spare. Choice 0 falls to the default.
int CSessionDisConnectorDlg::resultOf(int choice)
{
    switch (choice) {
    case 1:
    case 3:
        return CLOSE_ALL_HANG_UP;
    case 2:
        return CLOSE_ALL;
    default:
        return RELEASE_TREE;
    }
}

// Tells the current choice, not how the dialog ended; doModalAndDisconnect() checks for IDOK
// itself.
int CSessionDisConnectorDlg::getResult() const
{
    return m_session ? resultOf(m_choice) : CANCELLED;
}


// Picks the radios from three facts: modem session, own connected session, and more than one
// reference. For example, a modem session with an own connected session and a count of 2 shows
// radios 0, 2 and 3 with 3 preselected. Where only one radio remains, closeAtOnce is set and the
// question is skipped. Without a session the plan stays as constructed.
CSessionDisConnectorDlg::Plan CSessionDisConnectorDlg::plan() const
{
    Plan p;
    if (!m_session)
        return p;
    const bool modemSession = m_session->isModemSession();
    const bool ownSession = m_document && m_document->hasOwnConnectedSession();
    const bool related = m_session->getRefCount() > 1;
    if (modemSession && ownSession && related) {
        p.shown = {0, 2, 3};
        p.preselected = 3;
    } else if (modemSession && ownSession) {
        p.shown = {0, 1};
        p.preselected = 1;
    } else if (modemSession) {
        p.shown = {2, 3};
        p.preselected = 3;
    } else if (!ownSession) {
        p.shown = {2};
        p.preselected = 2;
        p.closeAtOnce = true;
    } else if (related) {
        p.shown = {0, 2};
        p.preselected = 0;
    } else {
        p.shown = {0};
        p.preselected = 0;
        p.closeAtOnce = true;
    }
    return p;
}

int CSessionDisConnectorDlg::doModalAndDisconnect()
{
    int result = CANCELLED;
    const Plan p = plan();
    if (m_session && p.closeAtOnce) {
        // Nothing to choose: the dialog's OK without showing it.
        m_choice = p.preselected;
        result = resultOf(m_choice);
    } else if (doModal() == ui::IDOK && m_session) {
        result = resultOf(m_choice);
    }
    // Also reached with CANCELLED, for which carryOut() does nothing.
    carryOut(result, m_session, m_document);
    return result;
}

bool CSessionDisConnectorDlg::onInitDialog()
{
    WindowTitle::setTitle(this, CString(), CString());
    if (!m_session)
        return true;
    const Plan p = plan();
    if (m_session->isModemSession() && m_session->hasNetworkInterface()) {
        setItemText(kRadioIds[1], ui::toUtf8(dialogText(48084)));
        setItemText(kRadioIds[3], ui::toUtf8(dialogText(48085)));
    }
    // Hidden radios leave no gap: the shown ones take the top places.
    std::vector<ui::Rect> places;
    // All places are collected before any radio moves, since a move would change the rectangles
    // read here. With radios 2 and 3 shown, radio 2 takes the place of radio 0 and radio 3 that of
    // radio 1.
    for (int id : kRadioIds)
        if (ui::Window* radio = getItem(id))
            places.push_back(radio->getRect());
    for (int id : kRadioIds)
        showItem(id, false);
    for (std::size_t place = 0; place < p.shown.size(); ++place) {
        ui::Window* radio = getItem(kRadioIds[p.shown[place]]);
        if (!radio)
            continue;
        if (place < places.size())
            radio->move(places[place]);
        radio->show(true);
    }
    m_choice = p.preselected;
    // The hidden radios are unchecked too, because readChoice() looks at all four and the last
    // checked one wins.
    for (int i = 0; i < 4; ++i)
        checkButton(kRadioIds[i], i == p.preselected ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    if (p.closeAtOnce) {
        // Closed from the dialog's own loop, as OK would.
        ui::GuiThread::post([alive = m_alive, this] {
            if (*alive && hasWindow())
                onOK();
        });
        return false;
    }
    gotoItem(kRadioIds[p.preselected]);
    return false;
}

void CSessionDisConnectorDlg::readChoice()
{
    for (int i = 0; i < 4; ++i)
        if (isButtonChecked(kRadioIds[i]) == ui::BST_CHECKED)
            m_choice = i;
}

void CSessionDisConnectorDlg::onOK()
{
    readChoice();
    endDialog(ui::IDOK);
}

void CSessionDisConnectorDlg::carryOut(int result, ParamSession* session, SessionDocument* document)
{
    ParamSessionHandler* handler = ParamSessionHandler::getInstance();
    if (result == RELEASE_TREE) {
        if (!session)
            return;
        // The name is copied first, as the session is not touched again once the document has
        // forgotten it.
        const CString name = session->getSessionName();
        if (document)
            document->forgetSession(session);
        handler->ungetParamSession(name, false);
        return;
    }
    if (result != CLOSE_ALL && result != CLOSE_ALL_HANG_UP)
        return;
    Modem* modem = nullptr;
    // Closing works on the session the handler returns for 0; the session argument matters only
    // for RELEASE_TREE.
    ParamSession* current = handler->getParamSession(0);
    if (current) {
        // Modem, name and id are read before closeSession(), because the pointer may be stale
        // afterwards and the later lookups need name and id.
        modem = current->getModem();
        const CString name = current->getSessionName();
        const int id = current->getSessionId();
        current->closeSession();
        // Its users are told of the close, and one may give the session up
        // then (a tree told that the close failed): it is looked up anew.
        current = handler->getParamSession(name, id);
        if (current && result == CLOSE_ALL_HANG_UP && current->hasNetworkInterface())
            if (NetworkInterface* network = current->getNetworkInterface())
                network->closeConnection();
        // Looked up once more, since closing the network connection lies between. The
        // close-on-unget flag has to be set before the reference is given back.
        if (ParamSession* still = handler->getParamSession(name, id)) {
            still->setCloseOnUnget(true);
            handler->ungetParamSession(name, true);
        }
    } else {
        // With no current session the modem can still be hung up, so it is taken from the shared
        // instance.
        modem = ModemInstance::getInstance()->getModem();
    }
    if (result == CLOSE_ALL_HANG_UP && modem)
        modem->hangUp(false);
}

void CSessionDisConnectorDlg::endFailedCall(ParamSession* session)
{
    // The modem is fetched before the call is ended, so the wait does not need the session any
    // more.
    Modem* modem = session ? session->getModem() : nullptr;
    if (!modem)
        return;
    session->endCallWithoutConnection();
    waitForCallEnd(modem);
}

// Waits in two stages: up to 15 seconds for the modem to finish ending the call, then, on the GUI
// thread only, up to 2 seconds for queued notifications. Both stages run the message loop, so
// other handlers can run before this returns. Running out of time is not reported to the caller.
void CSessionDisConnectorDlg::waitForCallEnd(Modem* modem)
{
    if (!modem)
        return;
    // The caller holds its document, session or dialog across the wait:
    // no command meanwhile.
    const ui::Application::InputHold hold;
    // In slices: a wait of another's inside the loop may take the signal.
    const std::uint64_t until = platform::monotonicMs() + kHangUpWaitMs;
    // The state is asked anew after each slice, so a missed signal costs at most about 200 ms.
    // With 150 ms left the slice is 150; testing now < until first keeps the unsigned difference
    // from wrapping.
    for (std::uint64_t now = platform::monotonicMs(); modem->isEndingCall() && now < until;
         now = platform::monotonicMs())
        ui::GuiThread::waitWithLoop(modem->getStateSignal(),
                                    static_cast<DWORD>(std::min<std::uint64_t>(until - now, kHangUpSliceMs)));
    // The modem's news of the hang-up (also of one it ended before) is on
    // its way to the window, which tells it before the box.
    if (!ui::GuiThread::isGuiThread())
        return;
    // The marker is sent through the same carrier as the modem's news, so its arrival shows that
    // what was queued earlier has been delivered.
    AdvSubject marker;
    Delivered delivered;
    marker.attach(&delivered, InterThreadNotifyPost::getInstance());
    marker.notify();
    ui::GuiThread::waitWithLoop(delivered.handle(), kDeliveryWaitMs);
    // Detached while both locals still exist: delivered is destroyed before marker, which would
    // otherwise be left holding a dead observer.
    marker.detach(&delivered);
}
