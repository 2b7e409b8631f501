#pragma once
// The link stack below one DLMS layer and the only way in which the layer
// reaches it. Chosen once from the DLMS settings at construction: the
// IEC 62056-21 layer, opened in mode E and carrying HDLC ("WithHDLC"), or
// the wrapper layer. Every operation forwards to the layer held, checks its
// error state afterwards and turns a lower error into the DLMS layer's
// error 1. Without settings nothing is built (test doubles derive from this
// class), and without a link layer it never sends.
#include <memory>

#include "base/Conversion.h"
#include "base/TOptionalByValue.h"
#include "platform/CString.h"

class BaseManagement;
class IdleLineCheck;
class DLMS_Interface;
class HDLC_Interface;
class HDLCMgmt;
class IEC1107_Interface;
class RealError;
class Tracer;
class Wrapper_Interface;

class DLMS_ComInterfaceHandler {
public:
    // Nothing is owned but the link layers the handler builds.
    DLMS_ComInterfaceHandler(DLMS_Interface* dlmsLayer, BaseManagement* settings, bool registryBacked,
                             Tracer* tracer);
    virtual ~DLMS_ComInterfaceHandler();
    DLMS_ComInterfaceHandler(const DLMS_ComInterfaceHandler&) = delete;
    DLMS_ComInterfaceHandler& operator=(const DLMS_ComInterfaceHandler&) = delete;

    // The DLMS layer hears no more news of the link layers' workers (a line
    // lost at an idle check); news under way is waited for. Before the
    // layer goes.
    void detachFromLinks();

    virtual bool hasWrapper() const;
    // The DLMS layer sends only when this is true.
    virtual bool hasLowerLayer() const;

    IEC1107_Interface* getIEC1107Interface() const { return iecLayer.get(); }
    Wrapper_Interface* getWrapperInterface() const { return wrapperLayer.get(); }
    // The layer of category "HDLCCat" below the DLMS layer; null if none.
    HDLC_Interface* getHDLCInterface() const;
    // How long a connect waits for a meter that answers nothing before the
    // link gives up, as its settings and its line make it: the wrapper's
    // response time-out, the sign-on of mode E, else the HDLC opening; 0
    // without a link.
    DWORD getConnectTimeoutMs() const;

    // Sets DLMS protocol state 2 when the line opened, DLMS error 1 otherwise.
    virtual void open();
    // Sets DLMS protocol state 1 (or error 1) and forgets the negotiated
    // conformance. With "WithTestServer" on the IEC stack the line is left
    // alone and only the DLMS layer is reset.
    virtual void close(bool flag);
    // One encoded APDU out, its answer back; a lower failure becomes DLMS
    // error 1 with the lower error as cause.
    virtual void sendReceive(const ByteArray& request, ByteArray& response);
    virtual void reset();
    // May be called from another thread while sendReceive blocks; it wakes
    // the exchange, which then ends with the lower layer's error.
    virtual void cancel();
    // Re-opens HDLC ("ChangeVAAAllowed") or the whole line for another
    // association; true when the DLMS layer may initiate anew.
    virtual bool changeVAA();
    virtual void onLowerLayerUpdate();
    // What the link's keep-alive may ask (null: nothing). The wrapper asks
    // only that; HDLC asks it in place of its own poll, except of the
    // maker's meters, which keep that poll. The IEC line has no keep-alive.
    virtual void setIdleLineCheck(std::shared_ptr<const IdleLineCheck> check, bool makersMeter);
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
    DLMS_Interface* getDLMSLayer() const { return dlmsLayer; }
    BaseManagement* getSettings() const { return settings; }
    Tracer* getTracer() const { return tracer; }
    bool isRegistryBacked() const { return registryBacked; }

private:
    HDLCMgmt* getHDLCSettings() const;
    void checkOpened();
    void closeLink(bool flag);
    void traceLowerLayerError();

    TOptionalByValue<IEC1107_Interface> iecLayer;
    TOptionalByValue<Wrapper_Interface> wrapperLayer;
    DLMS_Interface* dlmsLayer;
    BaseManagement* settings;
    bool registryBacked;
    Tracer* tracer;
    HDLC_Interface* m_observedHdlc = nullptr;
};
