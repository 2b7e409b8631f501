#include "app/paramdialogs/steps/BParaTouDlg.h"

#include <mutex>
#include <string>

#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/StepParts.h"
#include "base/ResourceMgmt.h"
#include "base/UTCConvert.h"
#include "base/XMLHelper.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Text.h"

namespace {

constexpr const char* kTreeReferences = "TOU01.XMLData.0!TOU01.DataSelection.0";
constexpr const char* kDeviceReferences = "TOU01.XMLData.0";
constexpr int kBoxes[] = {BParaTouDlg::kCompleteId, BParaTouDlg::kActiveId, BParaTouDlg::kPassiveId,
                          BParaTouDlg::kSpecialDaysId, BParaTouDlg::kEmergencyId};

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style v = ui::WS_CHILD | ui::WS_VISIBLE;
        constexpr ui::Style box = v | ui::BS_AUTOCHECKBOX | ui::WS_TABSTOP;
        constexpr ui::Style readOnly = v | ui::WS_BORDER | ui::ES_READONLY | ui::ES_AUTOHSCROLL;
        using D = BParaTouDlg;
        ui::DialogTemplate t;
        t.id = D::kTemplateId;
        t.cx = 330;
        t.cy = 150;
        t.caption = "TOU";
        t.items = {
            {ui::ItemKind::Button, 15934, "TOU Data Selection", 7, 7, 316, 114, v | ui::BS_GROUPBOX},
            {ui::ItemKind::Static, 15948, "Tree", 130, 18, 90, 10, v},
            {ui::ItemKind::Static, 15949, "Device", 226, 18, 90, 10, v},
            {ui::ItemKind::Button, D::kCompleteId, "Complete TOU", 15, 30, 100, 10, box},
            {ui::ItemKind::Button, D::kActiveId, "Active TOU", 15, 46, 100, 10, box},
            {ui::ItemKind::Edit, D::kTreeActiveId, "", 130, 45, 90, 12, readOnly},
            {ui::ItemKind::Edit, D::kDeviceActiveId, "", 226, 45, 90, 12, readOnly},
            {ui::ItemKind::Button, D::kPassiveId, "Passive TOU", 15, 62, 100, 10, box},
            {ui::ItemKind::Edit, D::kTreePassiveId, "", 130, 61, 90, 12, readOnly},
            {ui::ItemKind::Edit, D::kDevicePassiveId, "", 226, 61, 90, 12, readOnly},
            {ui::ItemKind::Static, 15947, "Activation Date", 27, 78, 90, 10, v},
            {ui::ItemKind::Edit, D::kTreeDateId, "", 130, 77, 90, 12, readOnly},
            {ui::ItemKind::Edit, D::kDeviceDateId, "", 226, 77, 90, 12, readOnly},
            {ui::ItemKind::Button, D::kSpecialDaysId, "Special Days Table", 15, 94, 100, 10, box},
            {ui::ItemKind::Button, D::kEmergencyId, "Emergency Settings", 15, 108, 100, 10, box},
        };
        BParaBaseDialog::addStepButtons(t, D::kBackId, 148, 129, "Finish");
        ui::registerDialogTemplate(t);
    });
}

} // namespace

BParaTouDlg::BParaTouDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                         WORD accessLevelMask)
    : BParaBaseDialog(run, tree, device, accessLevelMask, kTemplateId, nullptr)
{
    registerTemplate();
}

BParaTouDlg::Calendars BParaTouDlg::readCalendars(const CString& xml)
{
    Calendars result;
    XmlDocument document;
    const std::string bytes = ui::toUtf8(xml);
    if (XMLHelper::loadFromBuffer(document, bytes.data(), bytes.size()) != XMLHelper::XML_OK)
        return result;
    // The root wherever it stands, a declaration or comment before it too.
    const XmlNode root = document.getDocumentElement();
    if (!root || root.getNodeName() != "TOU")
        return result;
    for (const XmlNode& child : root.getChildNodes()) {
        const CString name = child.getNodeName();
        if (name == "CALENDAR_NAME_ACTIVE")
            result.active = child.getText();
        else if (name == "CALENDAR_NAME_PASSIVE")
            result.passive = child.getText();
        else if (name == "ACTIVATION_TIME")
            result.activation = child.getText();
    }
    return result;
}

