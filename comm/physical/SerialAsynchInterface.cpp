#include "comm/physical/SerialAsynchInterface.h"

#include <algorithm>

#include "base/CAppRegistry.h"
#include "base/CRegistryEdit.h"
#include "base/ConfigKeys.h"
#include "base/Hint.h"
#include "base/SystemPlatform.h"
#include "base/Tracer.h"
#include "comm/physical/SerialCommErrors.h"
#include "platform/Registry.h"
#include "platform/SerialPort.h"

namespace {

// How long the echo test waits for its send and for its receive.
constexpr DWORD kEchoTestWaitMs = 2000;

const char* const kModemCategory = "ModemCat";

} // namespace

// Echo comparison

int SerialAsynchEchoHandler::compare(const ByteArray& sent, const ByteArray& received)
{
    if (sent.empty())
        return Echo;
    if (received.empty())
        return Incomplete;
    const size_t common = std::min(sent.size(), received.size());
    if (std::equal(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(common), received.begin())) {
        if (received.size() > sent.size())
            return EchoAndMore;
        return received.size() == sent.size() ? Echo : Incomplete;
    }
    // Line noise before the echo: the echo then ends what came.
    if (std::equal(sent.end() - static_cast<std::ptrdiff_t>(common), sent.end(),
                   received.end() - static_cast<std::ptrdiff_t>(common)))
        return Echo;
    return NoEcho;
}

// Echo test

void SerialAsynchEchoDetectionHandler::save()
{
    const SerialPortOptions* options = m_port.getPortOptions();
    m_timeouts = options->getTimeouts();
    m_lineSettings = options->getLineSettings();
    m_continuationTimeout = options->getContinuationTimeout();
    m_baudrate = m_port.getCurrentBaudrate();
    m_softParity = m_port.getSettings().isSoftParity();
}

void SerialAsynchEchoDetectionHandler::applyTestOptions()
{
    SerialPortOptions* options = m_port.getPortOptions();
    options->setReadIntervalTimeout(0xFFFFFFFFu);
    options->setReadTotalTimeoutMultiplier(0xFFFFFFFFu);
    options->setReadTotalTimeoutConstant(0x7FFFFFFFu);
    options->setWriteTotalTimeoutConstant(0x7FFFFFFFu);
    options->setBaudRate(300);
    options->setByteSize(8);
    options->setParity(NOPARITY);
    options->setStopBits(ONESTOPBIT);
    options->setDtrControl(DTR_CONTROL_DISABLE);
    options->setRtsControl(RTS_CONTROL_DISABLE);
    options->setOutxCtsFlow(false);
    options->setOutxDsrFlow(false);
    options->setDsrSensitivity(false);
    options->setInX(false);
    options->setOutX(false);
    options->setXonLimit(0);
    options->setXoffLimit(0);
    options->setXonChar(0);
    options->setXoffChar(0);
    options->setContinuationTimeout(200);
    m_port.setTheOptions();
    m_port.getSettings().setSoftParity(false);
}

bool SerialAsynchEchoDetectionHandler::exchange()
{
    const ByteArray sent(2, SerialAsynchInterface::kEchoTestByte);
    platform::Event done(true);
    SerialSendRequest send(&sent, done.handle(), 1000, false);
    m_port.send(&send);
    if (done.wait(kEchoTestWaitMs) != WAIT_OBJECT_0)
        m_port.abandonRequest(&send);
    if (m_port.hasError())
        return false;

    ByteArray received;
    done.reset();
    SerialReceiveRequest receive(&received, done.handle(), 2, 200, true);
    m_port.receive(&receive);
    if (done.wait(kEchoTestWaitMs) != WAIT_OBJECT_0)
        m_port.abandonRequest(&receive);
    return received == sent;
}

