#include "app/paramdialogs/steps/BParaPostAction.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <mutex>

#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/StepParts.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"

namespace {

enum List { Profiles, Registers };

struct ResetBox {
    int id;
    const char* label;
    List list;
    std::vector<const char*> objects;
    std::function<bool(DD_Helper&)> enabled;
    // The codes it adds, by the meter's family.
    std::function<CString(DD_Helper&)> codes;
};

CString none(DD_Helper&)
{
    return CString();
}

std::function<CString(DD_Helper&)> code(const char* text)
{
    return [text](DD_Helper&) { return CString(text); };
}

bool antiTampering(DD_Helper& h)
{
    return h.designation().hasAntiTampering() && !h.isClassicFamily();
}

// In the order OK marks them.
const std::vector<ResetBox>& boxes()
{
    static const std::vector<ResetBox> list = {
        {15967, "Load profiles", Profiles, {"ResetLoadProfile"},
         [](DD_Helper& h) { return h.designation().hasLoadProfile() && !h.isFamilyT(); }, none},
        {15968, "Event log", Profiles, {"ResetEventLog"},
         [](DD_Helper& h) { return !h.designation().hasAntiTampering() || h.isClassicFamily(); }, none},
        {16049, "Antitampering event log", Profiles, {"ResetAntiTamperingEventLog"}, antiTampering, none},
        {BParaPostAction::kDedicatedLogsId, "Dedicated event logs", Profiles,
         {"ResetDedicatedEventLogs", "ResetAdditionalDedEventLogs", "ResetDedEventLogGroup1", "ResetDedEventLogGroup2",
          "ResetDedEventLogGroup3"},
         [](DD_Helper& h) {
             return (h.isFamilyPQR() &&
                     (h.designation().hasTamperMonitoring() || h.designation().hasPowerQualityMonitoring() || h.hasDemandMonitoring())) ||
                    (h.isClassicFamily() && h.designation().hasExtPowerQuality());
         },
         [](DD_Helper& h) { return CString(h.isFamilyPQR() ? "|44" : h.isClassicFamily() ? "|60|61|62" : ""); }},
        {15969, "Stored values", Profiles, {"ResetStoredValues"},
         [](DD_Helper& h) { return h.hasStoredValues() && !h.configuration().hasEnergyProfile(); }, none},
        {16048, "Energy profile", Profiles, {"ResetStoredValues"},
         [](DD_Helper& h) { return h.hasStoredValues() && h.configuration().hasEnergyProfile(); }, none},
        {16050, "Daily snapshot profile", Profiles, {"ResetDailySnapshotProfile"},
         [](DD_Helper& h) { return h.configuration().hasSnapshot(); }, none},
        {BParaPostAction::kEnergyRegistersId, "Energy registers", Registers, {"ResetEnergyRegister"},
         [](DD_Helper&) { return true; }, code("|32")},
        {15972, "Total energy registers", Registers, {"ResetTotalRegister"}, [](DD_Helper&) { return true; },
         code("|33")},
        {BParaPostAction::kDemandRegistersId, "Demand registers", Registers, {"ResetDemandregister"},
         [](DD_Helper& h) { return h.hasDemand(); }, code("|39")},
        {15975, "Billing period counter", Registers, {"ResetBillingPeriodCounter"},
         [](DD_Helper& h) { return h.hasStoredValues(); }, none},
        {15976, "Error code", Registers, {"ResetErrorRegister"}, [](DD_Helper&) { return true; }, none},
        {15974, "Count registers", Registers, {"ResetCountRegister"}, [](DD_Helper& h) { return !h.isFamilyT(); },
         code("|36")},
        {16051, "Diagnostic registers", Registers, {"ResetDiagnosticRegister"},
         [](DD_Helper& h) { return h.hasInstantaneousValues(); }, code("|35")},
        {BParaPostAction::kDipTableId, "Dip table registers", Registers, {"ResetTableRegister"},
         [](DD_Helper& h) { return h.configuration().hasUserConfigQ10(); },
         [](DD_Helper& h) { return CString(h.hasUserConfiguration() ? "|43" : ""); }},
        {16053, "Daily snapshot counter", Registers, {"ResetDailySnapshotCounter"},
         [](DD_Helper& h) { return h.configuration().hasSnapshot(); }, none},
        {16054, "Terminal cover counter", Registers, {"ResetTerminalCoverCounter"}, antiTampering, none},
        {16055, "Strong DC field counter", Registers, {"ResetStrongDCFieldCounter"}, antiTampering, none},
        {16056, "Battery operating time", Registers, {"ResetBatteryOperatingTime"},
         [](DD_Helper& h) { return !h.isFamilyI() && !h.isFamilyT() && !h.isFamilyM(); }, none},
        {16096, "Energy Values Profile", Profiles, {"ResetEnergyValues"}, [](DD_Helper& h) { return h.isFamilyT(); },
         none},
        {16097, "Billing Values Profile", Profiles, {"ResetBillingValues"},
         [](DD_Helper& h) { return h.isFamilyT(); }, none},
        {BParaPostAction::kResetAlertId, "Reset Alert", Registers, {"ResetAlert"},
         [](DD_Helper& h) { return h.versions().isVersionB21Plus() || h.isFamilyPQR() || h.hasUserConfiguration(); }, none},
        {BParaPostAction::kDisconnectorLogId, "Disconnector Log", Registers, {"ResetDisconnectorLog"},
         [](DD_Helper& h) { return h.designation().hasLetterB(); }, none},
    };
    return list;
}

constexpr const char* kResetObjects =
    "CLR01.ResetAllRegister.0!CLR01.ResetEnergyRegister.0!CLR01.ResetTotalRegister.0!CLR01.ResetErrorRegister.0!"
    "CLR01.ResetDiagnosticRegister.0!CLR01.ResetPulseOutputRegister.0!CLR01.ResetStatusOutputRegister.0!"
    "CLR01.ResetDemandregister.0!CLR01.ResetStoredValues.0!CLR01.ResetLoadProfile.0!CLR01.ResetEventLog.0!"
    "CLR01.ResetTableRegister.0!CLR01.ResetAllEnergyAndDemand.0!CLR01.ResetTerminalCoverCounter.0!"
    "CLR01.ResetStrongDCFieldCounter.0!CLR01.ResetBillingPeriodCounter.0!CLR01.ResetDailySnapshotCounter.0!"
    "CLR01.ResetAlarm.0!CLR01.ResetAlert.0!CLR01.ResetCountRegister.0!CLR01.ResetDailySnapshotProfile.0!"
    "CLR01.ResetBatteryOperatingTime.0!CLR01.ResetDedicatedEventLogs.0!CLR01.ResetAntiTamperingEventLog.0!"
    "CLR01.ResetEnergyValues.0!CLR01.ResetBillingValues.0!CLR01.ResetDisconnectorLog.0!CLR01.ResetLoadProfile2.0!"
    "CLR01.ResetAdditionalDedEventLogs.0!CLR01.ResetDedEventLogGroup1.0!CLR01.ResetDedEventLogGroup2.0!"
    "CLR01.ResetDedEventLogGroup3.0";
// Of the references above, the ones no box uses.
constexpr int kUnusedResets[] = {0, 5, 6, 12, 17};

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style v = ui::WS_CHILD | ui::WS_VISIBLE;
        constexpr ui::Style box = v | ui::BS_AUTOCHECKBOX | ui::WS_TABSTOP;
        ui::DialogTemplate t;
        t.id = BParaPostAction::kTemplateId;
        t.cx = 330;
        t.cy = 226;
        t.caption = "Actions after parameterisation";
        t.items.push_back({ui::ItemKind::Button, ui::IDC_STATIC, "Profiles", 7, 7, 154, 190, v | ui::BS_GROUPBOX});
        t.items.push_back({ui::ItemKind::Button, ui::IDC_STATIC, "Registers", 169, 7, 154, 190, v | ui::BS_GROUPBOX});
        t.items.push_back({ui::ItemKind::Button, BParaPostAction::kAllProfilesId, "All profiles", 15, 20, 140, 10, box});
        t.items.push_back(
            {ui::ItemKind::Button, BParaPostAction::kAllRegistersId, "All registers", 177, 20, 140, 10, box});
        int rows[2] = {0, 0};
        for (const ResetBox& b : boxes()) {
            const int x = b.list == Profiles ? 23 : 185;
            const int y = 36 + 13 * rows[b.list]++;
            t.items.push_back({ui::ItemKind::Button, b.id, b.label, x, y, 132, 10, box});
        }
        t.items.push_back({ui::ItemKind::Button, ui::IDOK, "OK", 208, 205, 55, 14,
                           v | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON});
        t.items.push_back({ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 268, 205, 55, 14, v | ui::WS_TABSTOP});
        ui::registerDialogTemplate(t);
    });
}

} // namespace