int BParaTouDlg::dataSelection(bool active, bool passive, bool specialDays, bool emergency)
{
    return (active ? 16 : 0) | (passive ? 0 : 8) | (specialDays ? 0 : 4) | (emergency ? 0 : 2);
}

bool BParaTouDlg::allowsEmergency() const
{
    DD_Helper* helper = helperOf(m_tree);
    return helper == nullptr || !helper->isClassicFamily() || helper->versions().isVersionB21Plus();
}

CString BParaTouDlg::activationText(const CString& time) const
{
    if (time == kUndefinedTime)
        return ResourceMgmt::loadStringOr(kUndefinedText, "undefined");
    DD_Helper* helper = helperOf(m_device);
    UTCConvert convert(helper == nullptr || helper->designation().isCalendarBaseG());
    convert.fromHexString(time);
    return convert.format("%Y-%m-%d");
}

bool BParaTouDlg::onInitDialog()
{
    BParaBaseDialog::onInitDialog();
    for (int i = 0; i < 3; ++i)
        m_deviceEdits[i].subclass(*this, kDeviceActiveId + i);
    const StepParts tree(m_tree, kTreeReferences);
    const StepParts device(m_device, kDeviceReferences);
    const Calendars treeCalendars = readCalendars(tree.getText(0));
    const Calendars deviceCalendars = readCalendars(device.getText(0));
    setItemText(kTreeActiveId, ui::toUtf8(treeCalendars.active));
    setItemText(kTreePassiveId, ui::toUtf8(treeCalendars.passive));
    setItemText(kTreeDateId, ui::toUtf8(activationText(treeCalendars.activation)));
    setItemText(kDeviceActiveId, ui::toUtf8(deviceCalendars.active));
    setItemText(kDevicePassiveId, ui::toUtf8(deviceCalendars.passive));
    setItemText(kDeviceDateId, ui::toUtf8(activationText(deviceCalendars.activation)));

    const int bits = m_run.getTouSelection();
    for (int i = 1; i < 5; ++i)
        checkButton(kBoxes[i], (bits & (1 << i)) != 0 ? 1 : 0);
    checkButton(kCompleteId, (bits & 1) != 0 ? 1 : 0);
    if ((bits & 1) != 0)
        applyComplete();
    if (!allowsEmergency())
        enableItem(kEmergencyId, false);
    return true;
}

void BParaTouDlg::applyComplete()
{
    const bool complete = isButtonChecked(kCompleteId) != 0;
    for (int id : {kActiveId, kPassiveId, kSpecialDaysId}) {
        if (complete)
            checkButton(id, 1);
        enableItem(id, !complete);
    }
    if (complete) {
        checkButton(kEmergencyId, allowsEmergency() ? 1 : 0);
        enableItem(kEmergencyId, false);
    } else {
        enableItem(kEmergencyId, allowsEmergency());
    }
}

bool BParaTouDlg::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED && n.id == kCompleteId) {
        applyComplete();
        return true;
    }
    if (n.code == ui::BN_CLICKED && n.id == kBackId) {
        int bits = 0;
        for (int i = 0; i < 5; ++i)
            bits |= isButtonChecked(kBoxes[i]) != 0 ? (1 << i) : 0;
        m_run.setTouSelection(bits);
        goBack(1);
        return true;
    }
    return BParaBaseDialog::onNotify(n);
}

void BParaTouDlg::onOK()
{
    const StepParts tree(m_tree, kTreeReferences);
    tree.setNumber(1, dataSelection(isButtonChecked(kActiveId) != 0, isButtonChecked(kPassiveId) != 0,
                                    isButtonChecked(kSpecialDaysId) != 0, isButtonChecked(kEmergencyId) != 0));
    confirmStep(15);
}
