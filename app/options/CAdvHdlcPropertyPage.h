#pragma once
// The "Adv. HDLC" page: HDLC time-outs and retries, the edition and the
// server's logical device address.
#include "app/options/PersistentPropertyPage.h"

class CAdvHdlcPropertyPage : public PersistentPropertyPage {
public:
    enum : int {
        kTemplateId = 4746,
        kBadAddressText = 29870,
        ID_RECEIVE = 4753,
        ID_SEND = 4755,
        ID_KEEP_ALIVE = 4757,
        ID_RETRY = 4759,
        ID_OPENING_RETRY = 4760,
        ID_INTER_CHAR = 4758,
        ID_INTER_CHAR_EXTERNAL = 4845,
        ID_BUSY_RETRY = 5010,
        ID_USE_LOGICAL = 4970,
        ID_LOGICAL = 4971,
        ID_EDITION = 4730,
        ID_RELOAD = 4790,
        ID_CHAR_BASED = 4894,
        ID_SCHLUMBERGER = 4887,
    };
    static constexpr unsigned kMaxLogicalAddress = 0x3FFF;

    explicit CAdvHdlcPropertyPage(CQorOptions* sheet);

    // The address typed (decimal, or hexadecimal after "0x"), when it is
    // a logical device address.
    static bool parseLogicalAddress(const CString& text, unsigned& address);
    void setSchlumberger(bool on);

    bool onInitDialog() override;
    bool validate() override;
    void onOK() override;
    void exportRegistryText(CString& out) override;
    bool onNotify(const ui::Notification& n) override;

private:
    // The session's values into the controls (also while the page has no
    // window, where the controls keep them).
    void showSession(ConnectionSettings& settings);
    void enableAddress();
};
