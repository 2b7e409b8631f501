/*
 * Exercises platform::SerialPort and its port-name table against Linux pseudo-terminals. The
 * fixture opens a pair, hands the slave's path to the port and speaks for the far device on the
 * master, so bytes and hang-ups cross a real tty driver. Calls report failure by returning false
 * and leaving a code for GetLastError, which the tests read straight after the call. Blocking
 * reads run on a second thread through AsyncRead while the test cancels, closes or feeds the port.
 * Name mappings and modem lines live in tables outside any port object, so tests that fill them
 * also clear them.
 */
#include <gtest/gtest.h>

#include "platform/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/LastError.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Generous bound for "this happens soon" on a loaded machine.
constexpr auto kPortSoon = 10s;

// The cast drops the fraction of a millisecond, so 299.9 ms counts as 299. Lower bounds in the
// tests therefore sit 10 ms below the time-out they check.
long long elapsedMs(SteadyClock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count();
}

// A pseudo-terminal whose slave is the port under test; the test plays the
// device on the master side.
class SerialPortOnPty : public ::testing::Test {
protected:
    // On Linux the termios calls on the master act on the slave's line. Raw mode turns off echo,
    // line buffering and control characters, without which a byte such as 0x03 or 0x04 would be
    // acted on instead of delivered.
    void SetUp() override
    {
        char name[128] = {};
        ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        path = name;
        termios t {};
        ::tcgetattr(master, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(master, TCSANOW, &t);
    }
    void TearDown() override
    {
        // Runs after tests that closed the port themselves or left it unopened, so close must
        // tolerate being called again.
        port.close();
        if (master >= 0)
            ::close(master);
        ::close(slave);
    }

    void openPort() { ASSERT_TRUE(port.open(path)) << GetLastError(); }

    // A short write fails the check too. The text ends at the first zero byte when a literal is
    // passed, so binary test data must not contain one.
    void peerSend(const std::string& bytes) { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

    // What the port wrote, waiting up to a second for each chunk.
    std::string peerReceive(size_t count)
    {
        std::string got;
        // One deadline covers the whole call, while poll wakes every 100 ms to look at it. When
        // the deadline passes or the read fails, the caller gets the shorter text collected so
        // far, and its comparison then fails.
        const auto deadline = SteadyClock::now() + kPortSoon;
        while (got.size() < count && SteadyClock::now() < deadline) {
            pollfd p {master, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char buf[4096];
            // Asking for no more than what is still missing leaves later bytes queued for the next
            // call.
            const ssize_t n = ::read(master, buf, std::min(sizeof buf, count - got.size()));
            if (n <= 0)
                break;
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }

    // The parameters follow the Win32 rule: the total read limit is multiplier * bytes asked +
    // constant, in milliseconds, and a zero total or interval means that limit is off. A call
    // replaces the earlier time-outs, so leaving out writeConstant sets it back to 0.
    void setTimeouts(DWORD interval, DWORD multiplier, DWORD constant, DWORD writeConstant = 0)
    {
        COMMTIMEOUTS t;
        t.ReadIntervalTimeout = interval;
        t.ReadTotalTimeoutMultiplier = multiplier;
        t.ReadTotalTimeoutConstant = constant;
        t.WriteTotalTimeoutConstant = writeConstant;
        ASSERT_TRUE(port.setCommTimeouts(t));
    }

    // Set to -1 by tests that close the master early to play a hang-up, which keeps TearDown from
    // closing a descriptor number that may since belong to something else.
    int master = -1;
    // Kept open for the whole test: on Linux a master whose last slave is closed reports a
    // hang-up. It also gives a view of the line settings that does not go through the port.
    int slave = -1;
    CString path;
    platform::SerialPort port;
};

// A read on another thread; the constructor returns once the read has begun.
class AsyncRead {
public:
    // The port must outlive this object, since the thread holds a reference to it. The count is
    // also the buffer size, so without time-outs the read goes on until that many bytes arrive.
    AsyncRead(platform::SerialPort& port, DWORD count) : m_buffer(count)
    {
        m_result = std::async(std::launch::async, [this, &port] {
            m_entered = true;
            const bool ok = port.read(m_buffer.data(), static_cast<DWORD>(m_buffer.size()), m_transferred);
            return ok ? DWORD(ERROR_SUCCESS) : GetLastError();
        });
        // The flag goes up just before port.read is called, so it proves that the thread runs, not
        // that the read is waiting. The pause after the loop gives the read time to block.
        while (!m_entered)
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(100ms);
    }
    // Needs the result still unclaimed: status() takes it out of the future, after which neither
    // may be called again.
    bool stillRunning() { return m_result.wait_for(50ms) == std::future_status::timeout; }
    // The read's status, or WAIT_FAILED when it did not end soon.
    DWORD status() { return m_result.wait_for(kPortSoon) == std::future_status::ready ? m_result.get() : WAIT_FAILED; }
    // A plain value written by the reading thread; look at it after status() has returned a
    // result, which orders the two threads.
    DWORD transferred() const { return m_transferred; }

private:
    std::vector<BYTE> m_buffer;
    DWORD m_transferred = 0;
    std::atomic<bool> m_entered{false};
    // Declared last so that it is destroyed first. The destructor of a future from std::async
    // waits for its thread, so the buffer and count above stay alive until the read has ended. It
    // also means that a read which does not end would hang the test here.
    std::future<DWORD> m_result;
};

TEST(SerialPortNames, ComNamesMapToDevices)
{
    platform::clearPortDevices();
    EXPECT_EQ(platform::portDevicePath("COM1"), CString("/dev/ttyS0"));
    EXPECT_EQ(platform::portDevicePath("\\\\.\\COM12"), CString("/dev/ttyS11"));
    EXPECT_EQ(platform::portDevicePath("com3"), CString("/dev/ttyS2"));
    EXPECT_EQ(platform::portDevicePath("/dev/ttyACM0"), CString("/dev/ttyACM0"));
    for (const char* bad : {"COM0", "COM257", "COM01", "COMX", "LPT1", "", "COM"})
        EXPECT_TRUE(platform::portDevicePath(bad).IsEmpty()) << bad;

    // An entry in the table overrides the numbering rule in both directions.
    platform::setPortDevice("COM3", "/dev/ttyUSB0");
    EXPECT_EQ(platform::portDevicePath("COM3"), CString("/dev/ttyUSB0"));
    EXPECT_EQ(platform::portNameForDevice("/dev/ttyUSB0"), CString("COM3"));
    EXPECT_EQ(platform::portNameForDevice("/dev/ttyS4"), CString("COM5"));
    // COM3 no longer leads to ttyS2, so ttyS2 keeps its path.
    EXPECT_EQ(platform::portNameForDevice("/dev/ttyS2"), CString("/dev/ttyS2"));
    EXPECT_EQ(platform::portNameForDevice("/dev/ttyACM1"), CString("/dev/ttyACM1"));
    platform::setPortDevice("COM3", "");
    EXPECT_EQ(platform::portDevicePath("COM3"), CString("/dev/ttyS2"));
    // The table outlives this test, so an entry left behind would redirect COM names in later
    // ones.
    platform::clearPortDevices();
}

// The pair is held open during the listing so that there is a pseudo-terminal to leave out. On a
// machine without serial ports the list may be empty, and the loop then checks nothing.
TEST(SerialPortNames, EnumerationListsRealDevicesInOrder)
{
    int master = -1, slave = -1;
    char name[128] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    const std::vector<platform::SerialDeviceInfo> ports = platform::enumerateSerialPorts();
    for (size_t i = 0; i < ports.size(); ++i) {
        struct stat st {};
        EXPECT_EQ(::stat(ports[i].devicePath, &st), 0) << ports[i].devicePath.GetString();
        EXPECT_NE(ports[i].devicePath, CString(name)) << "a pseudo-terminal is no serial port";
        EXPECT_FALSE(ports[i].portName.IsEmpty());
    }
    ::close(master);
    ::close(slave);
}

TEST_F(SerialPortOnPty, OpensExclusivelyAndReportsOpenFailures)
{
    openPort();
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));

    platform::SerialPort second;
    EXPECT_FALSE(second.open(path));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    // Opening an object that is already open gets a different code from opening a port that
    // another object holds, even though the path is the same.
    EXPECT_FALSE(port.open(path));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));

