// The link stack below the DLMS layer, built from the settings chain: which
// layers it holds, how lower failures reach the DLMS layer, and what close
// does with and without the test server.
#include <gtest/gtest.h>

#include <vector>

#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/link/wrapper/Wrapper_Interface.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/PDU_TestServer.h"
#include "dlms/client/UserLog.h"

namespace {

// Registers itself as the log writer for exactly its own lifetime. The destructor sets the writer
// to null and does not restore an earlier one, so two recorders must not overlap.
struct UserLogRecorder : UserLogWriter {
    UserLogRecorder() { setUserLogWriter(this); }
    ~UserLogRecorder() override { setUserLogWriter(nullptr); }
    void log(const CString& text, int kind) override { entries.push_back({text.GetString(), kind}); }
    std::vector<std::pair<std::string, int>> entries;
};

class StackBuilderTest : public ::testing::Test {
protected:
    // Links one chain that serves both stack variants: m_dlms, m_iec, m_serial, m_hdlc, m_wrapper,
    // m_network. The tests switch between HDLC and wrapper with setWithHDLC alone and never relink
    // it.
    StackBuilderTest()
    {
        // A serial line without a port: nothing opens until asked to.
        m_iec.setNext(&m_serial);
        m_serial.setNext(&m_hdlc);
        m_hdlc.setNext(&m_wrapper);
        m_network.setGSMResponseTimeout(0);
        m_network.setServerIP("127.0.0.1");
        m_network.setPortNumber(tcptest::closedPort());
        m_wrapper.setNext(&m_network);
        m_wrapper.setNetworkResponseTimeout(2000);
        m_dlms.setACSEEdition(3);
        m_dlms.setNext(&m_iec);
    }