BParaPostAction::BParaPostAction(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                                 WORD accessLevelMask)
    : BParaBaseDialog(run, tree, device, accessLevelMask, kTemplateId, nullptr)
{
    registerTemplate();
}

bool BParaPostAction::dedicatedLogsChanged() const
{
    DD_Helper* helper = helperOf(m_device);
    return helper != nullptr && helper->isClassicFamily() && m_run.getChangedCaptureObjects().Find("DEL") >= 0;
}

bool BParaPostAction::mark(const CString& attribute) const
{
    const StepParts part(m_device, "CLR01." + attribute + ".0");
    if (!part.has(0))
        return false;
    part.getPart(0)->setFlagsDeep(MorivaPartFlags::L_MODIFIED, false);
    return true;
}

bool BParaPostAction::onInitDialog()
{
    BParaBaseDialog::onInitDialog();
    const StepParts resets(m_device, kResetObjects);
    for (int i = 0; i < resets.getCount(); ++i)
        if (std::find(std::begin(kUnusedResets), std::end(kUnusedResets), i) == std::end(kUnusedResets))
            resets.setNumber(i, 0);
    if (m_device != nullptr)
        m_device->clearFlagsOnAllObjects(MorivaPartFlags::ALL_FLAGS, false);
    checkButton(kAllProfilesId, 0);
    checkButton(kAllRegistersId, 0);
    DD_Helper* helper = helperOf(m_device);
    for (const ResetBox& b : boxes()) {
        checkButton(b.id, 0);
        const bool on = helper != nullptr && b.enabled(*helper);
        enableItem(b.id, on);
        if (on)
            (b.list == Profiles ? m_profiles : m_registers).push_back(b.id);
    }
    if (dedicatedLogsChanged()) {
        // The changed logs are reset in any case.
        enableItem(ui::IDCANCEL, false);
        const CString changed = m_run.getChangedCaptureObjects();
        if (changed.Find("DEL01") >= 0 && changed.Find("DEL07") >= 0) {
            checkButton(kDedicatedLogsId, 1);
            enableItem(kDedicatedLogsId, false);
        }
    }
    m_run.setResetCodes(CString());
    return true;
}

