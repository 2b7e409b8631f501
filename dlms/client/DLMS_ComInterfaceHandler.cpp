#include "dlms/client/DLMS_ComInterfaceHandler.h"

#include <algorithm>

#include "base/ConfigKeys.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Implementation.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/iec62056_21/IEC1107_Implementation.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/link/wrapper/Wrapper_Interface.h"
#include "comm/link/wrapper/Wrapper_PhysicalInterfaceHandler.h"
#include "comm/physical/NetworkInterface.h"
#include "dlms/client/DLMS_Interface.h"
#include "platform/Sync.h"

namespace {

constexpr UINT kDisconnectText = 3626;
constexpr int kIecReopenPauseMs = 1700;

} // namespace

DLMS_ComInterfaceHandler::DLMS_ComInterfaceHandler(DLMS_Interface* layer, BaseManagement* settingsChain,
                                                   bool useRegistry, Tracer* tracerToUse)
    : dlmsLayer(layer), settings(settingsChain), registryBacked(useRegistry), tracer(tracerToUse)
{
    auto* dlmsSettings = dynamic_cast<DLMSMgmt*>(settings);
    if (!dlmsLayer || !dlmsSettings)
        return;
    if (dlmsSettings->isWithHDLC()) {
        auto* iecSettings = dynamic_cast<IEC1107Mgmt*>(settings->findSettings(CString()));
        iecLayer.set(new IEC1107_Interface(CString(), false, registryBacked, iecSettings));
        if (iecLayer->hasError())
            dlmsLayer->setError(DLMS_Interface::ERR_LOWER_LAYER);
        dlmsLayer->setLowerLayer(iecLayer.get());
        // The DLMS layer hears of a lost link from HDLC, not from the IEC layer.
        if (HDLC_Interface* hdlc = getHDLCInterface()) {
            hdlc->attachUpperLayer(dlmsLayer);
            m_observedHdlc = hdlc;
        }
    } else {
        auto* wrapperSettings = dynamic_cast<WrapperMgmt*>(settings->findSettings(keys::wrapper::kCategory));
        wrapperLayer.set(new Wrapper_Interface(registryBacked, wrapperSettings, CString()));
        dlmsLayer->setLowerLayer(wrapperLayer.get());
        wrapperLayer->attachUpperLayer(dlmsLayer);
    }
}

DLMS_ComInterfaceHandler::~DLMS_ComInterfaceHandler()
{
    // No news may reach the DLMS layer from layers on their way out.
    detachFromLinks();
    if (dlmsLayer && (iecLayer || wrapperLayer))
        dlmsLayer->setLowerLayer(nullptr);
    wrapperLayer.reset();
    iecLayer.reset();
}

void DLMS_ComInterfaceHandler::detachFromLinks()
{
    if (m_observedHdlc)
        m_observedHdlc->detachUpperLayer(dlmsLayer);
    m_observedHdlc = nullptr;
    if (wrapperLayer)
        wrapperLayer->detachUpperLayer(dlmsLayer);
}

bool DLMS_ComInterfaceHandler::hasWrapper() const { return wrapperLayer.hasValue(); }
bool DLMS_ComInterfaceHandler::hasLowerLayer() const { return wrapperLayer.hasValue() || iecLayer.hasValue(); }

HDLC_Interface* DLMS_ComInterfaceHandler::getHDLCInterface() const
{
    if (!dlmsLayer || !iecLayer)
        return nullptr;
    return dynamic_cast<HDLC_Interface*>(dlmsLayer->getInterface(keys::hdlc::kCategory));
}

DWORD DLMS_ComInterfaceHandler::getConnectTimeoutMs() const
{
    if (wrapperLayer)
        return wrapperLayer->getLineHandler()->getResponseWaitMs();
    if (iecLayer && !iecLayer->getIEC1107Mgmt().isShunt())
        return iecLayer->getImplementation().getOpeningTimeoutMs();
    HDLC_Interface* hdlc = getHDLCInterface();
    return hdlc && hdlc->getImplementation() ? hdlc->getImplementation()->getOpeningTimeoutMs() : 0;
}