    // Members are destroyed in reverse order, so m_dlms at the head of the chain goes first and
    // the registry last. The links are raw addresses of sibling members; keep this order when
    // adding a settings object.
    tcptest::TempRegistry m_registry;
    NetworkMgmt m_network{false};
    WrapperMgmt m_wrapper{false};
    HDLCMgmt m_hdlc{false, false};
    SerialCommMgmt m_serial{CString(), false, false};
    IEC1107Mgmt m_iec{false, false};
    DLMSMgmt m_dlms{false};
};

TEST_F(StackBuilderTest, WithHdlcTheIecLayerCarriesHdlcOtherwiseTheWrapperIsBelow)
{
    for (const bool withHdlc : {true, false}) {
        SCOPED_TRACE(withHdlc);
        m_dlms.setWithHDLC(withHdlc);
        // The HDLC choice is set before the layer is constructed, and a new layer is made for each
        // pass. The checks below run without open(), so the stack must already exist after
        // construction.
        DLMS_Interface layer(true, false, &m_dlms);
        ASSERT_FALSE(layer.hasError()) << layer.getErrorCode();
        DLMS_ComInterfaceHandler* stack = layer.getComInterfaceHandler();
        ASSERT_NE(stack, nullptr);
        EXPECT_TRUE(stack->hasLowerLayer());
        EXPECT_EQ(stack->hasWrapper(), !withHdlc);
        EXPECT_EQ(stack->getIEC1107Interface() != nullptr, withHdlc);
        EXPECT_EQ(stack->getHDLCInterface() != nullptr, withHdlc);
        EXPECT_EQ(stack->hasHDLCLayer(), withHdlc);
        if (withHdlc) {
            EXPECT_EQ(layer.getLowerLayer(), stack->getIEC1107Interface());
            EXPECT_EQ(layer.getInterface("HDLCCat"), stack->getHDLCInterface());
            // The layers' own settings follow the DLMS settings in the chain.
            EXPECT_EQ(layer.getDLMSMgmt().findSettings("IEC1107PlusCat"),
                      &stack->getIEC1107Interface()->getIEC1107Mgmt());
            // Compares addresses, not contents: the object found through the DLMS settings must be
            // the very one the HDLC layer works with.
            EXPECT_EQ(layer.getDLMSMgmt().findSettings("HDLCCat"), &stack->getHDLCInterface()->getHDLCMgmt());
            EXPECT_EQ(stack->getHDLCClientAddress(), 16);
        } else {
            EXPECT_EQ(layer.getLowerLayer(), stack->getWrapperInterface());
            EXPECT_EQ(layer.getDLMSMgmt().findSettings("WrapperCat"), stack->getWrapperInterface()->getWrapperMgmt());
            // -1 stands for no HDLC client address; with HDLC the same call gives 16.
            EXPECT_EQ(stack->getHDLCClientAddress(), -1);
        }
    }
}

TEST_F(StackBuilderTest, LineThatDoesNotOpenBecomesDlmsErrorOneWithItsCause)
{
    for (const bool withHdlc : {true, false}) {
        SCOPED_TRACE(withHdlc);
        m_dlms.setWithHDLC(withHdlc);
        DLMS_Interface layer(true, false, &m_dlms);
        // The two passes fail in different places, the serial line with its empty port name or the
        // TCP connection to the loopback address, yet both must end in the same DLMS error code.
        layer.open();
        ASSERT_TRUE(layer.hasError());
        EXPECT_EQ(layer.getErrorCode(), static_cast<DWORD>(DLMS_Interface::ERR_LOWER_LAYER));
        EXPECT_EQ(layer.getProtocolState(), DLMS_Interface::STATE_ERROR);
        const RealError* error = layer.getError();
        ASSERT_NE(error, nullptr);
        // The cause is checked before reset(), which clears the error that this pointer was taken
        // from.
        EXPECT_TRUE(error->hasInner());
        // A reset clears the error and brings the layer back to the start.
        layer.reset();
        EXPECT_FALSE(layer.hasError());
        EXPECT_EQ(layer.getProtocolState(), DLMS_Interface::STATE_CREATED);
    }
}

TEST_F(StackBuilderTest, CloseWithTheTestServerOnlyResetsTheDlmsLayer)
{
    for (const bool testServer : {true, false}) {
        SCOPED_TRACE(testServer);
        m_dlms.setWithHDLC(true);
        m_dlms.setWithTestServer(testServer);
        DLMS_Interface layer(true, false, &m_dlms);
        // Created after the layer and so destroyed before it: messages from the layer's
        // construction or destruction are not counted below.
        UserLogRecorder log;
        if (testServer) {
            // Only the test server pass opens the layer. Without the server, open() would try the
            // serial line and leave an error, as the test above shows.
            layer.open();
            EXPECT_EQ(layer.getProtocolState(), DLMS_Interface::STATE_OPENED);
            EXPECT_NE(layer.getTestServer(), nullptr);
        }
        // Sets the state by hand, so that both passes close from STATE_INITIATED without
        // exchanging an association.
        layer.setProtocolState(DLMS_Interface::STATE_INITIATED);
        layer.close(false);
        EXPECT_EQ(layer.getProtocolState(), DLMS_Interface::STATE_CREATED);
        EXPECT_FALSE(layer.hasError()) << layer.getErrorCode();
        // Closing writes one log entry of kind 3 without the test server and none with it.
        EXPECT_EQ(log.entries.size(), testServer ? 0u : 1u);
        if (!testServer) {
            EXPECT_EQ(log.entries[0].second, 3);
        }
        EXPECT_TRUE(layer.getComInterfaceHandler()->getIEC1107Interface()->isClosed());
        // An error closes the stack too, and stays.
        layer.setError(DLMS_Interface::ERR_PDU_SIZE);
        // The state was STATE_CREATED after the close, so setError() alone moves it to
        // STATE_ERROR, while closing the stack must not clear the code.
        EXPECT_EQ(layer.getErrorCode(), static_cast<DWORD>(DLMS_Interface::ERR_PDU_SIZE));
        EXPECT_EQ(layer.getProtocolState(), DLMS_Interface::STATE_ERROR);
    }
}

} // namespace
