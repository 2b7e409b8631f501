/*
 * Drives platform::Socket over real loopback connections and checks both the data and the
 * Windows-style numbers it leaves as the last error. In the fixture's tests the main thread mostly
 * plays the client, while a script given to servePeer() plays the other end on a thread of its
 * own. Each test with a script calls servePeer() before connectClient(), and where the two ends
 * must keep step, a promise set by the test tells the script when to go on. Plain tests cover the
 * error tables and the list of network adapters.
 */
#include <gtest/gtest.h>

#include "platform/Socket.h"

#include <netdb.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/LastError.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr auto kSoon = 10s;
constexpr DWORD kLong = 10000; // ms: "no time-out expected"

// Measured on the steady clock, so a change of the system time cannot upset the lower bounds that
// the time-out tests check.
long long msSince(SteadyClock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count();
}

// Does a single receive of up to 256 bytes and turns each outcome into text that a test can
// compare: data as it came, a peer's close as an empty string, a time-out as "<error 10060>".
std::string receiveText(platform::Socket& s, DWORD timeoutMs)
{
    char buf[256];
    std::size_t n = 0;
    if (!s.receive(buf, sizeof buf, timeoutMs, n))
        return "<error " + std::to_string(WSAGetLastError()) + ">";
    return std::string(buf, n);
}

// A listener on loopback with a scripted peer for the one call it takes.
class SocketOverLoopback : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Port 0 lets the system pick a free port, so test programs running side by side do not
        // collide. The number it picked is read back for the client.
        ASSERT_TRUE(listener.listen("127.0.0.1", 0)) << WSAGetLastError();
        port = listener.localPort();
        ASSERT_GT(port, 0);
    }
    void TearDown() override
    {
        // A test that never called servePeer() has no valid future here, and waiting on one is
        // undefined.
        if (peer.valid())
            peer.wait_for(kSoon);
    }

    // Accepts one call and runs the script on it.
    void servePeer(std::function<void(platform::Socket&)> script)
    {
        // The accept gives up after 10 seconds, so the thread ends even when the client never
        // calls. The script is captured by copy because the task outlives this function.
        peer = std::async(std::launch::async, [this, script] {
            platform::Socket s;
            if (listener.accept(s, kLong))
                script(s);
        });
    }

    // A failed ASSERT ends only this helper; the test that called it carries on.
    void connectClient() { ASSERT_TRUE(client.connect("127.0.0.1", port, kLong)) << WSAGetLastError(); }

    platform::Socket listener;
    platform::Socket client;
    int port = 0;
    // Declared last and so destroyed first: the destructor of a future from std::async waits for
    // its task, and that task still uses the listener.
    std::future<void> peer;
};

TEST(SocketErrors, ErrnoValuesMapToTheSocketNumbers)
{
    struct Case {
        int err;
        int wsa;
    };
    // The mapping is many to one: ECONNRESET and EPIPE both become WSAECONNRESET, so a number
    // cannot be turned back into its errno.
    const Case cases[] = {
        {0, 0},
        {EINTR, WSAEINTR},
        {EAGAIN, WSAEWOULDBLOCK},
        {EINPROGRESS, WSAEINPROGRESS},
        {EINVAL, WSAEINVAL},
        {ECONNRESET, WSAECONNRESET},
        {EPIPE, WSAECONNRESET},
        {ECONNABORTED, WSAECONNABORTED},
        {ETIMEDOUT, WSAETIMEDOUT},
        {ECONNREFUSED, WSAECONNREFUSED},
        {EADDRINUSE, WSAEADDRINUSE},
        {ENOTCONN, WSAENOTCONN},
        {ENETDOWN, WSAENETDOWN},
        {EHOSTUNREACH, WSAEHOSTUNREACH},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::socketErrorFromErrno(c.err), c.wsa) << c.err;
    // Name lookups report EAI_ codes, a numbering apart from errno, so they go through a function
    // of their own.
    EXPECT_EQ(platform::socketErrorFromLookup(EAI_NONAME), WSAHOST_NOT_FOUND);
    EXPECT_EQ(platform::socketErrorFromLookup(EAI_AGAIN), WSATRY_AGAIN);

    WSASetLastError(WSAECONNRESET);
    EXPECT_EQ(GetLastError(), DWORD(WSAECONNRESET)) << "one last-error value, as on the system";
}