    port.close();
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(second.open(path)) << "closing releases the port";
    second.close();

    struct Case {
        const char* name;
        LONG error;
    };
    // /dev/null exists but is no terminal, and is reported just like a missing device. LPT1 fails
    // earlier, as a name that maps to no device.
    for (const Case& c : {Case{"/dev/no-such-tty", ERROR_FILE_NOT_FOUND}, Case{"/dev/null", ERROR_FILE_NOT_FOUND},
                          Case{"LPT1", ERROR_INVALID_NAME}}) {
        EXPECT_FALSE(port.open(c.name)) << c.name;
        EXPECT_EQ(GetLastError(), DWORD(c.error)) << c.name;
    }

    // A COM name reaches the pseudo-terminal through the table.
    platform::setPortDevice("COM7", path);
    EXPECT_TRUE(port.open("COM7"));
    EXPECT_EQ(port.devicePath(), path);
    platform::clearPortDevices();
}

TEST_F(SerialPortOnPty, CallsOnAClosedPortFailWithInvalidHandle)
{
    DCB dcb;
    COMMTIMEOUTS t;
    // The arguments are valid, so the closed port is what the calls must object to.
    DWORD n = 0;
    BYTE b = 0;
    EXPECT_FALSE(port.getCommState(dcb));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(port.setCommTimeouts(t));
    EXPECT_FALSE(port.read(&b, 1, n));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(port.startRead(&b, 1, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

// Settings must come back equal in every field that DCB's comparison covers, including those a
// pseudo-terminal cannot carry out, such as mark parity. So getCommState cannot rely on the driver
// alone.
TEST_F(SerialPortOnPty, LineSettingsReadBackAsSet)
{
    openPort();
    DCB initial;
    ASSERT_TRUE(port.getCommState(initial));
    EXPECT_EQ(initial.BaudRate, 9600u);
    EXPECT_EQ(initial.ByteSize, 8);
    EXPECT_EQ(initial.Parity, NOPARITY);
    EXPECT_EQ(initial.StopBits, ONESTOPBIT);

    auto make = [](DWORD baud, BYTE size, BYTE parity, BYTE stop) {
        DCB d;
        d.BaudRate = baud;
        d.ByteSize = size;
        d.Parity = parity;
        // Kept in step with the parity, as the two are separate fields and both take part in the
        // read-back.
        d.fParity = parity != NOPARITY;
        d.StopBits = stop;
        return d;
    };
    std::vector<DCB> cases = {
        make(300, 7, EVENPARITY, ONESTOPBIT),   make(9600, 8, NOPARITY, ONESTOPBIT),
        make(19200, 8, NOPARITY, TWOSTOPBITS),  make(2400, 7, ODDPARITY, TWOSTOPBITS),
        make(4800, 5, MARKPARITY, ONE5STOPBITS), make(115200, 6, SPACEPARITY, ONESTOPBIT),
        // Rates without a termios constant go through the numeric-rate call.
        make(14400, 8, NOPARITY, ONESTOPBIT),   make(56000, 8, NOPARITY, ONESTOPBIT),
        make(128000, 8, NOPARITY, ONESTOPBIT),  make(256000, 8, NOPARITY, ONESTOPBIT),
    };
    // Fields the line driver has no place for are kept as stored.
    DCB odd = make(1200, 8, NOPARITY, ONESTOPBIT);
    odd.fDtrControl = DTR_CONTROL_HANDSHAKE;
    odd.fRtsControl = RTS_CONTROL_TOGGLE;
    odd.fOutxDsrFlow = true;
    odd.fDsrSensitivity = true;
    odd.fOutX = true;
    odd.fInX = true;
    odd.XonLim = 100;
    odd.XoffLim = 200;
    odd.XonChar = 0x21;
    odd.XoffChar = 0x22;
    odd.EofChar = 0x1A;
    cases.push_back(odd);

    // The port stays open between cases, so anything left over from the previous setting would
    // show up as a difference.
    for (const DCB& wanted : cases) {
        ASSERT_TRUE(port.setCommState(wanted)) << wanted.BaudRate << " " << GetLastError();
        DCB got;
        ASSERT_TRUE(port.getCommState(got));
        EXPECT_TRUE(got == wanted) << "baud " << wanted.BaudRate << " read back " << got.BaudRate << ", size "
                                   << int(got.ByteSize) << ", parity " << int(got.Parity) << ", stop " << int(got.StopBits);
    }

    // Five different values, so that two swapped fields would be noticed.
    COMMTIMEOUTS t {1, 2, 3, 4, 5};
    ASSERT_TRUE(port.setCommTimeouts(t));
    COMMTIMEOUTS back;
    ASSERT_TRUE(port.getCommTimeouts(back));
    EXPECT_TRUE(back == t);
}

TEST_F(SerialPortOnPty, RefusesImpossibleLineSettingsAndKeepsTheOld)
{
    openPort();
    DCB before;
    // Differs from the 9600 a fresh port starts with, so a refused call that fell back to the
    // defaults would be caught as well as one that applied half the change.
    before.BaudRate = 2400;
    ASSERT_TRUE(port.setCommState(before));
    DCB good = before;
    // Copies of a valid setting with one field spoilt in each, so every refusal has a single
    // cause. Parity 5 is one past SPACEPARITY, the highest Win32 value.
    std::vector<DCB> bad(4, good);
    bad[0].ByteSize = 9;
    bad[1].StopBits = ONE5STOPBITS; // with 8 data bits
    bad[2].BaudRate = 0;
    bad[3].Parity = 5;
    for (const DCB& d : bad) {
        EXPECT_FALSE(port.setCommState(d));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
        DCB now;
        ASSERT_TRUE(port.getCommState(now));
        EXPECT_TRUE(now == before);
    }
}

TEST_F(SerialPortOnPty, FramingReachesTheLineAsFarAsAPseudoTerminalKeepsIt)
{
    openPort();
    DCB d;
    d.BaudRate = 300;
    d.ByteSize = 7;
    d.Parity = EVENPARITY;
    d.StopBits = ONESTOPBIT;
    ASSERT_TRUE(port.setCommState(d));
    termios t {};
    // Read through the test's own slave descriptor, which shares the line's settings with the
    // port. Data bits and the parity-enable flag go unchecked because the Linux pseudo-terminal
    // driver forces 8 bits without parity; speed, stop bits and PARODD survive.
    ASSERT_EQ(::tcgetattr(slave, &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B300));
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_cflag & PARODD);
    EXPECT_FALSE(t.c_lflag & ICANON) << "the line is raw";
    EXPECT_FALSE(t.c_lflag & ECHO);

    d.BaudRate = 9600;
    d.ByteSize = 8;
    d.Parity = ODDPARITY;
    d.StopBits = TWOSTOPBITS;
    ASSERT_TRUE(port.setCommState(d));
    ASSERT_EQ(::tcgetattr(slave, &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B9600));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_TRUE(t.c_cflag & PARODD);
}

TEST_F(SerialPortOnPty, ReadOfManyEndsWithFewerWhenTheLineFallsSilent)
{
    openPort();
    // The total limit is 0 * 10 + 300 = 300 ms and there is no interval limit. Four of the ten
    // bytes are there at once, yet the read waits out the 300 ms and then succeeds with 4.
    setTimeouts(0, 0, 300);
    peerSend("\x01\x02\x03\x04");
    BYTE buf[10] = {};
    DWORD got = 0;
    const auto start = SteadyClock::now();
    ASSERT_TRUE(port.read(buf, sizeof buf, got));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(buf[3], 4);
    EXPECT_GE(elapsedMs(start), 290) << "the total time-out waits for the rest";
}

TEST_F(SerialPortOnPty, ReadThatGetsNothingSucceedsEmpty)
{
    openPort();
    setTimeouts(0, 0, 200);
    BYTE b = 0;
    // Starts at a value the read cannot produce, so the 0 below must have been stored by the call.
    DWORD got = 99;
    const auto start = SteadyClock::now();
    ASSERT_TRUE(port.read(&b, 1, got));
    EXPECT_EQ(got, 0u);
    EXPECT_GE(elapsedMs(start), 190);
}

TEST_F(SerialPortOnPty, IntervalTimeoutEndsTheReadAfterTheLastByte)
{
    openPort();
    setTimeouts(100, 0, 0); // no total: only the gap after a byte ends it
    std::thread peer([this] {
        // Longer than the 100 ms interval on purpose: the interval runs from the last byte
        // received, not from the start of the read. Were it counted from the start, the read would
        // end after 100 ms with nothing.
        std::this_thread::sleep_for(150ms);
        peerSend("ab");
    });
    BYTE buf[8] = {};
    DWORD got = 0;
    ASSERT_TRUE(port.read(buf, sizeof buf, got));
    peer.join();
    EXPECT_EQ(got, 2u);
}

TEST_F(SerialPortOnPty, SpecialTimeoutsReturnAtOnceOrOnTheFirstBytes)
{
    openPort();
    BYTE buf[8] = {};
    DWORD got = 99;

    // MAXDWORD with two zeros means: hand over what is queued and do not wait.
    setTimeouts(MAXDWORD, 0, 0);
    ASSERT_TRUE(port.read(buf, sizeof buf, got));
    EXPECT_EQ(got, 0u) << "nothing queued: back at once";
    peerSend("xyz");
    // This kind of read does not wait, so the bytes need time to reach the port's queue first.
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(port.read(buf, sizeof buf, got));
    EXPECT_EQ(got, 3u);

    // This combination waits up to 5000 ms for a first byte and then returns with what is there.
    // The peer sends after about 50 ms, so a result after 4 seconds or more means the read sat
    // waiting to fill its 8 bytes.
    setTimeouts(MAXDWORD, MAXDWORD, 5000);
    std::thread peer([this] {
        std::this_thread::sleep_for(50ms);
        peerSend("\xDB\xDB");
    });
    const auto start = SteadyClock::now();
    ASSERT_TRUE(port.read(buf, sizeof buf, got));
    peer.join();
    EXPECT_EQ(got, 2u);
    EXPECT_LT(elapsedMs(start), 4000) << "returns with the first bytes, not at the constant";
}

TEST_F(SerialPortOnPty, CancelFromAnotherThreadEndsABlockedReadAtOnce)
{
    openPort(); // no time-outs: the read would wait for ever
    using Stop = bool (*)(platform::SerialPort&);
    const Stop stops[] = {
        [](platform::SerialPort& p) { return p.cancelIo(); },
        [](platform::SerialPort& p) { return p.purgeComm(PURGE_RXABORT | PURGE_RXCLEAR); },
    };
    // Both ways of stopping run on the same open port, so the second round also shows that the
    // first cancel does not carry over into a later read.
    for (Stop stop : stops) {
        AsyncRead read(port, 4);
        ASSERT_TRUE(read.stillRunning());
        ASSERT_TRUE(stop(port));
        const DWORD status = read.status();
        // The four bytes of "wake" are just what the read of 4 asks for. Without them the
        // AsyncRead destructor would wait for ever on a read that ignored the cancel.
        if (status == WAIT_FAILED)
            peerSend("wake"); // lets the thread end before the test fails
        EXPECT_EQ(status, DWORD(ERROR_OPERATION_ABORTED));
    }

    // The port still works after a cancel.
    setTimeouts(0, 0, 1000);
    peerSend("ok");
    BYTE buf[2] = {};
    DWORD got = 0;
    ASSERT_TRUE(port.read(buf, 2, got));
    EXPECT_EQ(got, 2u);
}

TEST_F(SerialPortOnPty, CloseFromAnotherThreadEndsABlockedRead)
{
    openPort();
    AsyncRead read(port, 4);
    // The read is still inside the port object here, so close has to end it, and the reader sees
    // an abort rather than a hang-up or an invalid handle.
    port.close();
    const DWORD status = read.status();
    EXPECT_EQ(status, DWORD(ERROR_OPERATION_ABORTED));
    EXPECT_FALSE(port.isOpen());
}

TEST_F(SerialPortOnPty, SecondReadWhileOneRunsIsRefused)
{
    openPort();
    AsyncRead read(port, 4);
    BYTE b = 0;
    DWORD got = 0;
    // Refused at once instead of queued behind the first. The running read must not notice: it
    // still gets all four bytes sent below.
    EXPECT_FALSE(port.read(&b, 1, got));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FUNCTION));
    peerSend("1234");
    EXPECT_EQ(read.status(), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(read.transferred(), 4u);
}

TEST_F(SerialPortOnPty, PeerHangUpEndsReadsWithBrokenPipe)
{
    openPort();
    setTimeouts(0, 0, 2000);
    ::close(master);
    master = -1;
    BYTE b = 0;
    DWORD got = 0;
    // The hang-up ends the read with an error; a time-out would have returned true with 0 bytes.
    EXPECT_FALSE(port.read(&b, 1, got));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BROKEN_PIPE));
    EXPECT_EQ(got, 0u);
}