HDLCMgmt* DLMS_ComInterfaceHandler::getHDLCSettings() const
{
    HDLC_Interface* hdlc = getHDLCInterface();
    return hdlc ? &hdlc->getHDLCMgmt() : nullptr;
}

void DLMS_ComInterfaceHandler::traceLowerLayerError() { dlmsLayer->traceLine(1, "Lower-Layer-Error"); }

void DLMS_ComInterfaceHandler::checkOpened()
{
    if (lowerLayerHasError()) {
        dlmsLayer->setError(DLMS_Interface::ERR_LOWER_LAYER);
        return;
    }
    const bool closed = wrapperLayer ? wrapperLayer->isClosed() : iecLayer->isClosed();
    if (!closed)
        dlmsLayer->setProtocolState(DLMS_Interface::STATE_OPENED);
}

void DLMS_ComInterfaceHandler::open()
{
    // Tests the layers themselves: a double may claim a lower layer.
    if (!wrapperLayer && !iecLayer)
        return;
    if (wrapperLayer)
        wrapperLayer->open();
    else
        iecLayer->openModeE();
    checkOpened();
}

void DLMS_ComInterfaceHandler::closeLink(bool flag)
{
    if (wrapperLayer) {
        DLMS_Interface::logEvent(kDisconnectText);
        wrapperLayer->close(flag);
    } else if (dlmsLayer->getDLMSMgmt().isWithTestServer()) {
        // A close that an error started must not wipe that error.
        if (!dlmsLayer->hasError())
            dlmsLayer->reset();
        dlmsLayer->forgetNegotiatedConformance();
        return;
    } else {
        DLMS_Interface::logEvent(kDisconnectText);
        iecLayer->close(flag);
    }
    if (lowerLayerHasError())
        dlmsLayer->setError(DLMS_Interface::ERR_LOWER_LAYER);
    else
        dlmsLayer->setProtocolState(DLMS_Interface::STATE_CREATED);
    dlmsLayer->forgetNegotiatedConformance();
}

void DLMS_ComInterfaceHandler::close(bool flag)
{
    if (!wrapperLayer && !iecLayer) {
        // No line below: only the DLMS layer's state goes back.
        if (dlmsLayer) {
            dlmsLayer->setProtocolState(DLMS_Interface::STATE_CREATED);
            dlmsLayer->forgetNegotiatedConformance();
        }
        return;
    }
    closeLink(flag);
}

void DLMS_ComInterfaceHandler::sendReceive(const ByteArray& request, ByteArray& response)
{
    if (wrapperLayer)
        wrapperLayer->sendReceive(request, response);
    else if (iecLayer)
        iecLayer->sendReceive(&request, &response);
    else
        return;
    if (lowerLayerHasError()) {
        traceLowerLayerError();
        dlmsLayer->setError(DLMS_Interface::ERR_LOWER_LAYER);
    }
}

void DLMS_ComInterfaceHandler::reset()
{
    if (wrapperLayer) {
        wrapperLayer->reset();
        return;
    }
    if (!iecLayer)
        return;
    if (iecLayer->hasError())
        iecLayer->reset();
    else
        iecLayer->close(false);
    if (iecLayer->hasError())
        dlmsLayer->setError(DLMS_Interface::ERR_LOWER_LAYER);
}

void DLMS_ComInterfaceHandler::cancel()
{
    if (wrapperLayer) {
        wrapperLayer->cancel();
    } else if (iecLayer) {
        // The IEC layer knows what is under way: a sign-on is cancelled too.
        iecLayer->cancel();
    }
    // On the caller's thread: the run's worker owns the errors and takes
    // the lower layer's error up when its exchange ends.
}