TEST(SocketErrors, NumbersHaveTextsAndNames)
{
    CString text;
    ASSERT_TRUE(platform::socketErrorText(WSAECONNRESET, text));
    CString system;
    ASSERT_TRUE(platform::formatSystemMessage(WSAECONNRESET, system));
    EXPECT_EQ(text, system);
    for (int code : {WSAEINTR, WSAETIMEDOUT, WSAECONNREFUSED, WSAHOST_NOT_FOUND, WSATRY_AGAIN, WSANO_DATA,
                     WSAEAFNOSUPPORT, WSAENETRESET}) {
        // Emptied each time so that the text of the code before cannot pass for this one's.
        text.Empty();
        EXPECT_TRUE(platform::socketErrorText(code, text)) << code;
        EXPECT_FALSE(text.IsEmpty()) << code;
    }
    // A number without a text makes the call return false; below, a number without a name gives an
    // empty string.
    EXPECT_FALSE(platform::socketErrorText(12345, text));
    EXPECT_EQ(platform::socketErrorName(WSAECONNRESET), CString("WSAECONNRESET"));
    EXPECT_EQ(platform::socketErrorName(WSANOTINITIALISED), CString("WSANOTINITIALISED"));
    EXPECT_TRUE(platform::socketErrorName(42).IsEmpty());
}

TEST_F(SocketOverLoopback, ConnectsSendsAndReceives)
{
    servePeer([](platform::Socket& s) {
        char buf[16];
        std::size_t n = 0;
        if (s.receive(buf, sizeof buf, kLong, n))
            s.send(buf, n, kLong); // echo
    });
    connectClient();
    // A connect that succeeds must leave 0 as the last error.
    EXPECT_EQ(WSAGetLastError(), 0);
    ASSERT_TRUE(client.send("hello", 5, kLong));
    EXPECT_EQ(receiveText(client, kLong), "hello");

    CString address;
    int peerPort = 0;
    ASSERT_TRUE(client.peerAddress(address, peerPort));
    EXPECT_EQ(address, CString("127.0.0.1"));
    EXPECT_EQ(peerPort, port);
}

TEST_F(SocketOverLoopback, ReceiveGetsWhatHasArrivedInPieces)
{
    servePeer([](platform::Socket& s) {
        s.send("abc", 3, kLong);
        // The pause keeps the two sends apart, so the first receive finds only "abc". It must
        // return those 3 bytes at once instead of waiting to fill its buffer.
        std::this_thread::sleep_for(150ms);
        s.send("def", 3, kLong);
        char b;
        std::size_t n;
        s.receive(&b, 1, kLong, n); // hold the connection until the client is done
    });
    connectClient();
    EXPECT_EQ(receiveText(client, kLong), "abc");
    EXPECT_EQ(receiveText(client, kLong), "def");
    // Ends the peer's one-byte receive. Without it TearDown() would wait until that receive times
    // out, since the client is destroyed only after TearDown().
    client.close();
}

TEST_F(SocketOverLoopback, SilentPeerEndsTheReceiveAtItsTimeout)
{
    // Keeps the peer's socket open and silent, because a close would read as end of stream and not
    // as a time-out. If a failed ASSERT leaves the test early, the promise's destructor makes the
    // future ready too, and the peer is let go.
    std::promise<void> release;
    // Shared because std::function needs a callable it can copy, and a plain future can only be
    // moved.
    auto released = release.get_future().share();
    servePeer([released](platform::Socket&) { released.wait_for(kSoon); });
    connectClient();

    char buf[4];
    // Starts at a value no 4-byte receive can give, so the later check proves that a failed
    // receive sets the count to 0.
    std::size_t n = 99;
    const auto start = SteadyClock::now();
    EXPECT_FALSE(client.receive(buf, sizeof buf, 200, n));
    EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
    EXPECT_EQ(n, 0u);
    // Allows 10 ms of slack under the 200 ms asked for, for rounding and differing clocks.
    EXPECT_GE(msSince(start), 190);

    EXPECT_FALSE(client.receive(buf, sizeof buf, 0, n));
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK) << "a time-out of 0 only looks";
    release.set_value();
}

TEST_F(SocketOverLoopback, PeerCloseReadsAsZero)
{
    servePeer([](platform::Socket& s) { s.close(); });
    connectClient();
    char buf[4];
    // An end of stream is a success with a count of 0, so the count must not start at 0.
    std::size_t n = 99;
    ASSERT_TRUE(client.receive(buf, sizeof buf, kLong, n));
    EXPECT_EQ(n, 0u);
}

