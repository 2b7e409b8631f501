#include <gtest/gtest.h>

#include "comm/link/wrapper/WrapperMgmt.h"

#include <vector>

#include "base/CAppRegistry.h"
#include "base/Hint.h"
#include "base/StringList.h"
#include "base/Tracer.h"
#include "base/tests/HintRecorder.h"
#include "comm/physical/tests/TcpTestSupport.h"

namespace {

class WrapperMgmtTest : public ::testing::Test {
protected:
    tcptest::TempRegistry registry_;
};

TEST_F(WrapperMgmtTest, TimesDifferBetweenFreshAndLoadedSettings)
{
    WrapperMgmt fresh(false);
    EXPECT_EQ(fresh.getCategoryName(), "WrapperCat");
    EXPECT_EQ(fresh.getNetworkResponseTimeout(), 15000);
    EXPECT_EQ(fresh.getKeepAliveTimeout(), 100000);

    WrapperMgmt loaded(true);
    EXPECT_EQ(loaded.getNetworkResponseTimeout(), 4000);
    EXPECT_EQ(loaded.getKeepAliveTimeout(), 90000);
    for (WrapperMgmt* s : {&fresh, &loaded}) {
        EXPECT_EQ(s->getVersion(), 1);
        EXPECT_EQ(s->getSrcPort(), 16);
        EXPECT_EQ(s->getDestPort(), 1);
        EXPECT_TRUE(s->isIPComm());
        EXPECT_EQ(s->getSupportedVersions(), "1");
        EXPECT_EQ(s->getTraceLevel(), 2);
        EXPECT_FALSE(s->isTraceOn());
    }
}

TEST_F(WrapperMgmtTest, SavedValuesLoadBackAndOnlyRegistryBackedOnesTouchTheStore)
{
    WrapperMgmt plain(false);
    plain.setDestPort(7);
    plain.saveToRegistry();
    EXPECT_EQ(CAppRegistry().readNumber("Wrapper", "Wrapper_DestPort", 0xDEAD), 0xDEADu);

    {
        WrapperMgmt stored(true);
        stored.setDestPort(0x22);
        stored.setSrcPort(0x30);
        stored.setIPComm(false);
        stored.setSupportedVersions("1;2");
        stored.setKeepAliveTimeout(1234);
        stored.setTraceOn(true);
        stored.setTraceFile("/tmp/w.log");
        stored.saveToRegistry();
    }
    EXPECT_EQ(CAppRegistry().readNumber("Wrapper", "Wrapper_IPComm", 0xDEAD), 0u);

    WrapperMgmt again(true);
    EXPECT_EQ(again.getDestPort(), 0x22);
    EXPECT_EQ(again.getSrcPort(), 0x30);
    EXPECT_FALSE(again.isIPComm());
    EXPECT_EQ(again.getSupportedVersions(), "1;2");
    EXPECT_EQ(again.getKeepAliveTimeout(), 1234);
    EXPECT_TRUE(again.isTraceOn());
    EXPECT_EQ(again.getTraceFile(), "/tmp/w.log");

    // The 16-bit options keep the low bits; a boolean is on only as 1.
    CAppRegistry().writeNumber("Wrapper", "Wrapper_SrcPort", 0x10011);
    CAppRegistry().writeNumber("Wrapper", "Wrapper_IPComm", 2);
    WrapperMgmt truncated(true);
    EXPECT_EQ(truncated.getSrcPort(), 0x11);
    EXPECT_FALSE(truncated.isIPComm());
}

TEST_F(WrapperMgmtTest, SetOptionTakesKnownNamesExactly)
{
    WrapperMgmt s(false);
    EXPECT_TRUE(s.setOption("Wrapper_IPComm", "true"));
    EXPECT_FALSE(s.isIPComm());
    EXPECT_TRUE(s.setOption("Wrapper_IPComm", "1"));
    EXPECT_TRUE(s.isIPComm());
    EXPECT_TRUE(s.setOption("Wrapper_DestPort", "0x11"));
    EXPECT_EQ(s.getDestPort(), 17);
    EXPECT_TRUE(s.setOption("Wrapper_SrcPort", "65537"));
    EXPECT_EQ(s.getSrcPort(), 1);
    EXPECT_TRUE(s.setOption("Wrapper_KeepAliveTimeout", "2500"));
    EXPECT_EQ(s.getKeepAliveTimeout(), 2500);
    EXPECT_TRUE(s.setOption("SupportedVersions", "1,2"));
    EXPECT_EQ(s.getSupportedVersions(), "1,2");

    // Old names are taken and change nothing.
    EXPECT_TRUE(s.setOption("Wrapper_ResponseTimeout", "99"));
    EXPECT_TRUE(s.setOption("Wrapper_UseNetworkDelays", "1"));
    EXPECT_EQ(s.getNetworkResponseTimeout(), 15000);
    EXPECT_FALSE(s.setOption("wrapper_version", "2"));
    EXPECT_EQ(s.getVersion(), 1);
}

TEST_F(WrapperMgmtTest, ExportListsEveryOptionInOrderAndReadsBack)
{
    WrapperMgmt s(false);
    const CString plain = s.exportAsRegistryText("", false);
    StringList lines(plain, "\n", true);
    ASSERT_EQ(lines.getCount(), 11);
    EXPECT_EQ(lines.getAt(0), "Wrapper.Wrapper_Version=1");
    EXPECT_EQ(lines.getAt(3), "Wrapper.Wrapper_IPComm=1");
    EXPECT_EQ(lines.getAt(6), "Wrapper.SupportedVersions=1");
    EXPECT_EQ(lines.getAt(10), "Wrapper.Wrapper_Flush=0");
    EXPECT_EQ(s.exportAsRegistryText("SupportedVersions", false), "Wrapper.SupportedVersions=1\n");
    EXPECT_EQ(s.exportAsRegistryText("Unknown", true), "");

    const CString registry = s.exportAsRegistryText("Wrapper_DestPort", true);
    EXPECT_EQ(registry, "[HKEY_CURRENT_USER|Wrapper]\n\"Wrapper_DestPort\"=dword:1\n");

    s.setDestPort(5);
    s.setSupportedVersions("1;3");
    s.setKeepAliveTimeout(777);
    WrapperMgmt copy(false);
    EXPECT_TRUE(copy.setOptionsFromText(s.exportAsRegistryText("", false)));
    EXPECT_EQ(copy.getDestPort(), 5);
    EXPECT_EQ(copy.getSupportedVersions(), "1;3");
    EXPECT_EQ(copy.getKeepAliveTimeout(), 777);
}

// Every way the trace options come in switches the layer's tracer at once,
// as those of the other layers do.
TEST_F(WrapperMgmtTest, TraceOptionsSwitchTheAttachedTracer)
{
    WrapperMgmt settings(false);
    Tracer tracer("WRAPPER");
    settings.setTracer(&tracer);
    settings.setTraceOn(true);
    settings.setTraceLevel(1);
    EXPECT_TRUE(tracer.isEnabled());
    EXPECT_EQ(tracer.getLevel(), 1u);
    settings.setOption("Wrapper_Trace", "0");
    EXPECT_FALSE(tracer.isEnabled());
    settings.setOption("Wrapper_Trace", "1");
    settings.setOption("Wrapper_TraceLevel", "0");
    EXPECT_TRUE(tracer.isEnabled());
    EXPECT_EQ(tracer.getLevel(), 0u);

    WrapperMgmt applied(false);
    applied.setTraceLevel(2);
    settings.copyFrom(applied);
    EXPECT_FALSE(tracer.isEnabled());
    EXPECT_EQ(tracer.getLevel(), 2u);
}

TEST_F(WrapperMgmtTest, CopyTakesOptionsButNotObservers)
{
    WrapperMgmt source(false);
    HintRecorder observer;
    source.attachEventObserver(&observer, nullptr);
    source.attachEventObserver(nullptr, nullptr);
    source.setVersion(3);
    source.setNetworkResponseTimeout(50);
    source.setTraceOn(true);

    WrapperMgmt target(false);
    target.copyFrom(source);
    EXPECT_EQ(target.getVersion(), 3);
    EXPECT_EQ(target.getNetworkResponseTimeout(), 50);
    EXPECT_TRUE(target.isTraceOn());
    target.notifyEvent(1);
    EXPECT_TRUE(observer.ids().empty());

    source.notifyEvent(WrapperMgmt::EVENT_CLOSED);
    source.notifyActivity();
    EXPECT_EQ(observer.ids(), (std::vector<int>{2, -1}));
    source.detachEventObserver(&observer);
    source.notifyEvent(1);
    EXPECT_EQ(observer.ids().size(), 2u);
}

} // namespace