void SerialAsynchEchoDetectionHandler::restore()
{
    SerialPortOptions* options = m_port.getPortOptions();
    if (options) {
        options->setReadIntervalTimeout(m_timeouts.ReadIntervalTimeout);
        options->setReadTotalTimeoutMultiplier(m_timeouts.ReadTotalTimeoutMultiplier);
        options->setReadTotalTimeoutConstant(m_timeouts.ReadTotalTimeoutConstant);
        options->setWriteTotalTimeoutConstant(m_timeouts.WriteTotalTimeoutConstant);
        const DCB& line = m_lineSettings;
        options->setBaudRate(line.BaudRate);
        options->setByteSize(line.ByteSize);
        options->setParity(line.Parity);
        options->setStopBits(line.StopBits);
        options->setDtrControl(line.fDtrControl);
        options->setRtsControl(line.fRtsControl);
        options->setOutxCtsFlow(line.fOutxCtsFlow);
        options->setOutxDsrFlow(line.fOutxDsrFlow);
        options->setDsrSensitivity(line.fDsrSensitivity);
        options->setInX(line.fInX);
        options->setOutX(line.fOutX);
        options->setXonLimit(line.XonLim);
        options->setXoffLimit(line.XoffLim);
        options->setXonChar(line.XonChar);
        options->setXoffChar(line.XoffChar);
        options->setContinuationTimeout(m_continuationTimeout);
    }
    m_port.setBaudrate(m_baudrate);
    m_port.setTheOptions();
    m_port.getSettings().setSoftParity(m_softParity);
}

bool SerialAsynchEchoDetectionHandler::run()
{
    if (!m_port.getPortOptions())
        return false;
    save();
    applyTestOptions();
    // After a failure the test options stay until the port is set up again.
    if (m_port.hasError())
        return false;
    const bool echo = exchange();
    if (m_port.hasError())
        return false;
    restore();
    return echo;
}

// The interface

SerialAsynchInterface::SerialAsynchInterface(const CString& portName, bool openAtOnce, bool rememberAsDefault,
                                             bool useRegistrySettings, const SerialCommMgmt* settingsToCopy)
    : SerialPhysicalInterface(keys::serialComm::kCategory),
      m_worker(std::make_unique<SerialPortAsynch>(portName, useRegistrySettings, settingsToCopy)),
      m_settings(&m_worker->getSettings()), m_sendDelay(m_worker->getTracer(), "SerialSendDelay"),
      m_useRegistrySettings(useRegistrySettings)
{
    setDelegate(m_worker.get());
    m_worker->setOwner(this);
    m_waitForEcho = m_settings->isWaitForEcho();
    if (!portName.IsEmpty())
        m_settings->setPortName(portName, rememberAsDefault);
    const SystemPlatform platformInfo;
    m_isWin95 = platformInfo.isWin95();
    m_isWin98 = platformInfo.isWin98OrMe();
    m_isWinNT = platformInfo.isWinNT();
    if (!m_settings->isExternalPortHandling() && openAtOnce
        && (useRegistrySettings || !m_settings->getPortName().IsEmpty()))
        open();
}

SerialAsynchInterface::~SerialAsynchInterface()
{
    // The modem tells this line on its own thread: leaving it waits for
    // what it tells now, and nothing later reaches a line whose worker is
    // gone (the base would leave only after that).
    detachFromAll();
    // The delay traces on the worker's tracer, which goes with the worker.
    m_sendDelay.stop();
    m_sendDelay.setTracer(nullptr);
    m_worker->setOwner(nullptr);
    m_worker->setSendDelay(nullptr);
    setDelegate(nullptr);
    m_worker.reset();
}

void SerialAsynchInterface::trace(const CString& text, DWORD level)
{
    m_worker->getTracer()->traceUpToLevel(text, level);
}

Tracer* SerialAsynchInterface::getTracer() { return m_worker->getTracer(); }

void SerialAsynchInterface::open(const SerialPortHandle& externalHandle)
{
    if (externalHandle && m_settings->isExternalPortHandling())
        m_worker->openPort(externalHandle);
    else
        m_worker->openThePort();
    m_waitForEcho = m_settings->isWaitForEcho();
}

void SerialAsynchInterface::close() { m_worker->closePort(); }

void SerialAsynchInterface::reset()
{
    trace("reset", 1);
    m_worker->reset();
}

void SerialAsynchInterface::cancel()
{
    trace("cancel", 1);
    m_worker->signalCancel();
}

void SerialAsynchInterface::clearTheBuffers()
{
    trace("clearTheBuffers", 1);
    m_worker->clearBuffers(true, false);
}

