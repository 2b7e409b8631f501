/*
 * Edits a value of twelve text fields through check boxes, a protocol list and two read-only
 * texts. setValueText() splits the value into the controls and getValueText() joins it again, both
 * using the same letter table so that the two directions agree. User changes arrive in onNotify(),
 * which first brings the two cover boxes in line with the fraud box and then reports the change.
 * enable() applies the same dependency when the whole view is switched on or off.
 */
#include "views/editors/CFF_KELBAN.h"

#include <mutex>
#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVModel.h"
#include "views/framework/Res2ndGenView.h"

namespace {

using E = CFF_KELBAN;
using ui::ItemKind;
constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;
constexpr ui::Style kCheck = kVisible | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX;
constexpr int kProtocolsSpec = 14;
constexpr int kProtocolsField = 5;

// Ties a field of the value to a check box. The first of the two letters stands for checked, the
// second for unchecked: with "70", field 7 holds "7" or "0".
struct Letter {
    int field;
    int id;
    const char* letters;
};
// Field 5 is left out because the protocol list supplies it, and fields 10 and 11 because they are
// plain texts.
constexpr Letter kLetters[] = {
    {0, E::kPowerFactorId, "Oo"}, {1, E::kDemandId, "Mm"},        {2, E::kFraudId, "Tt"},
    {3, E::kQualityId, "Vv"},     {4, E::kAlertLedId, "Ll"},      {6, E::kBuzzerId, "Bb"},
    {7, E::kLoadProfileId, "70"}, {8, E::kTerminalCoverId, "Tt"}, {9, E::kFrontCoverId, "Ff"},
};

} // namespace

void CFF_KELBAN::registerTemplate()
{
    // Each new view calls this, but the template is registered once, even if views are built on
    // several threads.
    static std::once_flag once;
    std::call_once(once, [] {
        const auto check = [](int id, const char* text, int x, int y, int cx = 130) {
            return ui::DialogItem{ItemKind::Button, id, text, x, y, cx, 10, kCheck};
        };
        const auto label = [](int id, const char* text, int x, int y, int cx) {
            return ui::DialogItem{ItemKind::Static, id, text, x, y, cx, 8, kVisible};
        };
        // The two cover boxes are indented below Fraud Detection, at 19 instead of 7, beside a
        // thin vertical line, as they depend on that box.
        registerChildTemplate(kTemplateId, 298, 135,
            {
                label(-1, "Protocols", 7, 6, 50),
                {ItemKind::ComboBox, kProtocolsId, "", 60, 4, 180, 60,
                 kVisible | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL},
                check(kLoadProfileId, "Load Profile", 7, 22),
                check(kFraudId, "Fraud Detection", 7, 34),
                {ItemKind::Static, -1, "", 11, 44, 1, 20, kVisible | ui::SS_SUNKEN},
                check(kFrontCoverId, "Front Cover Removal", 19, 46, 118),
                check(kTerminalCoverId, "Terminal Cover Removal", 19, 58, 118),
                check(kPowerFactorId, "Power Factor", 7, 72),
                check(kDemandId, "Demand Monitoring", 150, 22),
                check(kBuzzerId, "Sound Buzzer", 150, 34),
                check(kQualityId, "Power Quality Monitoring", 150, 46),
                check(kAlertLedId, "Alert LED", 150, 58),
                label(-1, "Software Configuration ID", 7, 90, 100),
                {ItemKind::Edit, kConfigurationIdId, "", 110, 88, 180, 12,
                 kVisible | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY},
                label(-1, "Meter Type", 7, 110, 100),
                {ItemKind::Static, kMeterTypeId, "", 110, 108, 180, 14, kVisible},
            });
    });
}

CFF_KELBAN::CFF_KELBAN() : SubDlgView(kTemplateId)
{
    registerTemplate();
}

bool CFF_KELBAN::onInitDialog()
{
    // The base class goes first, since the list can be subclassed only when its control exists.
    SubDlgView::onInitDialog();
    m_protocols.subclass(*this, kProtocolsId);
    m_protocols.setItemTexts("IEC62056-46 and IEC 62056-21~IEC62056-46 and DL/T 645-1997", '~');
    if (ui::Window* meterType = getItem(kMeterTypeId))
        meterType->setFont(m_meterTypeFont);
    return true;
}

bool CFF_KELBAN::hasTerminalCover() const
{
    // Without a model or a helper the answer is no, which keeps the terminal cover box disabled.
    const DD_Helper* helper = m_model ? m_model->getDDHelper() : nullptr;
    return helper && helper->versions().isVersionQ03Plus();
}

void CFF_KELBAN::setValueText(const CString& text)
{
    if (m_model) {
        // The list needs its group before selectValue() below looks for the value in it. Without a
        // model this is skipped and the fields are still filled in.
        m_protocols.setGroupSpec(m_model->getGroupSpec(kProtocolsSpec));
        m_protocols.selectGroup(0);
    }
    const std::vector<CString> f = valueText::split(text);
    // Anything but the exact first letter clears the box: in field 1 "M" checks it, while "m" or
    // an unknown letter doesn't, and getValueText() then writes "m".
    for (const Letter& l : kLetters)
        setChecked(l.id, valueText::fieldAt(f, static_cast<std::size_t>(l.field)) == CString(l.letters[0]));
    m_protocols.selectValue(valueText::fieldAt(f, kProtocolsField));
    // Kept as members because the controls receive a UTF-8 conversion; getValueText() returns
    // these originals unchanged.
    m_configurationId = valueText::fieldAt(f, 10);
    m_meterType = valueText::fieldAt(f, 11);
    setItemText(kConfigurationIdId, ui::toUtf8(m_configurationId));
    setItemText(kMeterTypeId, ui::toUtf8(m_meterType));
}

CString CFF_KELBAN::getValueText() const
{
    std::vector<CString> f(12);
    for (const Letter& l : kLetters)
        f[static_cast<std::size_t>(l.field)] = CString(l.letters[isChecked(l.id) ? 0 : 1]);
    f[kProtocolsField] = m_protocols.getValue();
    f[10] = m_configurationId;
    f[11] = m_meterType;
    return valueText::join(f);
}

void CFF_KELBAN::enable(bool on)
{
    SubDlgView::enable(on);
    m_protocols.enable(on);
    for (int id : {kPowerFactorId, kBuzzerId, kQualityId, kFraudId, kDemandId, kAlertLedId, kLoadProfileId})
        enableItem(id, on);
    // Reads the box as it stands now, so the result depends on the value having been set before.
    const bool fraud = isChecked(kFraudId);
    enableItem(kFrontCoverId, on && fraud);
    enableItem(kTerminalCoverId, on && fraud && hasTerminalCover());
}

bool CFF_KELBAN::onNotify(const ui::Notification& n)
{
    if (n.id == kProtocolsId && n.code == ui::CBN_SELCHANGE) {
        notifyValueChanged();
        return true;
    }
    if (n.code != ui::BN_CLICKED)
        return SubDlgView::onNotify(n);
    if (n.id == kFraudId) {
        const bool fraud = isChecked(kFraudId);
        // Clearing comes before the notification, so whoever reads the value then finds no cover
        // set without fraud detection: fields 2, 8 and 9 read "t", "t" and "f". The terminal cover
        // is also cleared when the device has none.
        if (!fraud)
            setChecked(kFrontCoverId, false);
        if (!fraud || !hasTerminalCover())
            setChecked(kTerminalCoverId, false);
        enableItem(kFrontCoverId, fraud);
        enableItem(kTerminalCoverId, fraud && hasTerminalCover());
    }
    notifyValueChanged();
    return true;
}
