#pragma once
// The link stack below one DLMS layer and the only way in which the layer
// reaches it. This class carries the interface the DLMS layer relies on; the
// stack wiring (IEC 62056-21 with HDLC, or the wrapper) fills it in, and
// tests derive doubles from it. Without a link layer it never sends.
#include "base/Conversion.h"
#include "platform/CString.h"

class BaseManagement;
class DLMS_Interface;
class RealError;
class Tracer;

class DLMS_ComInterfaceHandler {
public:
    // Nothing is owned but the link layers the handler builds.
    DLMS_ComInterfaceHandler(DLMS_Interface* dlmsLayer, BaseManagement* settings, bool registryBacked,
                             Tracer* tracer);
    virtual ~DLMS_ComInterfaceHandler();
    DLMS_ComInterfaceHandler(const DLMS_ComInterfaceHandler&) = delete;
    DLMS_ComInterfaceHandler& operator=(const DLMS_ComInterfaceHandler&) = delete;

    virtual bool hasWrapper() const;
    // The DLMS layer sends only when this is true.
    virtual bool hasLowerLayer() const;

    // Sets DLMS protocol state 2 when the line opened, DLMS error 1 otherwise.
    virtual void open();
    // Sets DLMS protocol state 1 (or error 1) and forgets the negotiated
    // conformance.
    virtual void close(bool flag);
    // One encoded APDU out, its answer back; a lower failure becomes DLMS
    // error 1 with the lower error as cause.
    virtual void sendReceive(const ByteArray& request, ByteArray& response);
    virtual void reset();
    // May be called from another thread while sendReceive blocks; it wakes
    // the exchange, which then ends with the lower layer's error.
    virtual void cancel();
    virtual bool changeVAA();
    virtual void onLowerLayerUpdate();
    virtual bool lowerLayerHasError() const;
    virtual const RealError* getLowerLayerError() const;

    // The settings of the link layer, next in the settings chain; null
    // without a link layer.
    virtual BaseManagement* getLinkSettings() const;

    // What the association needs of an HDLC layer below, if there is one.
    virtual bool hasHDLCLayer() const;
    virtual bool isHDLCSecondEdition() const;
    // In the HDLC settings, in memory: no reload before opening, and the
    // Schlumberger variant on, or the first-edition rule selected.
    virtual void selectHDLCSchlumbergerVariant();
    virtual void selectHDLCFirstEdition();
    // Clears "HDLC_Schlumberger" (saved when the settings are registry-backed).
    virtual void clearHDLCSchlumberger();
    // The client address ("HDLC_SrcUpperMACAddress"); -1 without HDLC.
    virtual int getHDLCClientAddress() const;

protected:
    DLMS_Interface* getDLMSLayer() const { return m_dlmsLayer; }
    BaseManagement* getSettings() const { return m_settings; }
    Tracer* getTracer() const { return m_tracer; }
    bool isRegistryBacked() const { return m_registryBacked; }

private:
    DLMS_Interface* m_dlmsLayer;
    BaseManagement* m_settings;
    bool m_registryBacked;
    Tracer* m_tracer;
};
