#include "app/options/CAdvHdlcPropertyPage.h"

#include "app/options/CAdvDLMSPropertyPage.h"
#include "app/options/CQorOptions.h"
#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/PropertyPagesMgmt.h"
#include "base/ResourceMgmt.h"
#include "ui/Text.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "views/controls/RegistryControls.h"

namespace {

constexpr const char* kHdlc = "HDLC\\Client";
constexpr const char* kPages = "PropertyPages";

struct NumberRow {
    int label, id, unit;
    const char* text;
    const char* valueName;
    const char* defaultText;
    NumberRange range;
};

using namespace numberRange;
constexpr NumberRow kRows[] = {
    {4752, CAdvHdlcPropertyPage::ID_RECEIVE, 4754, "Receive Timeout", "HDLC_ReceiveTimeout", "1500", kMilliseconds},
    {4761, CAdvHdlcPropertyPage::ID_SEND, 4763, "Send Timeout", "HDLC_SendTimeout", "1500", kMilliseconds},
    {4762, CAdvHdlcPropertyPage::ID_KEEP_ALIVE, 4765, "Keep alive Timeout", "HDLC_KeepAlive", "15000", kMilliseconds},
    {4766, CAdvHdlcPropertyPage::ID_RETRY, 0, "Max. Retries while communincation is running", "HDLC_Retry", "5",
     kRetries},
    {4767, CAdvHdlcPropertyPage::ID_OPENING_RETRY, 0, "Max. Retries during opening sequence", "HDLC_OpeningRetry",
     "5", kRetries},
    {4764, CAdvHdlcPropertyPage::ID_INTER_CHAR, 4772, "InterCharacter Timeout", "HDLC_InterCharTimeout", "25",
     kMilliseconds},
    {4843, CAdvHdlcPropertyPage::ID_INTER_CHAR_EXTERNAL, 4847, "InterCharacter Timeout for Modem Sessions",
     "HDLC_InterCharTimeoutExternal", "150", kMilliseconds},
    {5011, CAdvHdlcPropertyPage::ID_BUSY_RETRY, 0, "Max. Retries while device is busy",
     "HDLC_BusyConditionRetryCounter", "20", kCount},
};
constexpr int kShownRows = 5;

std::vector<ui::DialogItem> items()
{
    using namespace pageStyle;
    using ui::ItemKind;
    std::vector<ui::DialogItem> list;
    int top = 10;
    for (int i = 0; i < 8; ++i) {
        const NumberRow& row = kRows[i];
        // The hidden rows lie under the shown ones.
        const int y = i < kShownRows ? top + 18 * i : top;
        list.push_back({ItemKind::Static, row.label, row.text, 14, y + 2, 170, 8, kChild});
        list.push_back({ItemKind::Edit, row.id, "", 190, y, 60, 12, kEdit});
        if (row.unit)
            list.push_back({ItemKind::Static, row.unit, "ms", 254, y + 2, 20, 8, kChild});
    }
    const int y = top + 18 * kShownRows;
    list.push_back({ItemKind::Button, CAdvHdlcPropertyPage::ID_USE_LOGICAL, "Logical Device Address", 14, y + 2, 170,
                    10, kCheck});
    list.push_back({ItemKind::Edit, CAdvHdlcPropertyPage::ID_LOGICAL, "", 190, y, 60, 12, kEdit});
    list.push_back({ItemKind::Static, 4725, "&HDLC Version", 14, y + 20, 170, 8, kChild});
    list.push_back({ItemKind::ComboBox, CAdvHdlcPropertyPage::ID_EDITION, "", 190, y + 18, 160, 60, kDropList});
    list.push_back({ItemKind::Button, CAdvHdlcPropertyPage::ID_RELOAD,
                    "Reload HDLC settings before opening communication", 14, y + 40, 250, 10, kCheck});
    list.push_back({ItemKind::Button, CAdvHdlcPropertyPage::ID_CHAR_BASED, "Intercharacter Timout based receiving", 14,
                    y + 40, 250, 10, kCheck});
    list.push_back({ItemKind::Button, CAdvHdlcPropertyPage::ID_SCHLUMBERGER,
                    "Schlumberger Meter (No UA- on DISC-Frame)", 14, y + 40, 250, 10, kCheck});
    return list;
}

} // namespace