// An idle connection's close is seen without a read; octets that wait are
// no close, and stay to be read.
TEST_F(SocketOverLoopback, APeersCloseIsSeenWithoutAReadAndWaitingOctetsStay)
{
    std::promise<void> sent;
    std::shared_future<void> go = sent.get_future().share();
    servePeer([go](platform::Socket& s) {
        s.send("x", 1, kLong);
        go.wait_for(std::chrono::milliseconds(kLong));
        s.close();
    });
    connectClient();
    // Up to 100 rounds with 10 ms pauses give the octet, and later the close, time to arrive.
    // While 'x' waits unread, isClosedByPeer() must say no, or the loop would end before reading
    // it.
    for (int i = 0; i < 100 && !client.isClosedByPeer(); ++i) {
        char b = 0;
        std::size_t n = 0;
        if (client.receive(&b, 1, 0, n) && n == 1) {
            EXPECT_EQ(b, 'x');
            EXPECT_FALSE(client.isClosedByPeer());
            // Runs once, since the peer sends a single octet and a close reads as a count of 0. A
            // second set_value() would throw.
            sent.set_value();
        }
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(client.isClosedByPeer());
}

// The peer resets only once the call is up: a reset during the connect
// makes the connect itself fail.
TEST_F(SocketOverLoopback, PeerResetReadsAsConnectionReset)
{
    std::promise<void> connected;
    std::shared_future<void> up = connected.get_future().share();
    servePeer([up](platform::Socket& s) {
        up.wait_for(std::chrono::milliseconds(kLong));
        // Lingering for 0 seconds makes the close drop the connection with a reset instead of the
        // usual orderly end.
        s.setLinger(true, 0);
        s.close(); // sends a reset
    });
    connectClient();
    connected.set_value();
    char buf[4];
    std::size_t n = 99;
    EXPECT_FALSE(client.receive(buf, sizeof buf, kLong, n));
    EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
    // The reset may already have been reported to the receive, and a send on such a connection
    // then typically fails with EPIPE; the caller still gets the same number.
    EXPECT_FALSE(client.send("x", 1, kLong));
    EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
}

TEST_F(SocketOverLoopback, ShutdownOfTheSendSideEndsThePeersStream)
{
    std::promise<std::string> seen;
    servePeer([&seen](platform::Socket& s) {
        std::string all;
        for (int i = 0; i < 100; ++i) {
            char buf[16];
            std::size_t n = 0;
            if (!s.receive(buf, sizeof buf, kLong, n) || n == 0)
                break;
            // TCP keeps no message borders, so "last" could come in several parts; they are joined
            // until a count of 0 marks the end of the stream.
            all.append(buf, n);
        }
        seen.set_value(all);
    });
    connectClient();
    ASSERT_TRUE(client.send("last", 4, kLong));
    ASSERT_TRUE(client.shutdown(SD_SEND));
    auto text = seen.get_future();
    ASSERT_EQ(text.wait_for(kSoon), std::future_status::ready);
    EXPECT_EQ(text.get(), "last");
    // Lets the script finish first, so the send below runs after the peer is done. It must still
    // name the client's own shutdown and not a reset.
    peer.wait();
    EXPECT_FALSE(client.send("more", 4, kLong));
    EXPECT_EQ(WSAGetLastError(), WSAESHUTDOWN);
}

TEST_F(SocketOverLoopback, SendToAPeerThatDoesNotReadEndsAtItsTimeout)
{
    std::promise<void> release;
    auto released = release.get_future().share();
    servePeer([released](platform::Socket&) { released.wait_for(kSoon); });
    connectClient();
    // 64 MiB, chosen to be more than the socket buffers on both sides take in, so the send has to
    // block.
    std::vector<BYTE> big(64 << 20, 0xAA);
    std::size_t sent = 0;
    EXPECT_FALSE(client.send(big.data(), big.size(), 200, &sent));
    EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
    // A send that times out still reports how much went out: more than nothing, as the buffers
    // took some, but less than the whole.
    EXPECT_GT(sent, 0u);
    EXPECT_LT(sent, big.size());
    release.set_value();
}

TEST_F(SocketOverLoopback, CancelAndCloseEndBlockedCallsAtOnce)
{
    // A blocked accept.
    auto accepting = std::async(std::launch::async, [this] {
        platform::Socket s;
        return listener.accept(s, INFINITE) ? 0 : WSAGetLastError();
    });
    // Gives the other thread time to block in the accept, so that the cancel meets a waiting call.
    std::this_thread::sleep_for(100ms);
    listener.cancel();
    ASSERT_EQ(accepting.wait_for(kSoon), std::future_status::ready);
    EXPECT_EQ(accepting.get(), WSAEINTR);

    // A blocked receive, ended by cancel and then by close.
    std::promise<void> release;
    auto released = release.get_future().share();
    // Uses the listener that was just cancelled: a cancel ends the waiting call but leaves the
    // socket fit for the next one.
    servePeer([released](platform::Socket&) { released.wait_for(kSoon); });
    connectClient();
    // Cancel comes first because the same client is used for both rounds, and after the close
    // there is no connection left to receive on.
    for (bool byClose : {false, true}) {
        auto receiving = std::async(std::launch::async, [this] {
            char b;
            std::size_t n;
            return client.receive(&b, 1, INFINITE, n) ? 0 : WSAGetLastError();
        });
        std::this_thread::sleep_for(100ms);
        if (byClose)
            client.close();
        else
            client.cancel();
        ASSERT_EQ(receiving.wait_for(kSoon), std::future_status::ready) << byClose;
        EXPECT_EQ(receiving.get(), WSAEINTR) << byClose;
    }
    EXPECT_FALSE(client.isOpen());
    release.set_value();
}

TEST_F(SocketOverLoopback, AcceptWithoutCallerTimesOut)
{
    platform::Socket s;
    const auto start = SteadyClock::now();
    EXPECT_FALSE(listener.accept(s, 150));
    EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
    EXPECT_GE(msSince(start), 140);
    // An accept that fails leaves the socket it was given closed.
    EXPECT_FALSE(s.isOpen());
}

TEST_F(SocketOverLoopback, ConnectFailuresKeepTheirNumbers)
{
    // A port nobody listens on: take a free one and let it go.
    platform::Socket probe;
    ASSERT_TRUE(probe.listen("127.0.0.1", 0));
    const int freePort = probe.localPort();
    probe.close();
    platform::Socket s;
    EXPECT_FALSE(s.connect("127.0.0.1", freePort, kLong));
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);

    platform::Socket t;
    // The port does have a listener, so only the empty host can make this fail: it is not taken to
    // mean the local machine.
    EXPECT_FALSE(t.connect("", port, kLong));
    EXPECT_EQ(WSAGetLastError(), WSAEADDRNOTAVAIL);

    // A second listener on a port in use.
    platform::Socket again;
    EXPECT_FALSE(again.listen("127.0.0.1", port));
    EXPECT_EQ(WSAGetLastError(), WSAEADDRINUSE);
}