void SerialAsynchInterface::setBaudrate(DWORD baud) { m_worker->setBaudrate(baud); }

DWORD SerialAsynchInterface::getCurrentBaudrate() { return m_worker->getCurrentBaudrate(); }

float SerialAsynchInterface::getCharacterTime() { return m_worker->getCharacterTime(); }

bool SerialAsynchInterface::isOpen() const { return m_worker->isOpen(); }

bool SerialAsynchInterface::isHungUp() const
{
    const SerialPortHandle port = m_worker->getPortHandle();
    return isOpen() && port && port->isHungUp();
}

bool SerialAsynchInterface::hasHungUp() const { return m_worker->transferMetHangUp() || isHungUp(); }

bool SerialAsynchInterface::hasTimedOut() const { return m_worker->hasTimedOut(); }

void SerialAsynchInterface::setTheOptions() { m_worker->setTheOptions(); }

SerialPortOptions* SerialAsynchInterface::getPortOptions() { return m_worker->getPortOptions(); }

bool SerialAsynchInterface::verifyOptions(SerialPortOptions& wanted) { return m_worker->verifyOptions(wanted); }

bool SerialAsynchInterface::applyOptions(SerialPortOptions wanted)
{
    for (int attempt = 1;; ++attempt) {
        SerialPortOptions* live = getPortOptions();
        if (!live || hasError())
            return false;
        // Each try asks for the wanted values anew, never for the error of
        // the check that failed before.
        *live = wanted;
        setTheOptions();
        if (hasError())
            return false;
        SerialPortOptions check = wanted;
        if (verifyOptions(check))
            return true;
        if (attempt >= kOptionAttempts)
            return false;
        reset();
        Sleep(kOptionRetryPauseMs);
    }
}

void SerialAsynchInterface::setWaitForEcho(bool wait)
{
    m_waitForEcho = wait;
    m_settings->setWaitForEcho(wait);
}

void SerialAsynchInterface::setThreadTimeout(DWORD ms) { m_worker->setTimeout(ms, true); }

int SerialAsynchInterface::getModemType()
{
    if (!m_settings->isExternalPortHandling() || !m_settings->isExternalPortAsModem())
        return -1;
    if (m_useRegistrySettings)
        return static_cast<int>(
            CAppRegistry().readNumber(keys::serialComm::kSection, keys::serialComm::kModemType, 0));
    return m_settings->getModemType();
}

// Sending and receiving

void SerialAsynchInterface::sendAndWait(SerialSendRequest* request)
{
    const HEVENT callers = request->getCompletionEvent();
    platform::Event done(true);
    request->setCompletionEvent(done.handle());
    m_worker->send(request);
    done.wait(INFINITE_WAIT);
    request->setCompletionEvent(callers);
}

void SerialAsynchInterface::send(SerialSendRequest* request, bool waitUntilSent)
{
    if (!request)
        return;
    if (hasError() || request->getDataSize() == 0) {
        request->signalCompletion();
        return;
    }
    if (m_waitForEcho) {
        m_worker->setSendDelay(&m_sendDelay);
        sendAndWait(request);
        m_worker->setSendDelay(nullptr);
        waitForEcho(m_worker->getSendCopy());
        request->signalCompletion();
    } else if (waitUntilSent) {
        m_worker->setSendDelay(&m_sendDelay);
        sendAndWait(request);
        m_sendDelay.waitRest();
        request->signalCompletion();
        m_worker->setSendDelay(nullptr);
    } else {
        m_worker->send(request);
    }
}

void SerialAsynchInterface::receive(SerialReceiveRequest* request)
{
    if (!request)
        return;
    if (hasError()) {
        request->signalCompletion();
        return;
    }
    if (!m_worker->isOpen()) {
        addError(SerialCommError::NotOpened);
        request->signalCompletion();
        return;
    }
    if (request->getExpectedCount() == 0 || !request->getBuffer()) {
        request->signalCompletion();
        return;
    }
    if (m_echoRest.empty() || m_echoReceivePending) {
        m_echoReceivePending = false;
        m_worker->receive(request);
        return;
    }
    // What came behind the last echo is this receive's answer.
    *request->getBuffer() = m_echoRest;
    m_echoRest.clear();
    request->signalCompletion();
}