CAdvHdlcPropertyPage::CAdvHdlcPropertyPage(CQorOptions* sheet)
    : PersistentPropertyPage(kTemplateId, "AdvancedHDLC", sheet, CommunicationGroup)
{
    registerPageTemplate(kTemplateId, 363, 261, "Adv. HDLC", items());
    for (const NumberRow& row : kRows) {
        ownEdit(row.id, kHdlc, row.valueName, true, row.defaultText, 20);
        limitNumber(row.id, row.range);
    }
    ownCheck(ID_USE_LOGICAL, kPages, "UseOwnLogDeviceAddess", 0);
    ownEdit(ID_LOGICAL, kPages, "OwnLogDeviceAddess", false, "");
    ownCombo(ID_EDITION, kHdlc, "HDLC_Edition", 0, false,
             {ui::toUtf8(ResourceMgmt::loadStringOr(4548, "Auto detection before every communication")),
              ui::toUtf8(ResourceMgmt::loadStringOr(4549, "HDLC 1st Edition 1996")),
              ui::toUtf8(ResourceMgmt::loadStringOr(4551, "HDLC 2nd Edition 2000"))});
    ownCheck(ID_RELOAD, kHdlc, "ReloadOptionsBeforeOpening", 1);
    ownCheck(ID_CHAR_BASED, kHdlc, "HDLC_InterCharBasedReceiving", 0);
    ownCheck(ID_SCHLUMBERGER, kHdlc, "HDLC_Schlumberger", 0);
    setHiddenControls({4764, ID_INTER_CHAR, 4772, 4843, ID_INTER_CHAR_EXTERNAL, 4847, 5011, ID_BUSY_RETRY, ID_RELOAD,
                       ID_CHAR_BASED});
    setRuledControls({ID_SCHLUMBERGER});
    setReadThroughAll(sheet && sheet->persistsPages());
}

bool CAdvHdlcPropertyPage::parseLogicalAddress(const CString& text, unsigned& address)
{
    CString digits = text;
    digits.Trim();
    int base = 10;
    if (digits.GetLength() > 2 && digits.Left(2).CompareNoCase("0x") == 0) {
        digits = digits.Mid(2);
        base = 16;
    }
    if (digits.IsEmpty() || digits.GetLength() > 8)
        return false;
    unsigned value = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        const char c = digits[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return false;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (value > kMaxLogicalAddress)
            return false;
    }
    address = value;
    return true;
}

void CAdvHdlcPropertyPage::setSchlumberger(bool on)
{
    if (CRegWnd* box = boundAt(ID_SCHLUMBERGER))
        box->setControlNumber(on ? 1 : 0);
}

void CAdvHdlcPropertyPage::enableAddress()
{
    enableUnlessReadOnly(ID_LOGICAL, isButtonChecked(ID_USE_LOGICAL) == ui::BST_CHECKED);
}

bool CAdvHdlcPropertyPage::onInitDialog()
{
    PersistentPropertyPage::onInitDialog();
    enableItem(ID_SCHLUMBERGER, false);
    if (ConnectionSettings* settings = session())
        showSession(*settings);
    if (CAdvDLMSPropertyPage* dlms = getSheet() ? static_cast<CAdvDLMSPropertyPage*>(getSheet()->findPage("AdvancedDLMS"))
                                                : nullptr;
        dlms && dlms->hasWindow())
        setSchlumberger(dlms->isSchlumbergerChecked());
    enableAddress();
    return true;
}

