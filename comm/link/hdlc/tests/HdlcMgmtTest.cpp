#include <gtest/gtest.h>

#include "comm/link/hdlc/HDLCMgmt.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/CAppRegistry.h"
#include "base/Tracer.h"
#include "comm/link/hdlc/HDLC_StateMachine.h"
#include "platform/Folders.h"
#include "platform/tests/TempFolderRoot.h"

namespace {

class HdlcMgmtTest : public TempFolderRootTest {
protected:
    static int lineCount(const CString& text)
    {
        int n = 0;
        for (int i = 0; i < text.GetLength(); ++i)
            n += text[i] == '\n';
        return n;
    }
};

TEST_F(HdlcMgmtTest, OptionsByNameConvertMaskAndRejectUnknownNames)
{
    struct Case {
        const char* name;
        const char* value;
        DWORD expected;
        DWORD (*get)(const HDLCMgmt&);
    };
    const Case cases[] = {
        {"HDLC_DestUpperMACAddress", "0x4001", 1, [](const HDLCMgmt& m) -> DWORD { return m.getDestUpperMACAddress(); }},
        {"HDLC_SrcUpperMACAddress", "0x7FFF", 0x3FFF, [](const HDLCMgmt& m) -> DWORD { return m.getSrcUpperMACAddress(); }},
        {"HDLC_MaxFrameSize", "0x100", 256, [](const HDLCMgmt& m) -> DWORD { return m.getMaxFrameSize(); }},
        {"HDLC_Retry", "257", 1, [](const HDLCMgmt& m) -> DWORD { return m.getRetry(); }},
        {"HDLC_KeepAlive", "70000", 70000, [](const HDLCMgmt& m) -> DWORD { return m.getKeepAlive(); }},
        {"HDLC_Schlumberger", "1", 1, [](const HDLCMgmt& m) -> DWORD { return m.getSchlumberger(); }},
        {"HDLC_LowerMACUsed", "true", 0, [](const HDLCMgmt& m) -> DWORD { return m.getLowerMACUsed(); }},
        {"HDLC_ResponseTime", "50", 50, [](const HDLCMgmt& m) -> DWORD { return m.getResponseTime(); }},
    };
    for (const Case& c : cases) {
        HDLCMgmt settings(false, false);
        EXPECT_TRUE(settings.setOption(c.name, c.value)) << c.name;
        EXPECT_EQ(c.get(settings), c.expected) << c.name;
    }

    HDLCMgmt settings(false, false);
    const CString before = settings.exportAsRegistryText(CString(), false);
    EXPECT_FALSE(settings.setOption("hdlc_retry", "3"));
    EXPECT_EQ(settings.exportAsRegistryText(CString(), false), before);
}

TEST_F(HdlcMgmtTest, TraceOptionsSwitchTheAttachedTracer)
{
    HDLCMgmt settings(false, false);
    Tracer tracer("HDLC");
    settings.setTracer(&tracer);
    settings.setOption("HDLCTrace", "1");
    settings.setOption("HDLC_TraceLevel", "0");
    EXPECT_TRUE(tracer.isEnabled());
    EXPECT_EQ(tracer.getLevel(), 0u);
    // Only "1" is on.
    settings.setOption("HDLCTrace", "true");
    EXPECT_FALSE(tracer.isEnabled());
    EXPECT_FALSE(settings.getTrace());
}

TEST_F(HdlcMgmtTest, ExportFollowsFilterFormAndTraceSwitch)
{
    HDLCMgmt client(false, false);
    EXPECT_EQ(client.exportAsRegistryText("HDLC_Retry", false), CString("HDLC.HDLC_Retry=5\n"));
    EXPECT_EQ(client.exportAsRegistryText("HDLC_Retry", true),
              CString("[HKEY_CURRENT_USER|HDLC\\Client]\n\"HDLC_Retry\"=dword:5\n"));
    EXPECT_EQ(client.exportAsRegistryText("NoSuchOption", true), CString());

    const CString all = client.exportAsRegistryText(CString(), false);
    EXPECT_EQ(lineCount(all), 27);
    EXPECT_GE(all.Find("HDLC.HDLC_ResponseTime=25\n"), 0);
    client.setExportTraceOptions(false);
    const CString lean = client.exportAsRegistryText(CString(), false);
    EXPECT_EQ(lineCount(lean), 23);
    for (const char* name : {"HDLCTrace=", "HDLC_Flush=", "HDLC_File=", "HDLC_TraceLevel="}) {
        EXPECT_GE(all.Find(name), 0) << name;
        EXPECT_EQ(lean.Find(name), -1) << name;
    }

    HDLCMgmt server(true, false);
    EXPECT_EQ(server.exportAsRegistryText(CString(), true).Find("[HKEY_CURRENT_USER|HDLC\\Server]\n"), 0);
}

TEST_F(HdlcMgmtTest, RegistryRoundTripCarriesTheResponseTime)
{
    CAppRegistry().writeNumber("HDLC\\Server", "HDLC_ResponseTime", 50);
    CAppRegistry().writeNumber("HDLC\\Server", "HDLC_DestUpperMACAddress", 0x4001);
    {
        HDLCMgmt server(true, true);
        EXPECT_EQ(server.getResponseTime(), 50u);
        // Loading does not mask.
        EXPECT_EQ(server.getDestUpperMACAddress(), 0x4001);
        EXPECT_TRUE(server.getReloadOptionsBeforeOpening());
        server.setMaxFrameSize(256);
        server.setFile("trace.txt");
        server.saveToRegistry();
    }
    CAppRegistry registry;
    EXPECT_EQ(registry.readNumber("HDLC\\Server", "HDLC_MaxFrameSize", 0), 256u);
    EXPECT_EQ(registry.readString("HDLC\\Server", "HDLC_File", ""), CString("trace.txt"));
    EXPECT_EQ(registry.readNumber("HDLC\\Client", "HDLC_MaxFrameSize", 0), 0u);

    HDLCMgmt reloaded(true, true);
    EXPECT_EQ(reloaded.getMaxFrameSize(), 256);
    HDLCMgmt client(false, true);
    EXPECT_EQ(client.getMaxFrameSize(), 128);
    EXPECT_EQ(client.getResponseTime(), 25u);

    // A response time set by name is kept like every other option.
    reloaded.setOption("HDLC_ResponseTime", "70");
    reloaded.saveToRegistry();
    EXPECT_EQ(registry.readNumber("HDLC\\Server", "HDLC_ResponseTime", 0), 70u);
}

TEST_F(HdlcMgmtTest, WithoutRegistryNothingIsLoadedOrSaved)
{
    CAppRegistry().writeNumber("HDLC\\Client", "HDLC_Retry", 9);
    HDLCMgmt settings(false, false);
    EXPECT_EQ(settings.getRetry(), 5);
    EXPECT_FALSE(settings.getReloadOptionsBeforeOpening());
    settings.setRetry(2);
    settings.saveToRegistry();
    EXPECT_EQ(CAppRegistry().readNumber("HDLC\\Client", "HDLC_Retry", 0), 9u);
}

TEST_F(HdlcMgmtTest, CopyKeepsOwnLowerAddressAndMasks)
{
    HDLCMgmt source(false, false);
    source.setOption("HDLC_SrcLowerMACAddress", "7");
    source.setOption("HDLC_DestLowerMACAddress", "0x1234");
    source.setOption("HDLC_Edition", "2");
    source.setOption("HDLC_ResponseTime", "0");
    HDLCMgmt target(true, false);
    target.copyFrom(source);
    EXPECT_EQ(target.getResponseTime(), 0u);
    EXPECT_EQ(target.getSrcLowerMACAddress(), 1);
    EXPECT_EQ(target.getDestLowerMACAddress(), 0x1234);
    EXPECT_EQ(target.getEdition(), 2u);
    EXPECT_TRUE(target.isServer());
}

TEST_F(HdlcMgmtTest, StateAndEventsReachTheirObservers)
{
    struct Recorder : AdvObserver {
        int calls = 0;
        int lastHint = -1;
        void updateWithHint(AdvSubject*, const Hint* hint) override
        {
            ++calls;
            lastHint = hint ? hint->getId() : -1;
        }
    };
    HDLCMgmt settings(false, false);
    Recorder state;
    Recorder events;
    settings.attachStateObserver(&state, nullptr);
    settings.attachEventObserver(&events, nullptr);
    settings.attachStateObserver(nullptr, nullptr);

    settings.setState(5);
    EXPECT_EQ(settings.getStateId(), 5);
    EXPECT_EQ(state.calls, 1);
    settings.notifyEvent(2);
    EXPECT_EQ(events.lastHint, 2);
    settings.notifyActivity();
    EXPECT_EQ(events.calls, 2);
    EXPECT_EQ(events.lastHint, -1);
    EXPECT_EQ(state.calls, 1);

    // The turns of an open link between open, sending and receiving are no
    // news to the state's observers; opening it and leaving it are.
    using M = HDLC_StateMachine;
    for (WORD id : {M::STATE_OPEN, M::STATE_SEND, M::STATE_OPEN, M::STATE_SEND, M::STATE_RECEIVE, M::STATE_OPEN})
        settings.setState(id);
    EXPECT_EQ(settings.getStateId(), M::STATE_OPEN);
    EXPECT_EQ(state.calls, 2);
    settings.setState(M::STATE_DISCONNECTING);
    EXPECT_EQ(state.calls, 3);
    settings.setState(M::STATE_ERROR);
    EXPECT_EQ(state.calls, 4);

    settings.detachStateObserver(&state);
    settings.detachEventObserver(&events);
}

} // namespace
