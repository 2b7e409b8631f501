#include <gtest/gtest.h>

#include "comm/layer/SerialPortOptions.h"

#include <pty.h>
#include <unistd.h>

namespace {

TEST(SerialPortOptionsTest, TakesOnlyTheRatesOfAComPort)
{
    const struct {
        DWORD rate;
        bool valid;
    } cases[] = {{110, true},     {300, true},    {9600, true},  {14400, true}, {56000, true}, {115200, true},
                 {256000, true},  {75, false},    {0, false},    {9601, false}, {230400, false}};
    for (const auto& c : cases) {
        SerialPortOptions options;
        options.setBaudRate(c.rate);
        EXPECT_EQ(!options.hasError(), c.valid) << c.rate;
        EXPECT_EQ(options.getLineSettings().BaudRate, c.valid ? c.rate : DCB().BaudRate) << c.rate;
    }
}

TEST(SerialPortOptionsTest, AfterAnErrorOnlyTheContinuationTimeoutChanges)
{
    SerialPortOptions options;
    EXPECT_EQ(options.getContinuationTimeout(), 0x7FFFFFFF);
    options.setBaudRate(75);
    EXPECT_EQ(options.getError(), SerialPortOptions::ERROR_BAUD_RATE);

    options.setBaudRate(19200);
    options.setByteSize(7);
    options.setParity(EVENPARITY);
    options.setReadIntervalTimeout(50);
    options.setInX(true);
    options.setDtrControl(DTR_CONTROL_HANDSHAKE);
    options.setContinuationTimeout(300);

    EXPECT_EQ(options.getError(), SerialPortOptions::ERROR_BAUD_RATE);
    EXPECT_EQ(options.getLineSettings(), DCB());
    EXPECT_EQ(options.getTimeouts(), COMMTIMEOUTS());
    EXPECT_EQ(options.getContinuationTimeout(), 300);
}

TEST(SerialPortOptionsTest, SettersChangeTheirFieldOnly)
{
    SerialPortOptions options;
    options.setByteSize(7);
    options.setParity(EVENPARITY);
    options.setStopBits(TWOSTOPBITS);
    options.setReadIntervalTimeout(1);
    options.setReadTotalTimeoutMultiplier(2);
    options.setReadTotalTimeoutConstant(3);
    options.setWriteTotalTimeoutConstant(4);
    options.setXonLimit(10);
    options.setXoffLimit(20);
    options.setXonChar('a');
    options.setXoffChar('b');
    options.setDtrControl(0xFFFFFFFE);
    options.setRtsControl(RTS_CONTROL_TOGGLE);
    options.setOutxCtsFlow(true);
    options.setOutxDsrFlow(true);
    options.setDsrSensitivity(true);
    options.setOutX(true);

    DCB line;
    line.ByteSize = 7;
    line.Parity = EVENPARITY;
    line.StopBits = TWOSTOPBITS;
    line.XonLim = 10;
    line.XoffLim = 20;
    line.XonChar = 'a';
    line.XoffChar = 'b';
    line.fDtrControl = 2;
    line.fRtsControl = RTS_CONTROL_TOGGLE;
    line.fOutxCtsFlow = true;
    line.fOutxDsrFlow = true;
    line.fDsrSensitivity = true;
    line.fOutX = true;
    EXPECT_EQ(options.getLineSettings(), line);
    EXPECT_EQ(options.getTimeouts(), (COMMTIMEOUTS{1, 2, 3, 0, 4}));
    EXPECT_FALSE(options.hasError());
}

TEST(SerialPortOptionsTest, AClosedPortGivesTheSettingsErrorWithItsText)
{
    platform::SerialPort port;
    SerialPortOptions options(port);
    EXPECT_EQ(options.getError(), SerialPortOptions::ERROR_PORT_SETTINGS);
    EXPECT_FALSE(options.getErrorText().IsEmpty());
    SerialPortOptions wanted;
    EXPECT_FALSE(SerialPortOptions::verify(port, wanted));
    EXPECT_EQ(wanted.getError(), SerialPortOptions::ERROR_PORT_SETTINGS);
}

// The port under test is the slave side of a pseudo-terminal.
class SerialPortOptionsOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[128] = {};
        ASSERT_EQ(::openpty(&master_, &slave_, name, nullptr, nullptr), 0);
        ASSERT_TRUE(port_.open(name));
    }
    void TearDown() override
    {
        port_.close();
        ::close(master_);
        ::close(slave_);
    }

    int master_ = -1;
    int slave_ = -1;
    platform::SerialPort port_;
};

TEST_F(SerialPortOptionsOnPty, ReadsThePortAndVerifiesWhatWasApplied)
{
    COMMTIMEOUTS timeouts{10, 0, 500, 7, 100};
    ASSERT_TRUE(port_.setCommTimeouts(timeouts));
    DCB line;
    line.BaudRate = 300;
    line.ByteSize = 7;
    line.Parity = EVENPARITY;
    line.fAbortOnError = true;
    ASSERT_TRUE(port_.setCommState(line));

    SerialPortOptions options(port_);
    ASSERT_FALSE(options.hasError()) << options.getErrorText();
    EXPECT_EQ(options.getTimeouts(), timeouts);
    EXPECT_EQ(options.getLineSettings().BaudRate, 300u);
    EXPECT_EQ(options.getLineSettings().ByteSize, 7);
    EXPECT_FALSE(options.getLineSettings().fAbortOnError);
    EXPECT_TRUE(SerialPortOptions::verify(port_, options));

    options.setBaudRate(9600);
    options.setReadTotalTimeoutConstant(2000);
    EXPECT_FALSE(SerialPortOptions::verify(port_, options));
    EXPECT_EQ(options.getError(), SerialPortOptions::ERROR_PORT_SETTINGS);

    SerialPortOptions applied(port_);
    applied.setBaudRate(9600);
    applied.setReadTotalTimeoutConstant(2000);
    ASSERT_TRUE(port_.setCommState(applied.getLineSettings()));
    ASSERT_TRUE(port_.setCommTimeouts(applied.getTimeouts()));
    EXPECT_TRUE(SerialPortOptions::verify(port_, applied));
    EXPECT_FALSE(applied.hasError());
}

} // namespace
