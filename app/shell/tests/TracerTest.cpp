// The trace window as a user works with it, fed by an HDLC layer that runs
// over a pseudo-terminal on a worker thread.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "app/sessions/PropertyPagesMgmt.h"
#include "app/shell/QorTracer.h"
#include "app/shell/tests/ShellFixture.h"
#include "base/InterThreadNotifyPost.h"
#include "comm/link/hdlc/tests/HdlcScriptedLine.h"
#include "comm/physical/tests/PtyLine.h"
#include "ui/testing/UiTest.h"

namespace {

// Expected colours for the tests below: green for received lines, blue for sent ones, red for
// errors. White is the ground of lines whose layer has no shade of its own.
constexpr ui::Color kWhite{255, 255, 255};
constexpr ui::Color kHdlcShade{255, 255, 190};
constexpr ui::Color kGreen{0, 100, 0};
constexpr ui::Color kBlue{0, 0, 200};
constexpr ui::Color kRed{205, 35, 30};

// The order of the tests shows where a line matches more than one. With both "S->" and "R<-" the
// line is green, so receiving wins over sending; "R<- Timeout" is red, so an error wins over both.
// "black and grey" comes out black. The background depends on the layer alone.
TEST(TraceLineStyle, FirstMatchingTestDecides)
{
    struct Case {
        const char* line;
        ui::Color text;
        ui::Color background;
    } cases[] = {
        {"  17 ms - HDLC      R<- 7E A0", kGreen, kHdlcShade},
        {"  17 ms - DLMS      S-> C0 01 R<- ", kGreen, kWhite},
        {"  17 ms - IEC       R<- Timeout", kRed, {224, 255, 255}},
        {"  17 ms - WRAPPER   S-> 00 01", kBlue, {255, 203, 233}},
        {"  17 ms - SERIAL    open failed now", kRed, kWhite},
        {"black and grey", {0, 0, 0}, kWhite},
        {"a grey line", {100, 100, 100}, kWhite},
        {"  17 ms - DLMS      plain", {0, 0, 0}, kWhite},
    };
    for (const Case& c : cases) {
        const TraceLineStyle style = QorTracer::styleOf(c.line);
        EXPECT_EQ(style.text, c.text) << c.line;
        EXPECT_EQ(style.background, c.background) << c.line;
    }
}

TEST(TraceLevels, SelectorIndexAndStoredValuesBothWays)
{
    // Goes from selector index to flag and level and back again, so the two conversions have to be
    // inverses for each index.
    for (int index = 0; index <= 3; ++index) {
        bool on = false;
        int level = -1;
        QorTracer::levelOfIndex(index, on, level);
        EXPECT_EQ(QorTracer::indexOfLevel(on, level), index);
    }
    // The DLMS selector has one entry more, as the info flag makes a further step.
    for (int index = 0; index <= 4; ++index) {
        bool on = false, info = false;
        int level = -1;
        QorTracer::dlmsLevelOfIndex(index, on, info, level);
        EXPECT_EQ(QorTracer::indexOfDlmsLevel(on, info, level), index);
    }
    bool on = true, info = true;
    // Level starts at 5 so that the 0 expected below must have been written by the call. Index 4
    // means on, info and level 0; the same level without info is index 3.
    int level = 5;
    QorTracer::dlmsLevelOfIndex(4, on, info, level);
    EXPECT_TRUE(on && info);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(QorTracer::indexOfDlmsLevel(true, false, 0), 3);
    // A level that no entry stands for falls back to index 0.
    EXPECT_EQ(QorTracer::indexOfLevel(true, 7), 0);
}

// One HDLC session whose layer runs over a pseudo-terminal.
class PtySessions : public TracerSessions {
public:
    // The layer is only borrowed. The fixture deletes the trace window, and this object with it,
    // before the layer.
    explicit PtySessions(HDLC_Interface* hdlc) : m_hdlc(hdlc) {}
    void attachObserver(AdvObserver*) override {}
    int getSessionCount() override { return 1; }
    void attachTracerView(int, AdvObserver* observer) override
    {
        // The observer is hooked to the tracer of the real layer, so what the link sends and
        // receives reaches the window.
        m_hdlc->getTracer()->attach(observer, static_cast<InterThreadNotifyPost*>(nullptr));
    }
    LiveLayerSettings getLiveLayers() override
    {
        // The layer's settings are handed out in either case and only the connected flag varies. A
        // test can so check that the window heeds the flag.
        LiveLayerSettings live;
        live.connected = connected;
        live.hdlc = &m_hdlc->getHDLCMgmt();
        return live;
    }
    bool connected = true;

private:
    HDLC_Interface* m_hdlc;
};

// Builds the whole chain: pseudo-terminal, serial interface, HDLC layer and trace window. Each
// holds a pointer to the one before it, which fixes the order in SetUp and its reverse in
// TearDown. The window owns the sessions object; m_sessions is a plain pointer into it and is
// valid only as long as m_tracer is.
class TracerWindowTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(m_pty.valid());
        // The port is pointed at the pseudo-terminal before the serial interface is made for it,
        // so no real device is used.
        platform::setPortDevice(testline::kPort, m_pty.path().c_str());
        hdlctest::configure(m_settings, false);
        m_settings.setTrace(true);
        m_settings.setTraceLevel(0);
        m_line = std::make_unique<SerialAsynchInterface>(testline::kPort, true, false, false, &m_lineSettings);
        m_hdlc = std::make_unique<HDLC_Interface>(m_line.get(), false, false, &m_settings);
        m_hdlc->getHDLCMgmt().setTrace(true);
        m_hdlc->getHDLCMgmt().setTraceLevel(0);
        auto sessions = std::make_unique<PtySessions>(m_hdlc.get());
        // The raw pointer is taken before the move, as the unique_ptr is null afterwards.
        m_sessions = sessions.get();
        m_tracer = std::make_unique<QorTracer>(&mainFrame(), std::move(sessions));
        ASSERT_TRUE(m_tracer->createModeless());
        m_tracer->show();
        ui::test::pump();
    }
    void TearDown() override
    {
        // The window goes first, because it observes the layer's tracer; then the layer, which
        // uses the line; then the line itself. The port mapping is removed last, when nothing uses
        // the port any more.
        m_tracer.reset();
        m_hdlc.reset();
        m_line.reset();
        platform::setPortDevice(testline::kPort, "");
        ShellFixture::TearDown();
    }

    // Opens the link on a worker: the SNRM goes out, the peer answers UA.
    void openLinkOnWorker()
    {
        // The open waits for the peer's answer, so it runs on a worker while this thread plays the
        // peer. Done on one thread, it would wait for an answer that nobody sends.
        hdlctest::PtyPeer peer(m_pty);
        hdlctest::Pending open([this] { m_hdlc->open(); });
        // The frame is read before the UA is written, so the UA is an answer to a request that has
        // really gone out.
        ASSERT_FALSE(peer.readFrame().empty());
        hdlctest::ServerFrames frames;
        peer.writeFrame(*frames.ua());
        ASSERT_TRUE(open.done());
    }
    std::vector<ui::LogLine> shownLines() { return m_tracer->getLog()->lines(); }
    bool hasLineWith(const char* part)
    {
        for (const ui::LogLine& l : shownLines())
            if (l.text.find(part) != std::string::npos)
                return true;
        return false;
    }

    testline::PtyLine m_pty;
    SerialCommMgmt m_lineSettings{testline::kPort, false, false};
    HDLCMgmt m_settings{false, false};
    std::unique_ptr<SerialAsynchInterface> m_line;
    std::unique_ptr<HDLC_Interface> m_hdlc;
    PtySessions* m_sessions = nullptr;
    std::unique_ptr<QorTracer> m_tracer;
};

