#include "dlms/client/DLMS_ComInterfaceHandler.h"

#include "dlms/client/DLMS_Interface.h"

DLMS_ComInterfaceHandler::DLMS_ComInterfaceHandler(DLMS_Interface* dlmsLayer, BaseManagement* settings,
                                                   bool registryBacked, Tracer* tracer)
    : m_dlmsLayer(dlmsLayer), m_settings(settings), m_registryBacked(registryBacked), m_tracer(tracer)
{
}

DLMS_ComInterfaceHandler::~DLMS_ComInterfaceHandler() = default;

bool DLMS_ComInterfaceHandler::hasWrapper() const { return false; }
bool DLMS_ComInterfaceHandler::hasLowerLayer() const { return false; }
void DLMS_ComInterfaceHandler::open() {}

void DLMS_ComInterfaceHandler::close(bool)
{
    if (m_dlmsLayer) {
        m_dlmsLayer->setProtocolState(1);
        m_dlmsLayer->forgetNegotiatedConformance();
    }
}

void DLMS_ComInterfaceHandler::sendReceive(const ByteArray&, ByteArray&) {}
void DLMS_ComInterfaceHandler::reset() {}
void DLMS_ComInterfaceHandler::cancel() {}
bool DLMS_ComInterfaceHandler::changeVAA() { return false; }
void DLMS_ComInterfaceHandler::onLowerLayerUpdate() {}
bool DLMS_ComInterfaceHandler::lowerLayerHasError() const { return false; }
const RealError* DLMS_ComInterfaceHandler::getLowerLayerError() const { return nullptr; }
BaseManagement* DLMS_ComInterfaceHandler::getLinkSettings() const { return nullptr; }
bool DLMS_ComInterfaceHandler::hasHDLCLayer() const { return false; }
bool DLMS_ComInterfaceHandler::isHDLCSecondEdition() const { return true; }
void DLMS_ComInterfaceHandler::selectHDLCSchlumbergerVariant() {}
void DLMS_ComInterfaceHandler::selectHDLCFirstEdition() {}
void DLMS_ComInterfaceHandler::clearHDLCSchlumberger() {}
int DLMS_ComInterfaceHandler::getHDLCClientAddress() const { return -1; }