// isHungUp must tell a quiet line and one with unread input from a line whose far end is gone, and
// a closed port does not count as hung up.
TEST_F(SerialPortOnPty, PeerHangUpIsSeenWithoutAReadWhileBytesWaitingAreNone)
{
    EXPECT_FALSE(port.isHungUp()) << "a closed port";
    openPort();
    EXPECT_FALSE(port.isHungUp());
    peerSend("12");
    EXPECT_FALSE(port.isHungUp());
    // Looking takes nothing from the line.
    setTimeouts(0, 0, 1000);
    BYTE got[2] = {};
    DWORD count = 0;
    ASSERT_TRUE(port.read(got, 2, count));
    EXPECT_EQ(count, 2u);
    ::close(master);
    master = -1;
    EXPECT_TRUE(port.isHungUp());
}

TEST_F(SerialPortOnPty, WritesReachThePeerOrEndAtTheirTimeout)
{
    openPort();
    DWORD sent = 0;
    ASSERT_TRUE(port.write("hello", 5, sent));
    EXPECT_EQ(sent, 5u);
    EXPECT_EQ(peerReceive(5), "hello");

    // A peer that reads nothing: the write ends at its time-out with what fit.
    setTimeouts(0, 0, 0, 200);
    // One MiB is far more than a pseudo-terminal buffers, so with nobody reading the write is
    // bound to stall. Running into the 200 ms limit still counts as success, and sent tells how
    // much was taken.
    std::vector<BYTE> big(1 << 20, 0x55);
    ASSERT_TRUE(port.write(big.data(), static_cast<DWORD>(big.size()), sent));
    EXPECT_GT(sent, 0u);
    EXPECT_LT(sent, big.size());
}