TEST_F(TracerWindowTest, LinesOfAWorkerArriveShadedAndColouredUnlessSuppressed)
{
    openLinkOnWorker();
    // The lines come from a worker, so they are waited for rather than expected at once. The
    // received line follows the sent request, so by then both directions are there.
    ASSERT_TRUE(ui::test::waitUntil([&] { return hasLineWith(" R<- "); }));
    int sent = 0, received = 0;
    for (const ui::LogLine& l : shownLines()) {
        ASSERT_NE(l.text.find("- HDLC "), std::string::npos) << l.text;
        EXPECT_EQ(l.background, kHdlcShade) << l.text;
        // A line with both arrows is not counted as sent but falls to the branch for received
        // ones, in keeping with the order in styleOf.
        if (l.text.find(" S-> ") != std::string::npos && l.text.find(" R<- ") == std::string::npos) {
            EXPECT_EQ(l.color, kBlue) << l.text;
            ++sent;
        } else if (l.text.find(" R<- ") != std::string::npos) {
            EXPECT_EQ(l.color, kGreen) << l.text;
            ++received;
        }
    }
    // Without these counts the loop would also pass on a log that had lines of neither kind.
    EXPECT_GT(sent, 0);
    EXPECT_GT(received, 0);
    // The shade is what the log shows at the start of a line.
    const ui::Rect client = m_tracer->getLog()->getClientRect();
    // The point lies 30 pixels in from the right edge in the first row, so the shade has to reach
    // that far along the row.
    EXPECT_EQ(ui::test::pixelAt(*m_tracer->getLog(), {client.right - 30, 6}), kHdlcShade);

    ui::test::click(*m_tracer->getItem(QorTracer::IDC_SUPPRESS));
    ASSERT_TRUE(m_tracer->isSuppressingTracing());
    // Counted after suppression is on, so that a line added by the close below would show up as a
    // difference.
    const size_t before = shownLines().size();
    {
        hdlctest::PtyPeer peer(m_pty);
        // Closing also exchanges frames with the peer and needs the same split into worker and
        // test thread. It gives the layer real traffic to trace while the window suppresses it.
        hdlctest::Pending close([this] { m_hdlc->close(false); });
        peer.readFrame(2000);
        hdlctest::ServerFrames frames;
        peer.writeFrame(*frames.ua());
        ASSERT_TRUE(close.done());
    }
    // Whatever is still on its way to the window is dropped too.
    ui::test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(shownLines().size(), before);
    // Switching suppression off does not bring the dropped lines back: the count stays the same.
    ui::test::click(*m_tracer->getItem(QorTracer::IDC_SUPPRESS));
    EXPECT_FALSE(m_tracer->isSuppressingTracing());
    EXPECT_EQ(shownLines().size(), before);
}

