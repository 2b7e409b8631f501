#include "app/shell/TracerSessions.h"

#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/link/wrapper/Wrapper_Interface.h"
#include "dlms/client/DLMS_Interface.h"

namespace {

class HandlerSessions : public TracerSessions {
public:
    void attachObserver(AdvObserver* observer) override
    {
        ParamSessionHandler::getInstance()->attach(observer, static_cast<InterThreadNotifyPost*>(nullptr));
    }
    int getSessionCount() override { return ParamSessionHandler::getInstance()->getSessionCount(); }
    void attachTracerView(int index, AdvObserver* observer) override
    {
        if (ParamSession* session = ParamSessionHandler::getInstance()->getParamSession(index))
            session->attachTracerView(observer);
    }
    LiveLayerSettings getLiveLayers() override
    {
        LiveLayerSettings live;
        ParamSession* session = ParamSessionHandler::getInstance()->getParamSession(0);
        if (!session || !session->isConnected())
            return live;
        live.connected = true;
        if (DLMS_Interface* dlms = session->getDLMSInterface())
            live.dlms = &dlms->getDLMSMgmt();
        if (HDLC_Interface* hdlc = session->getHDLCInterface())
            live.hdlc = &hdlc->getHDLCMgmt();
        if (IEC1107_Interface* iec = session->getIECInterface())
            live.iec = &iec->getIEC1107Mgmt();
        if (Wrapper_Interface* wrapper = session->getWrapperInterface())
            live.wrapper = wrapper->getWrapperMgmt();
        return live;
    }
};

} // namespace

std::unique_ptr<TracerSessions> TracerSessions::forSessionHandler()
{
    return std::make_unique<HandlerSessions>();
}
