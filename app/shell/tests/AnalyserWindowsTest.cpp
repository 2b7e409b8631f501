// The two analysers as the trace window hands them its selection, and as a
// user types into them.
#include <gtest/gtest.h>

#include "app/shell/HdlcFrameAnalyzerDlg.h"
#include "app/shell/PduAnalyserDlg.h"
#include "app/shell/QorTracer.h"
#include "app/shell/tests/ShellFixture.h"
#include "ui/testing/UiTest.h"

namespace {

// Opens a trace window on the shell's main frame for each test; the tests then reach the analysers
// through its buttons, as a user does.
class AnalyserWindowsTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        m_tracer = std::make_unique<QorTracer>(&mainFrame(), std::make_unique<NoSessions>());
        ASSERT_TRUE(m_tracer->createModeless());
        m_tracer->show();
        ui::test::pump();
    }
    void TearDown() override
    {
        // The analysers are single instances that would outlive the test, so they go before the
        // trace window and the shell. The PDU analyser's deleteInstance needs an object, and there
        // is none in a test that never opened it.
        CHDLCFrameAnalyzerDlg::deleteInstance();
        if (CDLMSPduAnalyserDlg* pdu = CDLMSPduAnalyserDlg::peekInstance())
            pdu->deleteInstance();
        m_tracer.reset();
        ShellFixture::TearDown();
    }
    // Selects the whole of one line of the log, as a user would drag over it.
    void selectLine(int line)
    {
        ui::RichLog& log = *m_tracer->getLog();
        // From column 0 to the text's length, so the time and direction prefix is selected along
        // with the octets. The line must already be in the log, as the index is not checked.
        log.setSelection({line, 0, line, static_cast<int>(log.lines()[static_cast<size_t>(line)].text.size())});
    }
    std::unique_ptr<QorTracer> m_tracer;
};

// Follows one dialog object through opening, a refused input, closing and reopening; dlg stays in
// use throughout, so closing must hide the dialog and not destroy it.
TEST_F(AnalyserWindowsTest, TheHdlcAnalyserListsTheSelectedFrameAndComesBackWhereItWasClosed)
{
    m_tracer->appendLine("   4711 ms - HDLC      S-> 7E A0 07 03 21 93 0F 01 7E");
    selectLine(0);
    ui::test::click(*m_tracer->getItem(QorTracer::IDC_ANALYSE_HDLC));
    CHDLCFrameAnalyzerDlg* dlg = CHDLCFrameAnalyzerDlg::peekInstance();
    ASSERT_NE(dlg, nullptr);
    ui::test::pump();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->getText(), "Quorla - HDLC Frame Analyser");
    // The prefix and the blanks of the log line are gone, only the frame's digits are left.
    EXPECT_EQ(ui::test::shownText(*dlg->getItem(CHDLCFrameAnalyzerDlg::IDC_INPUT)), "7EA0070321930F017E");
    ASSERT_EQ(dlg->getFieldCount(), 9);
    EXPECT_EQ(dlg->getField(0, 0), "SNRM-Frame");
    EXPECT_EQ(dlg->getField(1, 0), "SAP Address (VAA)");
    // Column 1 holds the value. An HDLC address octet keeps its address above the lowest bit, so
    // 03 gives device 1 (and 21 gives SAP 16).
    EXPECT_EQ(dlg->getField(2, 1), "1");
    EXPECT_EQ(dlg->getField(8, 0), "Max Window Send");

    // An odd count of digits leaves the list as it is.
    ui::Window& input = *dlg->getItem(CHDLCFrameAnalyzerDlg::IDC_INPUT);
    // Emptied first, so that the five typed digits stand alone and are not added to the frame.
    input.setText("");
    ui::test::type(input, "7ea00");
    ui::test::click(*dlg->getItem(CHDLCFrameAnalyzerDlg::IDC_ANALYSE));
    EXPECT_EQ(dlg->getFieldCount(), 9);

    dlg->setPosition({230, 170});
    ui::test::pump();
    // Taken after the events have run, so it is the place the window really got.
    const ui::Rect placed = dlg->getRect();
    ui::test::click(*dlg->getItem(ui::IDOK)); // "&Close"
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->getFieldCount(), 0);
    // The log's selection still stands, so the same button brings the analyser back without
    // selecting again.
    ui::test::click(*m_tracer->getItem(QorTracer::IDC_ANALYSE_HDLC));
    ui::test::pump();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->getRect().left, placed.left);
    EXPECT_EQ(dlg->getRect().top, placed.top);
}

// The traced line carries the LLC header E6 E6 00 and the typed octets do not; both must give the
// same dump.
TEST_F(AnalyserWindowsTest, ThePduAnalyserDumpsTypedOctetsWithoutSeparators)
{
    m_tracer->appendLine("   4712 ms - DLMS      S-> E6 E6 00 C0 01 C1 00 0F 00 00 28 00 00 FF 02 00");
    selectLine(0);
    ui::test::click(*m_tracer->getItem(QorTracer::IDC_ANALYSE_PDU));
    CDLMSPduAnalyserDlg* dlg = CDLMSPduAnalyserDlg::peekInstance();
    ASSERT_NE(dlg, nullptr);
    ui::test::pump();
    const std::string fromTrace = ui::test::shownText(*dlg->getItem(CDLMSPduAnalyserDlg::IDC_OUTPUT));
    EXPECT_FALSE(fromTrace.empty()) << dlg->getInput().str() << "/" << dlg->getOutput().str();

    ui::Window& input = *dlg->getItem(CDLMSPduAnalyserDlg::IDC_INPUT);
    input.setText("");
    ui::test::type(input, "C0 01 C1 00 0F 00 00 28 00 00 FF 02 00");
    // Blanks are dropped while typing: 13 octets leave 26 digits.
    EXPECT_EQ(ui::test::shownText(input), "C001C1000F0000280000FF0200");
    ui::test::click(*dlg->getItem(CDLMSPduAnalyserDlg::IDC_ANALYSE));
    EXPECT_EQ(ui::test::shownText(*dlg->getItem(CDLMSPduAnalyserDlg::IDC_OUTPUT)), fromTrace);
    EXPECT_EQ(dlg->getOutput().str().find("..."), std::string::npos);

    ui::test::click(*dlg->getItem(ui::IDOK)); // "Close"
    EXPECT_FALSE(dlg->isVisible());
    // Closing also empties the output, so the next opening does not start with an old dump.
    EXPECT_TRUE(dlg->getOutput().IsEmpty());
}

} // namespace