bool BParaPostAction::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED && (n.id == kAllProfilesId || n.id == kAllRegistersId)) {
        const bool all = isButtonChecked(n.id) != 0;
        for (int id : n.id == kAllProfilesId ? m_profiles : m_registers) {
            if (all)
                checkButton(id, 1);
            enableItem(id, !all);
        }
        return true;
    }
    return BParaBaseDialog::onNotify(n);
}

void BParaPostAction::onOK()
{
    DD_Helper* helper = helperOf(m_device);
    CString codes;
    bool chosen = false;
    for (const ResetBox& b : boxes()) {
        if (isButtonChecked(b.id) == 0 || helper == nullptr)
            continue;
        chosen = true;
        for (const char* object : b.objects)
            mark(object);
        if (b.id == 15967 && helper->designation().hasSecondLoadProfile())
            mark("ResetLoadProfile2");
        codes += b.codes(*helper);
    }
    if (isButtonChecked(kDedicatedLogsId) == 0 && dedicatedLogsChanged()) {
        const CString changed = m_run.getChangedCaptureObjects();
        if (changed.Find("DEL01") >= 0) {
            mark("ResetDedEventLogGroup1");
            mark("ResetDedEventLogGroup2");
            codes += "|60|61";
            chosen = true;
        }
        if (changed.Find("DEL07") >= 0) {
            mark("ResetDedEventLogGroup3");
            codes += "|62";
            chosen = true;
        }
    }
    if (!chosen) {
        m_run.setResetCodes(CString());
        endRun();
        return;
    }
    m_run.setResetCodes(codes);
    m_run.setDisconnectRequested(false);
    confirmStep(22);
}

void BParaPostAction::onCancel()
{
    // The title bar's close too must not skip the reset of changed logs.
    if (dedicatedLogsChanged())
        return;
    m_run.setResetCodes(CString());
    BParaBaseDialog::onCancel();
}