bool DLMS_ComInterfaceHandler::changeVAA()
{
    if (wrapperLayer)
        return wrapperLayer->changeVAA();
    if (!iecLayer)
        return false;
    if (dlmsLayer->getDLMSMgmt().isChangeVAAAllowed()) {
        // The line stays open; only HDLC is established anew.
        HDLC_Interface* hdlc = getHDLCInterface();
        if (!hdlc)
            return false;
        hdlc->close(false);
        hdlc->open();
        if (hdlc->hasError()) {
            dlmsLayer->setError(DLMS_Interface::ERR_LOWER_LAYER);
            return false;
        }
        dlmsLayer->setProtocolState(DLMS_Interface::STATE_OPENED);
        return true;
    }

    auto* network = dynamic_cast<NetworkInterface*>(iecLayer->getInterface(keys::network::kCategory));
    closeLink(false);
    dlmsLayer->forgetNegotiatedConformance();
    int iecPause = 0;
    if (!iecLayer->getIEC1107Mgmt().isShunt()) {
        dlmsLayer->traceLine(1, "In case of IEC, wait at least 1700 ms before re-opening the communication");
        iecPause = kIecReopenPauseMs;
    }
    int tcpPause = 0;
    if (network) {
        tcpPause = network->getServerClosingTime();
        CString line;
        line.Format("In case of TCP-IP, wait at least %d ms before re-opening the communication", tcpPause);
        dlmsLayer->traceLine(1, line);
    }
    const int pause = std::max(iecPause, tcpPause);
    if (pause > 0)
        Sleep(static_cast<DWORD>(pause));
    open();
    return true;
}

void DLMS_ComInterfaceHandler::onLowerLayerUpdate()
{
    if (wrapperLayer) {
        wrapperLayer->update();
        return;
    }
    HDLC_Interface* hdlc = getHDLCInterface();
    if (iecLayer && hdlc && hdlc->hasError()) {
        iecLayer->addError(1, SEVERITY_ERROR, hdlc->getError());
        dlmsLayer->addError(DLMS_Interface::ERR_LOWER_LAYER, SEVERITY_ERROR, iecLayer->getError());
        dlmsLayer->setProtocolState(DLMS_Interface::STATE_ERROR);
    }
}

void DLMS_ComInterfaceHandler::setIdleLineCheck(std::shared_ptr<const IdleLineCheck> check, bool makersMeter)
{
    if (wrapperLayer)
        wrapperLayer->setIdleLineCheck(std::move(check));
    else if (HDLC_Interface* hdlc = getHDLCInterface())
        hdlc->setIdleLineCheck(makersMeter ? nullptr : std::move(check));
}

bool DLMS_ComInterfaceHandler::lowerLayerHasError() const
{
    if (wrapperLayer)
        return wrapperLayer->hasError();
    return iecLayer && iecLayer->hasError();
}

const RealError* DLMS_ComInterfaceHandler::getLowerLayerError() const
{
    if (wrapperLayer)
        return wrapperLayer->getError();
    return iecLayer ? iecLayer->getError() : nullptr;
}

BaseManagement* DLMS_ComInterfaceHandler::getLinkSettings() const
{
    if (iecLayer)
        return &iecLayer->getIEC1107Mgmt();
    if (wrapperLayer)
        return wrapperLayer->getWrapperMgmt();
    return nullptr;
}

bool DLMS_ComInterfaceHandler::hasHDLCLayer() const { return getHDLCInterface() != nullptr; }

bool DLMS_ComInterfaceHandler::isHDLCSecondEdition() const
{
    HDLC_Interface* hdlc = getHDLCInterface();
    return hdlc ? hdlc->isSecondEdition() : true;
}

void DLMS_ComInterfaceHandler::selectHDLCSchlumbergerVariant()
{
    if (HDLCMgmt* hdlc = getHDLCSettings()) {
        hdlc->setReloadOptionsBeforeOpening(false);
        hdlc->setSchlumberger(true);
    }
}

void DLMS_ComInterfaceHandler::selectHDLCFirstEdition()
{
    if (HDLCMgmt* hdlc = getHDLCSettings()) {
        hdlc->setReloadOptionsBeforeOpening(false);
        hdlc->setEdition(1);
    }
}

void DLMS_ComInterfaceHandler::clearHDLCSchlumberger()
{
    if (HDLCMgmt* hdlc = getHDLCSettings()) {
        hdlc->setSchlumberger(false);
        if (registryBacked)
            hdlc->saveToRegistry();
    }
}

int DLMS_ComInterfaceHandler::getHDLCClientAddress() const
{
    HDLCMgmt* hdlc = getHDLCSettings();
    return hdlc ? static_cast<int>(hdlc->getSrcUpperMACAddress()) : -1;
}