TEST_F(TracerWindowTest, SavingWritesTextOrRtfOfTheSelectionOnly)
{
    // The lines are put straight into the window, so their text and times are fixed and the file
    // can be compared character by character.
    m_tracer->appendLine("   10 ms - HDLC      S-> 7E A0 07");
    m_tracer->appendLine("   11 ms - HDLC      R<- 7E A0 1E");
    m_tracer->appendLine("   12 ms - DLMS      R<- Timeout");
    const std::string text = tempPath("trace.txt");
    const std::string rtf = tempPath("trace.RTF");
    {
        // The two answers are used up in order: the first save gets the text file, the second the
        // RTF file.
        ui::test::FileDialogScript files({{true, {text}, 1}, {true, {rtf}, 2}});
        m_tracer->saveToFile();
        m_tracer->saveToFile();
        ASSERT_EQ(files.requests().size(), 2u);
        EXPECT_EQ(files.requests()[0].fileName, "QorTrace");
        EXPECT_FALSE(files.requests()[0].confirmOverwrite);
    }
    // Each line ends in "\r\n", the last one too; readFile reads in binary and does not alter
    // that.
    EXPECT_EQ(readFile(text), "   10 ms - HDLC      S-> 7E A0 07\r\n   11 ms - HDLC      R<- 7E A0 1E\r\n"
                              "   12 ms - DLMS      R<- Timeout\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(text.c_str(), &st), 0);
    // The mask leaves the permission bits. 0600 lets the owner read and write, and nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::vector<RtfRun> runs = readRtfRuns(readFile(rtf));
    // One run for each line. The third is red although it contains "R<-", because the timeout
    // decides, and its layer has no shade.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].color, kBlue);
    EXPECT_EQ(runs[0].background, kHdlcShade);
    EXPECT_EQ(runs[1].color, kGreen);
    EXPECT_EQ(runs[1].background, kHdlcShade);
    EXPECT_EQ(runs[2].color, kRed);
    EXPECT_EQ(runs[2].background, kWhite);

    // Part of the second line selected.
    m_tracer->getLog()->setSelection({1, 3, 1, 8});
    {
        // The selection runs in the second line from column 3 up to, but not including, column 8.
        // Three blanks stand before "11 ms", so exactly these five characters are saved, without a
        // line end. The longer text saved earlier under this name is gone.
        ui::test::FileDialogScript files({{true, {text}, 1}});
        m_tracer->saveToFile();
    }
    EXPECT_EQ(readFile(text), "11 ms");
}

TEST_F(TracerWindowTest, SavingThroughALinkWritesItsTargetAndAReadOnlyFileIsLeftWithTheReason)
{
    m_tracer->appendLine("   10 ms - HDLC      S-> 7E A0 07");
    const std::string target = tempPath("kept.txt");
    const std::string link = tempPath("linked.txt");
    const std::string readOnly = tempPath("read-only.txt");
    writeFile(target, "old");
    writeFile(readOnly, "theirs");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    {
        ui::test::FileDialogScript files({{true, {link}, 1}, {true, {readOnly}, 1}});
        // One answer is enough for the two saves: writing through the link raises no message, and
        // only the read-only file does.
        ui::test::MessageBoxScript boxes({ui::IDOK});
        m_tracer->saveToFile();
        m_tracer->saveToFile();
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_NE(boxes.requests()[0].text.find("read-only"), std::string::npos) << boxes.requests()[0].text;
    }
    struct stat st {};
    // lstat looks at the link itself, where stat would follow it. A save that put a new file in
    // place of the path would have turned the link into an ordinary file and left the target with
    // "old".
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readFile(target), "   10 ms - HDLC      S-> 7E A0 07\r\n");
    EXPECT_EQ(readFile(readOnly), "theirs");
    // Neither the text nor the mode may change; a save that first made the file writable would
    // show here.
    ASSERT_EQ(::stat(readOnly.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST_F(TracerWindowTest, ALevelChangeIsStoredAndSwitchesTheLiveLayer)
{
    auto& hdlcLevel = *m_tracer->getItemAs<ui::ComboBox>(QorTracer::IDC_HDLC_LEVEL);
    EXPECT_EQ(ui::test::shownText(hdlcLevel), "HDLC Trace off");
    // Switched off by hand first, so that it can only be on again below because the selector
    // switched it.
    m_hdlc->getTracer()->disable();
    // One step down goes from index 0 to 1. This reaches the running layer as enabled with level
    // 2, and the settings store as the numbers 1 and 2.
    ui::test::key(hdlcLevel, ui::VK_DOWN); // "HDLC Trace Low"
    EXPECT_EQ(ui::test::shownText(hdlcLevel), "HDLC Trace Low");
    EXPECT_TRUE(m_hdlc->getTracer()->isEnabled());
    EXPECT_EQ(m_hdlc->getTracer()->getLevel(), 2u);
    EXPECT_EQ(readNumber("PropertyPages", "HDLCTrace"), 1u);
    EXPECT_EQ(readNumber("PropertyPages", "HDLC_TraceLevel"), 2u);

    // Without a connected session only the stored values change.
    m_sessions->connected = false;
    // Back to "off": the store now says 0, while the layer stays enabled because the session no
    // longer counts as connected.
    ui::test::key(hdlcLevel, ui::VK_UP);
    EXPECT_EQ(readNumber("PropertyPages", "HDLCTrace"), 0u);
    EXPECT_TRUE(m_hdlc->getTracer()->isEnabled());

    auto& dlmsLevel = *m_tracer->getItemAs<ui::ComboBox>(QorTracer::IDC_DLMS_LEVEL);
    // Four steps lead from index 0 to 4, the last entry, which stands for on, info and level 0.
    for (int i = 0; i < 4; ++i)
        ui::test::key(dlmsLevel, ui::VK_DOWN);
    EXPECT_EQ(ui::test::shownText(dlmsLevel), "DLMS Trace Extrem!");
    // Read back through the class that loads the trace settings from the store, not through the
    // window that wrote them.
    PropertyPagesMgmt pages(true);
    pages.loadTraceSettings();
    EXPECT_TRUE(pages.getDLMSTrace());
    EXPECT_TRUE(pages.getTraceInfo());
    EXPECT_EQ(pages.getDLMS_TraceLevel(), 0);

    // The next window shows what was stored.
    QorTracer second(&mainFrame(), std::make_unique<PtySessions>(m_hdlc.get()));
    ASSERT_TRUE(second.createModeless());
    EXPECT_EQ(second.getItemAs<ui::ComboBox>(QorTracer::IDC_DLMS_LEVEL)->getCurSel(), 4);
}

TEST_F(TracerWindowTest, TheContextMenuOnlyOverALogThatHoldsText)
{
    ui::RichLog& log = *m_tracer->getLog();
    ui::test::click(log, ui::test::kCentre, 2); // empty: no menu
    m_tracer->appendLine("   10 ms - HDLC      S-> 7E A0 07");
    {
        // The script stands in for the user and picks the clear command as soon as the menu opens.
        ui::test::PopupMenuScript menus({QorTracer::ID_MENU_CLEAR});
        ui::test::click(log, ui::test::kCentre, 2);
        ASSERT_EQ(menus.menus().size(), 1u);
        EXPECT_EQ(menus.menus()[0].items.size(), 4u);
    }
    // Cleared to one blank, so the menu still opens.
    ASSERT_EQ(log.getLineCount(), 1);
    EXPECT_EQ(log.lines()[0].text, " ");
    // The answer 0 picks no command; all that counts is that the menu was opened.
    ui::test::PopupMenuScript menus({0});
    ui::test::click(log, ui::test::kCentre, 2);
    EXPECT_EQ(menus.menus().size(), 1u);
}

} // namespace
