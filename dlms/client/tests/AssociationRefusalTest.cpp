// A failed association as the user reads it: the text that a report of the
// layer's error shows for each way in which a meter refuses or fails to
// answer, each part of the refusal said once, from the AARE's own words.
#include <gtest/gtest.h>

#include <string>

#include "base/ResourceMgmt.h"
#include "comm/link/hdlc/HDLC_Implementation.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/tests/FakeLinkStack.h"
#include "dlms/client/tests/ProgramTexts.h"

using namespace testing_support;

namespace {

const ByteArray kInitiateResponse = hex("08 00 06 5F 1F 04 00 00 1E 1D 04 00 00 07");

std::string textOf(UINT id)
{
    CString text;
    ResourceMgmt::loadString(text, id);
    return text.GetString();
}

// What a report of the error shows: each error's text and detail from the
// head inwards; the links that only pass a lower error on say nothing.
std::string shownText(const ErrorHandlerInterface& errors)
{
    std::string shown;
    for (WORD i = 0; i < errors.getErrorCount(); ++i) {
        const RealError* error = errors.getErrorAt(i);
        if (!error || error->getCode() <= ERRCODE_LOWER_LAYER)
            continue;
        if (!shown.empty())
            shown += "\n\n";
        shown += errors.getErrorTextAt(i).GetString();
        if (const CString detail = errors.getDetailTextAt(i); !detail.IsEmpty())
            shown += "\n" + std::string(detail.GetString());
    }
    return shown;
}

class RefusalTexts : public WithProgramTexts {};

TEST_F(RefusalTexts, UserReadsWhatTheMeterSaid)
{
    const auto badPassword = capture::readHdlcApdus(capture::path("cppsrv_ln_hdlc_low_badpassword.txt"));
    const std::string permanent = "Association result: rejected permanently.";
    struct Case {
        const char* what;
        ByteArray answer; // none for a failure of the line
        DWORD lineFailure;
        DWORD error;
        std::string shown;
    } cases[] = {
        {"wrong password", withAnswerHeader(capture::apdusStartingWith(badPassword, true, 0x61).at(0)), 0, 8,
         textOf(3708) + "\n" + permanent},
        {"application context refused", aareAnswer(1, 2, kInitiateResponse), 0, 5,
         textOf(3705) + "\n" + permanent + "\n" + textOf(29806)},
        {"refused in the other referencing's words", aareAnswer(1, 13, kInitiateResponse, "2,16,756,5,8,1,2"), 0, 8,
         textOf(3708) + "\n" + permanent + "\n" + textOf(29806)},
        {"PDU size too small", aareAnswer(1, 1, hex("0E 01 06 03")), 0, DLMS_Interface::ERR_ASSOCIATION_REFUSED,
         textOf(3733) + "\n" + permanent + "\nDiagnostic: no reason given.\nxDLMS initiate error: PDU size too short."},
        {"no reason given", aareAnswer(2, 1, kInitiateResponse), 0, 4,
         textOf(3704) + "\nAssociation result: rejected transiently."},
        {"no answer", ByteArray(), 0, DLMS_Interface::ERR_NO_ACSE_RESPONSE, textOf(3725)},
        {"time-out", ByteArray(), HDLC_Implementation::ERR_TIMEOUT, DLMS_Interface::ERR_LOWER_LAYER, textOf(7202)},
        {"the meter closes the line", ByteArray(), HDLC_Implementation::ERR_DM_RECEIVED,
         DLMS_Interface::ERR_LOWER_LAYER, textOf(7209)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerWithFakeStack t;
        DLMSMgmt& settings = t.layer.getDLMSMgmt();
        settings.setShortNameAddressing(false);
        settings.setACSEEdition(3);
        settings.setLevel(1);
        settings.setPassword("own-pw1");
        t.layer.setProtocolState(DLMS_Interface::STATE_OPENED);
        if (!c.answer.empty())
            t.stack->answers.push_back(c.answer);
        t.stack->failNextExchange = c.lineFailure != 0;
        t.stack->failureCode = c.lineFailure;

        EXPECT_EQ(t.layer.connect(), 0);
        EXPECT_FALSE(t.layer.isInitiated());
        EXPECT_EQ(t.layer.getErrorCode(), c.error);
        EXPECT_EQ(shownText(t.layer), c.shown);
        // One request: a refusal is not asked again in another form.
        EXPECT_EQ(t.stack->sent.size(), 1u);
    }
}

// A short-name client refused for its context is pointed to logical names.
TEST_F(RefusalTexts, ShortNameClientRefusedForItsContextIsToldOfLogicalNames)
{
    LayerWithFakeStack t;
    t.layer.getDLMSMgmt().setShortNameAddressing(true);
    t.layer.getDLMSMgmt().setACSEEdition(3);
    t.layer.setProtocolState(DLMS_Interface::STATE_OPENED);
    t.stack->answers.push_back(aareAnswer(1, 2, kInitiateResponse, "2,16,756,5,8,1,1"));
    t.layer.connect();
    EXPECT_EQ(t.layer.getErrorCode(), 5u);
    EXPECT_EQ(shownText(t.layer), textOf(3705) + "\nAssociation result: rejected permanently.\n" + textOf(29807));
}

TEST_F(RefusalTexts, DiagnosticWithoutTextOfItsOwnIsNamedInWords)
{
    LayerWithFakeStack t;
    t.layer.getDLMSMgmt().setShortNameAddressing(false);
    t.layer.getDLMSMgmt().setACSEEdition(3);
    t.layer.setProtocolState(DLMS_Interface::STATE_OPENED);
    t.stack->answers.push_back(aareAnswer(1, 3, kInitiateResponse));
    t.layer.connect();
    EXPECT_EQ(t.layer.getErrorCode(), static_cast<DWORD>(DLMS_Interface::ERR_ASSOCIATION_REFUSED));
    EXPECT_EQ(shownText(t.layer), textOf(3733) +
                                      "\nAssociation result: rejected permanently."
                                      "\nDiagnostic: calling AP title not recognized.");
}

} // namespace