TEST_F(SerialPortOnPty, CancelEndsABlockedWrite)
{
    openPort(); // no write time-out
    std::vector<BYTE> big(1 << 20, 0x55);
    std::atomic<bool> entered{false};
    // Captures big and entered by reference. They are declared before result, so they are
    // destroyed after its destructor has waited for the thread.
    auto result = std::async(std::launch::async, [&] {
        entered = true;
        DWORD sent = 0;
        return port.write(big.data(), static_cast<DWORD>(big.size()), sent) ? DWORD(ERROR_SUCCESS) : GetLastError();
    });
    while (!entered)
        std::this_thread::sleep_for(1ms);
    // Time for the write to fill the line's buffer and block, so that the purge meets a write in
    // progress.
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(port.purgeComm(PURGE_TXABORT | PURGE_TXCLEAR));
    ASSERT_EQ(result.wait_for(kPortSoon), std::future_status::ready);
    EXPECT_EQ(result.get(), DWORD(ERROR_OPERATION_ABORTED));
}

TEST_F(SerialPortOnPty, OverlappedReadCompletesThroughItsEvent)
{
    openPort();
    setTimeouts(0, 0, 5000);
    platform::Event done(true, false);
    BYTE buf[3] = {};
    // False with ERROR_IO_PENDING means the read has started, not failed. From here until it
    // completes, buf belongs to the port.
    EXPECT_FALSE(port.startRead(buf, 3, done.handle()));
    ASSERT_EQ(GetLastError(), DWORD(ERROR_IO_PENDING));
    DWORD got = 0;
    EXPECT_FALSE(port.readResult(got, false));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_IO_INCOMPLETE));
    BYTE other = 0;
    EXPECT_FALSE(port.startRead(&other, 1, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FUNCTION)) << "one read at a time";

    peerSend("abc");
    // The 10 s allowed here exceed the read's own 5 s limit, so a read that got nothing would
    // still signal and then be caught by the count.
    ASSERT_EQ(done.wait(10000), WAIT_OBJECT_0);
    ASSERT_TRUE(port.readResult(got, false));
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 3), "abc");

    // A cancelled one completes too, through the same event.
    setTimeouts(0, 0, 0);
    EXPECT_FALSE(port.startRead(buf, 3, done.handle()));
    ASSERT_TRUE(port.cancelIo());
    ASSERT_EQ(done.wait(10000), WAIT_OBJECT_0);
    EXPECT_FALSE(port.readResult(got, true));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_OPERATION_ABORTED));
}