void CAdvHdlcPropertyPage::showSession(ConnectionSettings& settings)
{
    HDLCMgmt* hdlc = settings.getHDLCMgmt();
    boundAt(ID_RECEIVE)->setControlNumber(static_cast<int>(hdlc->getReceiveTimeout()));
    boundAt(ID_SEND)->setControlNumber(static_cast<int>(hdlc->getSendTimeout()));
    boundAt(ID_KEEP_ALIVE)->setControlNumber(static_cast<int>(hdlc->getKeepAlive()));
    boundAt(ID_RETRY)->setControlNumber(static_cast<int>(hdlc->getRetry()));
    boundAt(ID_OPENING_RETRY)->setControlNumber(static_cast<int>(hdlc->getOpeningRetry()));
    boundAt(ID_EDITION)->setControlNumber(static_cast<int>(hdlc->getEdition()));
    boundAt(ID_INTER_CHAR)->setControlNumber(static_cast<int>(hdlc->getInterCharTimeout()));
    boundAt(ID_INTER_CHAR_EXTERNAL)->setControlNumber(static_cast<int>(hdlc->getInterCharTimeoutExternal()));
    boundAt(ID_BUSY_RETRY)->setControlNumber(static_cast<int>(hdlc->getBusyConditionRetryCounter()));
    boundAt(ID_RELOAD)->setControlNumber(0);
    boundAt(ID_SCHLUMBERGER)->setControlNumber(hdlc->getSchlumberger() ? 1 : 0);
    boundAt(ID_CHAR_BASED)->setControlNumber(hdlc->getInterCharBasedReceiving() ? 1 : 0);
    PropertyPagesMgmt* options = settings.getPropertyPagesMgmt();
    boundAt(ID_USE_LOGICAL)->setControlNumber(options->getUseOwnLogDeviceAddess() ? 1 : 0);
    boundAt(ID_LOGICAL)->setControlText(options->getOwnLogDeviceAddess());
}

bool CAdvHdlcPropertyPage::validate()
{
    // Never shown, the page checks what it would show.
    if (ConnectionSettings* settings = session(); settings && !hasWindow())
        showSession(*settings);
    if (!PersistentPropertyPage::validate())
        return false;
    if (boundAt(ID_USE_LOGICAL)->getControlNumber() != 1)
        return true;
    unsigned address = 0;
    if (parseLogicalAddress(boundAt(ID_LOGICAL)->getControlText(), address))
        return true;
    return refuseField(ID_LOGICAL, kBadAddressText);
}

void CAdvHdlcPropertyPage::onOK()
{
    PersistentPropertyPage::onOK();
    const bool useAddress = boundAt(ID_USE_LOGICAL)->getControlNumber() == 1;
    ConnectionSettings* settings = session();
    if (!settings) {
        if (persists() && !useAddress && !boundAt(ID_LOGICAL)->saveText(CString()))
            noteSaveFailure();
        return;
    }
    if (!hasWindow())
        return;
    unsigned address = 1;
    if (!useAddress || !parseLogicalAddress(boundAt(ID_LOGICAL)->getControlText(), address))
        address = 1;
    settings->getHDLCMgmt()->setDestUpperMACAddress(static_cast<WORD>(address));
    applyToSession();
}

void CAdvHdlcPropertyPage::exportRegistryText(CString& out)
{
    writeSectionLine(out, kHdlc, true);
    for (int id : {ID_RECEIVE, ID_SEND, ID_KEEP_ALIVE, ID_RETRY, ID_OPENING_RETRY, ID_EDITION, ID_INTER_CHAR,
                   ID_INTER_CHAR_EXTERNAL, ID_BUSY_RETRY, ID_RELOAD, ID_SCHLUMBERGER, ID_CHAR_BASED})
        writeBound(out, id, true);
    writeSectionLine(out, kPages, true);
    writeBound(out, ID_USE_LOGICAL, true);
    writeBound(out, ID_LOGICAL, false);
}

bool CAdvHdlcPropertyPage::onNotify(const ui::Notification& n)
{
    if (n.id == ID_USE_LOGICAL && n.code == ui::BN_CLICKED) {
        enableAddress();
        return true;
    }
    return PersistentPropertyPage::onNotify(n);
}
