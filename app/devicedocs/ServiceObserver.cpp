/*
 * Writes a service to the meter as soon as the user changes one of its parts in the tree. The
 * constructor attaches to the service parts of the description the document has at that moment, so
 * a replaced tree needs a new observer. A part's notification reaches trigger, which uses the
 * document's session or opens one, applies a write run and offers a retry after errors.
 */
#include "app/devicedocs/ServiceObserver.h"

#include <memory>
#include <optional>

#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/documents/ParametrisationVisitor.h"
#include "dlms/client/DLMS_Interface.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "views/dialogs/MessageBoxA.h"

// The kind is fixed here and picks the run in trigger: modes 0 and 4 give 1, modes -1 and 5 give
// 0.
ServiceObserver::ServiceObserver(ServiceDeviceDoc& document)
    : m_document(document), m_kind(document.getTreeMode() >= 0 && document.getTreeMode() <= 4 ? 1 : 0)
{
    DeviceDescription* dd = document.getDeviceDescription();
    if (!dd)
        return;
    for (int i = 0; i < dd->getObjectCount(); ++i) {
        MorivaObject* object = dd->getObject(i);
        for (int a = 0; object && a < object->getAttributeCount(); ++a) {
            MorivaAttribute* attribute = object->getAttribute(a);
            MorivaPart* part = attribute ? attribute->getValuePart() : nullptr;
            if (part && part->isService()) {
                attachTo(part);
                ++m_watched;
            }
        }
    }
}

ServiceObserver::~ServiceObserver()
{
    detachFromAll();
}

void ServiceObserver::updateWithHint(AdvSubject*, const Hint* hint)
{
    trigger(hint);
}

bool ServiceObserver::trigger(const Hint* hint)
{
    // A run's own changes are not the user's.
    if (m_busy || !hint || hint->getId() != 0 || m_document.getCurrentVisitor() || m_document.isSessionBusy())
        return false;
    m_ownSession = false;
    ParamSession* session = m_document.getDocumentSession();
    if (!session) {
        if (!m_document.connect(false, false))
            return false;
        session = m_document.getDocumentSession();
        if (!session)
            return false;
        m_ownSession = true;
    }
    // Set only once a session is there; both exits after the loop must clear it, or later changes
    // would be ignored.
    m_busy = true;
    bool ran = false;
    int answer = 0;
    do {
        // The maker's tree is written only to a meter of its firmware.
        std::unique_ptr<ParametrisationVisitor> run =
            m_kind == 1 ? ServiceDocEnvironment::get().makeParametrisationRun(m_document, 1, session, false, 1)
                        : ServiceDocEnvironment::get().makeServiceTreeRun(m_document, session,
                                                                          m_document.getSoftwareId(), true, false,
                                                                          true);
        if (!run)
            break;
        ran = true;
        m_document.setSessionBusy(true);
        m_document.applyVisitor(run.get());
        // Ending the busy state tells a session failure held back during the run unless it was
        // told already, so this note comes first.
        if (run->hasError())
            m_document.noteRunTellsErrors();
        m_document.setSessionBusy(false);
        answer = 0;
        // Told with its offer; the session may have gone with it.
        if (m_document.tellTreeOfAnotherMeter(*run)) {
            // The user's answer may have moved the session to a new document or ended it, so the
            // old pointer is dropped; null skips the cleanup below.
            session = m_document.getDocumentSession();
            break;
        }
        if (run->hasError()) {
            bool failed = false;
            for (WORD i = 0; i < run->getErrorCount(); ++i) {
                const CString text = run->getErrorTextAt(i);
                if (text.Find("0x6780") >= 0 || text.Find("0x6760") >= 0 || text.Find("0x6768") >= 0)
                    failed = true;
            }
            const RealError* innermost = run->getErrorAt(0xFFFF);
            // Gives up even a session that was open before this write. If the innermost code is
            // also 4, no box appears, answer stays 0 and the loop ends.
            if (failed)
                m_ownSession = true;
            std::optional<ErrorHandlerInterface> lineEnd;
            if (!(failed && innermost && innermost->getCode() == 4))
                answer = MessageBoxA::showErrorHandlerReport(m_document.toldErrorsOf(run.get(), lineEnd),
                                                             MessageBoxA::ButtonsRetryCancel, 0, CString(), false);
            run->resetError();
        }
    } while (answer == MessageBoxA::AnswerRetry);
    if (!session) {
        m_busy = false;
        return ran;
    }
    session->resetError();
    if (m_ownSession) {
        // Copied before forgetSession, which detaches the document and clears its session name;
        // the handler releases the session by this name.
        const CString name = session->getSessionName();
        m_document.forgetSession(session);
        ParamSessionHandler::getInstance()->ungetParamSession(name, false);
    }
    m_busy = false;
    return ran;
}