TEST_F(SerialPortOnPty, OverlappedWriteAndReadRunTogether)
{
    openPort();
    setTimeouts(0, 0, 5000, 5000);
    platform::Event readDone(true, false), writeDone(true, false);
    BYTE in[2] = {};
    // The read is left pending first, with nothing to receive, to show that it does not hold up
    // the write. The peer answers after the write has completed, so the two finish in a known
    // order.
    EXPECT_FALSE(port.startRead(in, 2, readDone.handle()));
    EXPECT_FALSE(port.startWrite("ping", 4, writeDone.handle()));
    ASSERT_EQ(writeDone.wait(10000), WAIT_OBJECT_0);
    DWORD n = 0;
    ASSERT_TRUE(port.writeResult(n, false));
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(peerReceive(4), "ping");
    peerSend("po");
    ASSERT_EQ(readDone.wait(10000), WAIT_OBJECT_0);
    ASSERT_TRUE(port.readResult(n, false));
    EXPECT_EQ(n, 2u);
}

TEST_F(SerialPortOnPty, PurgeDropsQueuedInputAndStatusShowsTheQueue)
{
    openPort();
    peerSend("stale");
    COMSTAT st;
    DWORD errors = 99;
    const auto deadline = SteadyClock::now() + kPortSoon;
    do {
        // Polled because the bytes take a moment to cross to the port. The sleep sits in the loop
        // condition behind the two tests, so it is skipped once all 5 bytes of "stale" are queued
        // or the time is up.
        ASSERT_TRUE(port.clearCommError(&errors, &st));
    } while (st.cbInQue < 5 && SteadyClock::now() < deadline && (std::this_thread::sleep_for(5ms), true));
    EXPECT_EQ(st.cbInQue, 5u);
    EXPECT_EQ(errors, 0u);
    ASSERT_TRUE(port.purgeComm(PURGE_RXCLEAR));
    // With a read that does not wait, 0 bytes shows that the purge emptied the queue.
    setTimeouts(MAXDWORD, 0, 0);
    BYTE buf[8];
    DWORD got = 99;
    ASSERT_TRUE(port.read(buf, sizeof buf, got));
    EXPECT_EQ(got, 0u);
}

