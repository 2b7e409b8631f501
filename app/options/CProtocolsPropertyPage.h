#pragma once
// The "Advanced Protocol" page: settings several protocol layers share
// (echo handling, port data format, highest IEC rate, HDLC frame size,
// attributes per short-name request, network delays). In registry mode it
// edits the stored defaults, in session mode the session's settings.
#include "app/options/PersistentPropertyPage.h"

class CProtocolsPropertyPage : public PersistentPropertyPage {
public:
    enum : int {
        kTemplateId = 4504,
        kNoteText = 4561,
        ID_ACCESS_LEVEL = 4999,
        ID_ECHO = 4967,
        ID_PARITY = 5041,
        ID_RATE = 4974,
        ID_MAX_RATE = 5012,
        ID_IGNORE_SWITCHING = 5015,
        ID_USE_PHYSICAL = 5017,
        ID_PHYSICAL = 5018,
        ID_USE_LOGICAL = 5030,
        ID_LOGICAL = 5031,
        ID_FRAME_SIZE = 4774,
        ID_ENTRIES = 5044,
        ID_SINGLE_REQUEST = 4900,
        ID_INITIAL_DELAY = 4978,
        ID_TIMEOUT = 4980,
        ID_NOTE = 4983,
        // The modem's set-up.
        ID_MODEM_INIT = 30411,
        ID_DIAL_COMMAND = 30413,
        ID_MODEM_RATE = 30415,
    };
    // Why a modem command typed is refused.
    static constexpr UINT kModemCommandText = 30402;
    CProtocolsPropertyPage(CQorOptions* sheet, int readThrough);

    // Whether the IEC shunt is set for the start protocol and echo choice.
    static bool shuntFor(int startProtocol, int echoChoice);

    bool onInitDialog() override;
    void beforeSave() override;
    void onOK() override;
    void exportRegistryText(CString& out) override;
    bool validate() override;

private:
    int m_startProtocol = 0;
};