int SerialAsynchInterface::echoTimeout(int count)
{
    return static_cast<int>(getCharacterTime() * static_cast<float>(count) * 1.5f);
}

void SerialAsynchInterface::waitForEcho(const ByteArray& sent)
{
    if (hasError() || m_worker->getCurrentBaudrate() == 0 || sent.empty())
        return;
    m_echoRest.clear();
    const int sentCount = static_cast<int>(sent.size());
    platform::Event done(true);
    SerialReceiveRequest echo(&m_echoRest, done.handle(), sentCount, echoTimeout(sentCount), false);
    int failedTries = 0;
    for (;;) {
        const int expected = sentCount - static_cast<int>(m_echoRest.size());
        echo.setExpectedCount(expected);
        echo.setTimeout(echoTimeout(expected));
        m_echoReceivePending = true;
        done.reset();
        if (hasError()) {
            done.set();
        } else if (!m_worker->isOpen()) {
            addError(SerialCommError::NotOpened);
            break;
        } else if (expected <= 0) {
            done.set();
        } else {
            m_echoReceivePending = false;
            m_worker->receive(&echo);
        }
        done.wait(INFINITE_WAIT);

        const int result = SerialAsynchEchoHandler::compare(sent, m_echoRest);
        if ((m_echoRest.empty() || m_worker->hasTimedOut()) && ++failedTries >= kEchoTries)
            addError(SerialCommError::NoEcho);
        if (hasError())
            break;
        if (result == SerialAsynchEchoHandler::Incomplete)
            continue;
        if (result == SerialAsynchEchoHandler::EchoAndMore)
            m_echoRest.erase(m_echoRest.begin(), m_echoRest.begin() + sentCount);
        else if (result == SerialAsynchEchoHandler::Echo)
            m_echoRest.clear();
        break;
    }
}

bool SerialAsynchInterface::detectEcho()
{
    if (hasError())
        return false;
    if (!m_worker->isOpen()) {
        m_worker->openThePort();
        m_waitForEcho = m_settings->isWaitForEcho();
        if (!m_worker->isOpen()) {
            addError(SerialCommError::NotOpened);
            return false;
        }
    }
    return SerialAsynchEchoDetectionHandler(*m_worker).run();
}

// The modem

void SerialAsynchInterface::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (!source || !hint || hint->getId() == 0)
        return;
    const InterfaceBase* layer = dynamic_cast<const InterfaceBase*>(source);
    if (layer && layer->getCategoryName() == kModemCategory) {
        if (!layer->hasError())
            return;
        // The call is gone, by either end: the line with it.
        trace("Modem line lost: " + layer->getErrorText(), SerialPortAsynch::kWireTraceLevel);
        addError(SerialCommError::LowerLayer, SEVERITY_ERROR, layer->getError());
    } else {
        addError(SerialCommError::LowerLayer);
    }
    m_worker->raiseError(SerialCommError::LowerLayer);
}

// Port list

CString SerialAsynchInterface::enumeratePorts()
{
    CStringArray names;
    if (!SystemPlatform().isWin95()) {
        for (const platform::SerialDeviceInfo& device : platform::enumerateSerialPorts())
            names.Add(device.portName);
    }
    if (names.GetSize() == 0) {
        CRegistryEdit key;
        if (key.open(HKEY_LOCAL_MACHINE, "hardware\\devicemap\\serialcomm", KEY_READ) == ERROR_SUCCESS) {
            for (int i = 0; i <= 255; ++i) {
                CString value;
                for (const char* format : {"Serial%i", "COM%i"}) {
                    CString name;
                    name.Format(format, i);
                    BYTE buffer[256] = {};
                    DWORD size = sizeof buffer - 1;
                    if (key.readString(name, buffer, &size) == ERROR_SUCCESS) {
                        value = reinterpret_cast<const char*>(buffer);
                        if (!value.IsEmpty())
                            break;
                    }
                }
                if (!value.IsEmpty())
                    names.Add(value);
            }
        }
    }
    CString joined;
    for (int i = 0; i < names.GetSize(); ++i) {
        if (i > 0)
            joined += "|";
        joined += names[i];
    }
    return joined;
}