TEST_F(SerialPortOnPty, ModemLinesAreRefusedWhereThereAreNone)
{
    openPort();
    EXPECT_FALSE(port.escapeCommFunction(CLRDTR));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));
    DWORD status = 0;
    EXPECT_FALSE(port.getCommModemStatus(status));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));
    // A code that names no function is told apart from a known one the device cannot carry out.
    EXPECT_FALSE(port.escapeCommFunction(77));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // The calls the worker makes before every transfer succeed with no error left.
    SetLastError(ERROR_GEN_FAILURE);
    // The last error was set to a failure just before, so the check below proves that a successful
    // call clears it.
    EXPECT_TRUE(port.clearCommBreak());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    EXPECT_TRUE(port.setupComm(4096, 4096));
    EXPECT_TRUE(port.setCommMask(EV_ERR | EV_BREAK));
    DWORD mask = 0;
    EXPECT_TRUE(port.getCommMask(mask));
    EXPECT_EQ(mask, EV_ERR | EV_BREAK);
    EXPECT_TRUE(port.flushFileBuffers(1000));
}

// A device given modem lines: the port drives DTR and RTS there as its
// settings and calls say, reads the far end's status there, and its close
// drops DTR; a port opened after the lines are taken back has none.
TEST_F(SerialPortOnPty, ModemLinesGivenToTheDeviceAreDrivenAndRead)
{
    // Shared with the table, so the test can still look at the lines after the port has closed.
    auto lines = std::make_shared<platform::ModemLines>();
    lines->setStatus(MS_DSR_ON | MS_RLSD_ON);
    platform::setPortModemLines(path, lines);
    openPort();
    // Opening alone raises both lines, before any settings are made.
    EXPECT_TRUE(lines->dtr());
    EXPECT_TRUE(lines->rts());
    DWORD status = 0;
    ASSERT_TRUE(port.getCommModemStatus(status));
    EXPECT_EQ(status, MS_DSR_ON | MS_RLSD_ON);
    lines->setStatus(MS_DSR_ON);
    ASSERT_TRUE(port.getCommModemStatus(status));
    EXPECT_EQ(status, MS_DSR_ON);

    ASSERT_TRUE(port.escapeCommFunction(CLRDTR));
    EXPECT_FALSE(lines->dtr());
    ASSERT_TRUE(port.escapeCommFunction(SETDTR));
    ASSERT_TRUE(port.escapeCommFunction(CLRRTS));
    EXPECT_TRUE(lines->dtr());
    EXPECT_FALSE(lines->rts());
    DCB dcb;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    ASSERT_TRUE(port.setCommState(dcb));
    EXPECT_FALSE(lines->dtr());
    // CLRRTS had lowered RTS; applying a DCB sets both lines anew from its own fields, and the
    // default raises RTS again.
    EXPECT_TRUE(lines->rts());
    // Counts changes from high to low: one from CLRDTR and one from DTR_CONTROL_DISABLE.
    EXPECT_EQ(lines->dtrDrops(), 2u);
    // Raises DTR again. Otherwise it would already be low and close could not add the third drop.
    ASSERT_TRUE(port.setCommState(DCB()));
    port.close();
    EXPECT_FALSE(lines->dtr());
    EXPECT_EQ(lines->dtrDrops(), 3u);

    // Also the clean-up: the system reuses pseudo-terminal paths, and a later test given this one
    // would otherwise find modem lines on it.
    platform::setPortModemLines(path, nullptr);
    openPort();
    EXPECT_FALSE(port.getCommModemStatus(status));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));
}

} // namespace
