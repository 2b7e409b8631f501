#include "comm/link/wrapper/Wrapper_Interface.h"

#include "base/ConfigKeys.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/SerialAsynchInterface.h"

Wrapper_Interface::Wrapper_Interface(bool registryBacked, WrapperMgmt* settingsToCopy, const CString& portName)
    : InterfaceBase(keys::wrapper::kCategory), m_settings(registryBacked), m_tracer("WRAPPER")
{
    if (settingsToCopy) {
        m_settings.copyFrom(*settingsToCopy);
        m_settings.setNext(settingsToCopy->findSettings(CString()));
    }
    if (m_settings.isTraceOn()) {
        m_tracer.enable();
        m_tracer.setLevel(static_cast<DWORD>(m_settings.getTraceLevel()));
        if (!m_settings.getTraceFile().IsEmpty()) {
            m_traceFile.set(new Trace(m_settings.getTraceFile(), m_settings.isFlush(), false));
            m_tracer.setTraceFile(m_traceFile.get());
        }
    }
    m_settings.setTracer(&m_tracer);
    m_line.set(new Wrapper_PhysicalInterfaceHandler(registryBacked, &m_settings, &m_tracer, portName));
    if (m_line.get()->getSerialInterface())
        setLowerLayer(m_line.get()->getSerialInterface());
    else
        setLowerLayer(m_line.get()->getNetworkInterface());
    setDelegate(m_line.get());
    m_thread.set(new Wrapper_Thread(m_line.get(), &m_tracer, &m_settings));
    m_thread.get()->setLineLostHandler([this] { tellLineLost(); });
    m_thread.get()->start();
}

Wrapper_Interface::~Wrapper_Interface()
{
    m_tracer.disable();
    m_thread.set(nullptr);
    m_tracer.setTraceFile(nullptr);
    m_traceFile.set(nullptr);
    setDelegate(nullptr);
    setLowerLayer(nullptr);
    m_line.set(nullptr);
}

void Wrapper_Interface::begin(bool stopKeepAlive)
{
    m_thread.get()->getEventHandler().enter();
    if (stopKeepAlive)
        m_thread.get()->stopKeepAlive(true);
}

void Wrapper_Interface::end(bool armKeepAlive)
{
    if (armKeepAlive && !m_line.get()->hasError() && !m_line.get()->isDisconnected())
        m_thread.get()->armKeepAlive();
    m_thread.get()->getEventHandler().leave();
}

void Wrapper_Interface::open()
{
    begin(false);
    m_line.get()->open();
    end(true);
}

void Wrapper_Interface::close(bool)
{
    begin(true);
    m_line.get()->close();
    end(false);
}

void Wrapper_Interface::send(const ByteArray& apdu)
{
    begin(true);
    m_line.get()->send(apdu);
    end(true);
}

void Wrapper_Interface::receive(ByteArray& apdu)
{
    begin(true);
    m_line.get()->receive(apdu);
    end(true);
}

void Wrapper_Interface::sendReceive(const ByteArray& request, ByteArray& response)
{
    begin(true);
    m_line.get()->sendReceive(request, response);
    end(true);
}

void Wrapper_Interface::reset()
{
    m_line.get()->reset();
    m_thread.get()->stopKeepAlive(true);
}

void Wrapper_Interface::cancel()
{
    m_line.get()->cancel();
    m_thread.get()->stopKeepAlive(true);
}

bool Wrapper_Interface::changeVAA()
{
    m_line.get()->traceText("changeVAA", nullptr, 1);
    return false;
}

bool Wrapper_Interface::isClosed() const
{
    return m_line.get()->isDisconnected();
}

void Wrapper_Interface::setIdleLineCheck(std::shared_ptr<const IdleLineCheck> check)
{
    m_thread.get()->setLineCheck(std::move(check));
}

bool Wrapper_Interface::isLineCheckRunning() const
{
    return m_thread.get()->isLineCheckRunning();
}

NetworkInterface* Wrapper_Interface::getNetworkInterface() const
{
    return m_line.get()->getNetworkInterface();
}

void Wrapper_Interface::tellLineLost()
{
    std::lock_guard<std::recursive_mutex> guard(m_upperLayers);
    notify(this, nullptr);
}

void Wrapper_Interface::attachUpperLayer(InterfaceBase* upper)
{
    std::lock_guard<std::recursive_mutex> guard(m_upperLayers);
    InterfaceBase::attachUpperLayer(upper);
}

void Wrapper_Interface::detachUpperLayer(InterfaceBase* upper)
{
    std::lock_guard<std::recursive_mutex> guard(m_upperLayers);
    InterfaceBase::detachUpperLayer(upper);
}

void Wrapper_Interface::attachSettingsObserver(AdvObserver*, InterThreadNotifyPost*) {}

void Wrapper_Interface::detachSettingsObserver(AdvObserver*) {}

void Wrapper_Interface::update()
{
    m_line.get()->traceText("update", nullptr, 1);
}
