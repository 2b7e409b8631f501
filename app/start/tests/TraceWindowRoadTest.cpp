// The trace window against the test meter, on each line a meter is reached
// by: the levels its boxes show are the levels traced, at once on the
// connection that stands and again on the next one after a Disconnect and
// a Connect in the communication centre; a level switched off traces
// nothing of its layer there either. Levels chosen in the tracer settings
// are shown and traced alike.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/shell/QorTracer.h"
#include "app/start/tests/ProgramRoadSupport.h"
#include "app/start/tests/StandardMeterRoadSupport.h"
#include "testmeter/TestMeter.h"
#include "views/controls/CheckableGroupBox.h"

namespace devicedocsTest {
namespace {

// A layer as its trace lines name it, with its box in the window, the
// level the user picks there and the box's "off".
struct Layer {
    const char* tag;
    int box;
    const char* level;
    const char* off;
};

const Layer kDlms{"- DLMS ", QorTracer::IDC_DLMS_LEVEL, "DLMS Trace High", "DLMS Trace off"};
const Layer kHdlc{"- HDLC ", QorTracer::IDC_HDLC_LEVEL, "HDLC Trace Low", "HDLC Trace off"};
const Layer kIec{"- IEC ", QorTracer::IDC_IEC_LEVEL, "IEC Trace High", "IEC Trace off"};
const Layer kWrapper{"- WRAPPER ", QorTracer::IDC_WRAPPER_LEVEL, "Wrapper Trace Medium", "Wrapper Trace off"};

class TraceLevelsRoadTest : public StandardMeterRoadTest {
protected:
    // The layers the case's line goes through.
    static std::vector<Layer> layers()
    {
        switch (GetParam().transport) {
        case Transport::Wrapper: return {kWrapper, kDlms};
        case Transport::Hdlc: return {kHdlc, kDlms};
        case Transport::ModeE: return {kIec, kHdlc, kDlms};
        }
        return {};
    }

    static void pickLevel(QorTracer& tracer, int box, const char* level)
    {
        ui::Dialog& window = tracer;
        pickEntry(window, box, level);
        EXPECT_EQ(ui::test::shownText(*tracer.getItem(box)), level);
    }
    // The layers whose lines the window shows, after it was cleared last.
    static std::vector<std::string> tracedLayers(QorTracer& tracer)
    {
        ui::test::pump();
        const std::string log = tracer.getLog()->toPlainText(nullptr);
        std::vector<std::string> out;
        for (const Layer& layer : layers())
            if (log.find(layer.tag) != std::string::npos)
                out.emplace_back(layer.tag);
        return out;
    }
    static std::vector<std::string> allLayers()
    {
        std::vector<std::string> out;
        for (const Layer& layer : layers())
            out.emplace_back(layer.tag);
        return out;
    }
    // Disconnect and Connect again in the document's centre: what the
    // Disconnect traced, and what the new connection traced until its tree
    // is shown.
    void reconnect(QorTracer& tracer, std::vector<std::string>& atDisconnect, std::vector<std::string>& atConnect)
    {
        const int associations = meter->counts().associations;
        tracer.clearView();
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            ui::test::click(*d.getItem(C::ID_DISCONNECT));
            ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().releases == associations; }));
            atDisconnect = tracedLayers(tracer);
            tracer.clearView();
            ASSERT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
            ui::test::click(*d.getItem(C::ID_CONNECT));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kCommunicationCenter));
        ASSERT_EQ(centre.runs(), 1);
        ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().associations == associations + 1; }, 30000))
            << ::testing::PrintToString(boxes);
        ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000));
        atConnect = tracedLayers(tracer);
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    }
};