TEST_F(SocketOverLoopback, ConnectToAFullBacklogTimesOutOrIsCancelled)
{
    // A listener that never accepts, with the smallest backlog: once its
    // queue is full, further calls get no answer.
    platform::Socket full;
    ASSERT_TRUE(full.listen("127.0.0.1", 0, 0));
    const int fullPort = full.localPort();
    // Holds the calls that got through, so they stay open while the queue fills. The loop stops at
    // the first call that times out, and at most 8 are tried.
    std::vector<platform::Socket> waiting(8);
    // Index of the call that timed out, or -1 while none has; 0 is a valid result.
    int timedOut = -1;
    for (size_t i = 0; i < waiting.size() && timedOut < 0; ++i) {
        if (!waiting[i].connect("127.0.0.1", fullPort, 300)) {
            ASSERT_EQ(WSAGetLastError(), WSAETIMEDOUT);
            timedOut = static_cast<int>(i);
        }
    }
    ASSERT_GE(timedOut, 0) << "the backlog never filled";

    platform::Socket blocked;
    // With the queue full and no time-out, only the cancel can end this connect. Its locals are
    // captured by reference, which holds as the test waits for the result before leaving.
    auto connecting = std::async(std::launch::async, [&] {
        return blocked.connect("127.0.0.1", fullPort, INFINITE) ? 0 : WSAGetLastError();
    });
    std::this_thread::sleep_for(100ms);
    blocked.cancel();
    ASSERT_EQ(connecting.wait_for(kSoon), std::future_status::ready);
    EXPECT_EQ(connecting.get(), WSAEINTR);
}

TEST_F(SocketOverLoopback, ClientLeavesFromTheLocalAddressItNames)
{
    servePeer([](platform::Socket&) {});
    // Binds the client before it connects; port 0 leaves the choice of port to the system. The
    // connect must then keep this socket and its address.
    ASSERT_TRUE(client.create("127.0.0.1", 0));
    connectClient();
    CString address;
    int localPort = 0;
    ASSERT_TRUE(client.localAddress(address, localPort));
    EXPECT_EQ(address, CString("127.0.0.1"));
    EXPECT_GT(localPort, 0);

    CString listenAddress;
    int listenPort = 0;
    ASSERT_TRUE(listener.localAddress(listenAddress, listenPort));
    EXPECT_EQ(listenAddress, CString("127.0.0.1"));
}

TEST(NetworkAdapters, LoopbackIsListedWithItsAddressAndMask)
{
    std::vector<platform::NetworkAdapter> adapters;
    ASSERT_TRUE(platform::listNetworkAdapters(adapters));
    bool found = false;
    for (const platform::NetworkAdapter& a : adapters) {
        for (const platform::AdapterAddress& ip : a.addresses) {
            if (ip.address == "127.0.0.1") {
                found = true;
                // Loopback is a /8 network, hence the mask with only the first byte set.
                EXPECT_EQ(ip.mask, CString("255.0.0.0"));
                EXPECT_EQ(a.type, platform::IF_TYPE_SOFTWARE_LOOPBACK);
                EXPECT_GT(a.index, 0u);
            }
        }
    }
    EXPECT_TRUE(found);
}

} // namespace