TEST_P(TraceLevelsRoadTest, TheLevelsShownAreTracedAtOnceAndAfterAReconnectAndOffTracesNothing)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    QorTracer& tracer = openTracer();
    for (const Layer& layer : layers())
        pickLevel(tracer, layer.box, layer.off);
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel, {}, ui::IDNO));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
        << ::testing::PrintToString(boxes);
    EXPECT_EQ(tracedLayers(tracer), std::vector<std::string>{});
    boxes.clear();

    // Chosen while the connection stands, after the document's centre took
    // its settings.
    for (const Layer& layer : layers())
        pickLevel(tracer, layer.box, layer.level);
    std::vector<std::string> atDisconnect;
    std::vector<std::string> atConnect;
    ASSERT_NO_FATAL_FAILURE(reconnect(tracer, atDisconnect, atConnect));
    EXPECT_EQ(atDisconnect, allLayers()) << "the release of the connection that stood";
    EXPECT_EQ(atConnect, allLayers()) << "the new connection";
    for (const Layer& layer : layers())
        EXPECT_EQ(ui::test::shownText(*tracer.getItem(layer.box)), layer.level);

    for (const Layer& layer : layers())
        pickLevel(tracer, layer.box, layer.off);
    ASSERT_NO_FATAL_FAILURE(reconnect(tracer, atDisconnect, atConnect));
    EXPECT_EQ(atDisconnect, std::vector<std::string>{});
    EXPECT_EQ(atConnect, std::vector<std::string>{});
}

using TraceSettingsRoadTest = TraceLevelsRoadTest;

// Tools -> Tracer Settings..., the trace of the wrapper and of DLMS
// switched on there at a level of each, and OK: the window shows them, and
// the connection that stands traces by them, as the next one does.
TEST_P(TraceSettingsRoadTest, LevelsChosenInTheTracerSettingsAreShownAndTraced)
{
    constexpr int kTracerSettings = 50042;
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    QorTracer& tracer = openTracer();
    for (const Layer& layer : layers())
        EXPECT_EQ(ui::test::shownText(*tracer.getItem(layer.box)), layer.off);
    ui::test::ModalScript sheet([&](ui::Dialog& s) {
        PersistentPropertyPage* page = static_cast<CQorOptions&>(s).findPage("TracerCom");
        ASSERT_NE(page, nullptr);
        // Each layer's group box switched on by its title, and its level.
        for (const auto& [group, level, text] :
             {std::tuple{4609, 4707, "Medium"}, std::tuple{4572, 4705, "High"}}) {
            auto* box = dynamic_cast<CCheckableGroupBox*>(page->getItem(group));
            ASSERT_NE(box, nullptr) << group;
            ui::test::click(*box->checkBox(), {5, 5});
            ASSERT_EQ(box->getCheck(), ui::BST_CHECKED) << group;
            pickEntry(*page, level, text);
        }
        ui::test::click(*s.getItem(ui::IDOK));
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kTracerSettings));
    ASSERT_EQ(sheet.runs(), 1);
    EXPECT_EQ(ui::test::shownText(*tracer.getItem(QorTracer::IDC_WRAPPER_LEVEL)), "Wrapper Trace Medium");
    EXPECT_EQ(ui::test::shownText(*tracer.getItem(QorTracer::IDC_DLMS_LEVEL)), "DLMS Trace High");
    std::vector<std::string> atDisconnect;
    std::vector<std::string> atConnect;
    ASSERT_NO_FATAL_FAILURE(reconnect(tracer, atDisconnect, atConnect));
    EXPECT_EQ(atDisconnect, allLayers());
    EXPECT_EQ(atConnect, allLayers());
}

const RoadCase kTraceCases[] = {
    {"ModeEOnASerialLine", Referencing::LogicalNames, Transport::ModeE, LineKind::Pty, FaultyList::None},
    {"WrapperOnTcp", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Lines, TraceLevelsRoadTest, ::testing::ValuesIn(kTraceCases), caseName);
INSTANTIATE_TEST_SUITE_P(Settings, TraceSettingsRoadTest, ::testing::Values(kWrapperRoad), caseName);

} // namespace
} // namespace devicedocsTest
