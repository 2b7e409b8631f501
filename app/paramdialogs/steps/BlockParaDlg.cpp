#include "app/paramdialogs/steps/BlockParaDlg.h"

#include <mutex>
#include <string>

#include "app/documents/ControlBlockParam.h"
#include "app/documents/DocumentMessages.h"
#include "app/paramdialogs/steps/StepParts.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Painter.h"
#include "ui/Text.h"

namespace {

constexpr int kDeviceFieldIds[8] = {BlockParaDlg::kSerialId,         BlockParaDlg::kDeviceFirmwareId,
                                    BlockParaDlg::kDeviceConfigurationId, BlockParaDlg::kDeviceVoltageId,
                                    BlockParaDlg::kDeviceCurrentId,  16113,
                                    16099,                           16100};
constexpr const char* kMemoryReferences = "EVL01.MemoryStartAddress.0!LDP01.MemoryStartAddress.0!"
                                          "STV01.MemoryStartAddress.0!!LDP03.MemoryStartAddress.0";

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using D = BlockParaDlg;
        constexpr ui::Style v = ui::WS_CHILD | ui::WS_VISIBLE;
        constexpr ui::Style field = v | ui::WS_BORDER | ui::ES_READONLY | ui::ES_AUTOHSCROLL;
        ui::DialogTemplate t;
        t.id = D::kTemplateId;
        t.cx = 330;
        t.cy = 282;
        t.caption = "Parameterisation";
        auto label = [&](int id, const char* text, int y) {
            t.items.push_back({ui::ItemKind::Static, id, text, 14, y + 2, 110, 10, v});
        };
        auto row = [&](int labelId, const char* text, int y, int treeId, int deviceId) {
            label(labelId, text, y);
            if (treeId != 0)
                t.items.push_back({ui::ItemKind::Edit, treeId, "", 128, y, 92, 12, field});
            t.items.push_back({ui::ItemKind::Edit, deviceId, "", 226, y, 92, 12, field});
        };
        t.items.push_back({ui::ItemKind::Static, ui::IDC_STATIC, "Tree", 128, 7, 92, 10, v});
        t.items.push_back({ui::ItemKind::Static, ui::IDC_STATIC, "Device", 226, 7, 92, 10, v});
        row(ui::IDC_STATIC, "Serial Number", 20, 0, D::kSerialId);
        row(ui::IDC_STATIC, "Firmware", 36, D::kTreeFirmwareId, D::kDeviceFirmwareId);
        row(ui::IDC_STATIC, "Configuration", 52, D::kTreeConfigurationId, D::kDeviceConfigurationId);
        row(D::kVoltageLabelId, "Nominal Voltage Range", 68, D::kTreeVoltageId, D::kDeviceVoltageId);
        row(D::kCurrentLabelId, "In", 84, D::kTreeCurrentId, D::kDeviceCurrentId);
        t.items.push_back({ui::ItemKind::Button, D::kMemoryGroupId, "Memory Configuration", 7, 100, 316, 76,
                           v | ui::BS_GROUPBOX});
        const char* pages[] = {"Event Log", "Stored Values", "Load Profile", "Load Profile 2"};
        for (int i = 0; i < 4; ++i) {
            const int y = 114 + 15 * i;
            label(D::kFirstPagesLabelId + 3 * i, pages[i], y);
            t.items.push_back({ui::ItemKind::Edit, D::kTreePagesIds[i], "", 128, y, 50, 12, field});
            t.items.push_back({ui::ItemKind::Static, D::kFirstPagesLabelId + 3 * i + 1, "Pages", 182, y + 2, 30, 10, v});
            t.items.push_back({ui::ItemKind::Edit, D::kDevicePagesIds[i], "", 226, y, 50, 12, field});
            t.items.push_back({ui::ItemKind::Static, D::kFirstPagesLabelId + 3 * i + 2, "Pages", 280, y + 2, 30, 10, v});
        }
        t.items.push_back({ui::ItemKind::Button, 15895, "Parameter Selection", 7, 182, 316, 72, v | ui::BS_GROUPBOX});
        const char* options[] = {"Change all parameters except security system", "Change TOU only",
                                 "Change Security System", "Change Configuration"};
        for (int i = 0; i < D::kOptionCount; ++i)
            t.items.push_back({ui::ItemKind::Button, D::kFirstOptionId + i, options[i], 16, 196 + 14 * i, 290, 10,
                               v | ui::BS_AUTORADIOBUTTON | ui::WS_TABSTOP | (i == 0 ? ui::WS_GROUP : 0)});
        t.items.push_back({ui::ItemKind::Button, D::kNextId, "Next >", 208, 262, 55, 14,
                           v | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON});
        t.items.push_back({ui::ItemKind::Button, D::kCancelId, "Cancel", 268, 262, 55, 14, v | ui::WS_TABSTOP});
        ui::registerDialogTemplate(t);
    });
}

bool hasRatings(DD_Helper& helper)
{
    return helper.isClassicFamily() || helper.isFamilyPQR() || helper.isFamilyI() || helper.isFamilyM();
}

CString voltageText(DD_Helper& helper)
{
    int lowerPhase = 0, upperPhase = 0, lowerLine = 0, upperLine = 0;
    bool wide = false;
    helper.ratings().getNominalVoltageLimits(lowerPhase, upperPhase, wide, true);
    helper.ratings().getNominalVoltageLimits(lowerLine, upperLine, wide, false);
    CString text;
    text.Format("%i/%i...%i/%i V", lowerPhase, lowerLine, upperPhase, upperLine);
    return text;
}

// The page counts of event log, stored values, load profile and load
// profile 2; empty without the four start addresses.
void pagesOf(DeviceDescription* description, DD_Helper& helper, CString (&pages)[4])
{
    const StepParts parts(description, kMemoryReferences);
    for (int i = 0; i < 4; ++i)
        if (!parts.getNumber(i))
            return;
    auto start = [&](int i) { return static_cast<unsigned>(*parts.getNumber(i)); };
    int eventLog = 0, loadProfile = 0, storedValues = 0, loadProfile2 = 0;
    helper.calendar().splitProfileMemory(start(0), start(2), start(1), eventLog, loadProfile, storedValues, start(3),
                              loadProfile2);
    const int counts[4] = {eventLog, storedValues, loadProfile, loadProfile2};
    for (int i = 0; i < 4; ++i)
        pages[i].Format("%u", static_cast<unsigned>(counts[i]));
}

} // namespace

BlockParaDlg::BlockParaDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                           WORD accessLevelMask)
    : BParaBaseDialog(run, tree, device, accessLevelMask, kTemplateId, nullptr)
{
    registerTemplate();
}

bool BlockParaDlg::configurationsMatch(const CString& tree, const CString& device, bool familyT,
                                       const CString& treeVersion)
{
    if (!familyT)
        return tree == device;
    // The T family keeps a variant letter at position k that may differ.
    const int k = treeVersion == "T00" || treeVersion == "T20" ? 4 : 5;
    return tree.Left(k) == device.Left(k) && tree.Mid(k + 1) == device.Mid(k + 1);
}

void BlockParaDlg::showMemory(DD_Helper* tree, DD_Helper* device)
{
    if (!tree->versions().isVersionB21Plus() || !device->versions().isVersionB21Plus()) {
        showItem(kMemoryGroupId, false);
        for (int i = 0; i < 4; ++i) {
            showItem(kTreePagesIds[i], false);
            showItem(kDevicePagesIds[i], false);
            for (int j = 0; j < 3; ++j)
                showItem(kFirstPagesLabelId + 3 * i + j, false);
        }
        return;
    }
    pagesOf(m_tree, *tree, m_treePages);
    pagesOf(m_device, *device, m_devicePages);
    // Event log always; the others where a side has them.
    auto has = [](DD_Helper* h, int row) {
        return row == 0 || (row == 1 && h->hasStoredValues()) || (row == 2 && h->designation().hasLoadProfile()) ||
               (row == 3 && h->designation().hasSecondLoadProfile());
    };
    for (int i = 0; i < 4; ++i) {
        const bool onTree = has(tree, i);
        const bool onDevice = has(device, i);
        setItemText(kTreePagesIds[i], ui::toUtf8(m_treePages[i]));
        setItemText(kDevicePagesIds[i], ui::toUtf8(m_devicePages[i]));
        showItem(kTreePagesIds[i], onTree);
        showItem(kFirstPagesLabelId + 3 * i + 1, onTree);
        showItem(kDevicePagesIds[i], onDevice);
        showItem(kFirstPagesLabelId + 3 * i + 2, onDevice);
        showItem(kFirstPagesLabelId + 3 * i, onTree || onDevice);
    }
}

void BlockParaDlg::showRatings(DD_Helper* tree, DD_Helper* device)
{
    if (!hasRatings(*tree)) {
        for (int id : {kVoltageLabelId, kTreeVoltageId, kDeviceVoltageId, kCurrentLabelId, kTreeCurrentId,
                       kDeviceCurrentId})
            showItem(id, false);
        return;
    }
    float amperes = 0;
    CString text;
    tree->ratings().getBasicCurrentText(amperes, text);
    setItemText(kTreeCurrentId, ui::toUtf8(text));
    device->ratings().getBasicCurrentText(amperes, text);
    setItemText(kDeviceCurrentId, ui::toUtf8(text));
    setItemText(kTreeVoltageId, ui::toUtf8(voltageText(*tree)));
    setItemText(kDeviceVoltageId, ui::toUtf8(voltageText(*device)));
}

int BlockParaDlg::computeOffers(DD_Helper* tree, DD_Helper* device) const
{
    const CString treeFirmware = tree->getSoftwareVersion();
    const CString deviceFirmware = m_device->readFirmwareVersion(nullptr);
    const CString treeConfiguration = tree->getTypeDesignation();
    const CString deviceConfiguration = device->getTypeDesignation();
    if (treeFirmware.IsEmpty() || deviceFirmware.IsEmpty() || treeConfiguration.IsEmpty() ||
        deviceConfiguration.IsEmpty())
        return 0;
    const bool sameFirmware = treeFirmware == deviceFirmware;
    int offers = 0;
    bool all = sameFirmware && m_treePages[0] == m_devicePages[0] && m_treePages[1] == m_devicePages[1] &&
               m_treePages[2] == m_devicePages[2] &&
               configurationsMatch(treeConfiguration, deviceConfiguration, device->isFamilyT(), treeFirmware);
    if (all && hasRatings(*tree)) {
        float treeAmperes = 0, deviceAmperes = 0;
        CString text;
        tree->ratings().getBasicCurrentText(treeAmperes, text);
        device->ratings().getBasicCurrentText(deviceAmperes, text);
        all = tree->parameters().getNominalVoltageRangeCode() == device->parameters().getNominalVoltageRangeCode() &&
              treeAmperes == deviceAmperes;
    }
    if (all)
        offers |= 1;
    if (treeFirmware[0] == deviceFirmware[0] && tree->hasTou() && device->hasTou() &&
        tree->designation().isCalendarBaseG() == device->designation().isCalendarBaseG())
        offers |= 2;
    if (sameFirmware)
        offers |= 4;
    if (sameFirmware && getAccessLevel() == 15 && treeConfiguration != deviceConfiguration)
        offers |= 8;
    return offers;
}

bool BlockParaDlg::onInitDialog()
{
    BParaBaseDialog::onInitDialog();
    for (int i = 0; i < 8; ++i)
        m_deviceEdits[i].subclass(*this, kDeviceFieldIds[i]);
    DD_Helper* tree = helperOf(m_tree);
    DD_Helper* device = helperOf(m_device);
    for (int i = 0; i < kOptionCount; ++i)
        enableItem(kFirstOptionId + i, false);
    showItem(kFirstOptionId + 3, false);
    if (tree == nullptr || device == nullptr) {
        enableItem(kNextId, false);
        return true;
    }
    setItemText(kSerialId, ui::toUtf8(m_device->getName()));
    setItemText(kTreeFirmwareId, ui::toUtf8(tree->getSoftwareVersion()));
    setItemText(kDeviceFirmwareId, ui::toUtf8(m_device->readFirmwareVersion(nullptr)));
    setItemText(kTreeConfigurationId, ui::toUtf8(tree->getTypeDesignation()));
    setItemText(kDeviceConfigurationId, ui::toUtf8(device->getTypeDesignation()));
    if (device->isFamilyPQR()) {
        ui::Font narrow = getFont();
        narrow.face = "Arial";
        for (int id : {kTreeConfigurationId, kDeviceConfigurationId})
            if (ui::Window* field = getItem(id))
                field->setFont(narrow);
    }
    showMemory(tree, device);
    showRatings(tree, device);

    m_offers = computeOffers(tree, device);
    if (m_offers == 0) {
        documentMessages::showById(kNoOperationText, ui::MB_OK | ui::MB_ICONEXCLAMATION);
        enableItem(kNextId, false);
        gotoItem(kCancelId);
        return false;
    }
    for (int i = 0; i < kOptionCount; ++i)
        enableItem(kFirstOptionId + i, (m_offers & (1 << i)) != 0);
    if ((m_offers & 8) != 0)
        showItem(kFirstOptionId + 3, true);
    int preselect = m_run.getSelection();
    if (preselect < 0 || preselect >= kOptionCount || (m_offers & (1 << preselect)) == 0) {
        preselect = 0;
        while ((m_offers & (1 << preselect)) == 0)
            ++preselect;
    }
    checkButton(kFirstOptionId + preselect, 1);
    gotoItem(kNextId);
    return false;
}

bool BlockParaDlg::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED && n.id == kNextId) {
        onOK();
        return true;
    }
    if (n.code == ui::BN_CLICKED && n.id == kCancelId) {
        endRun();
        return true;
    }
    return BParaBaseDialog::onNotify(n);
}

void BlockParaDlg::onOK()
{
    // Enter must not go on where "Next >" is off.
    if (m_offers == 0)
        return;
    int chosen = -1;
    for (int i = 0; i < kOptionCount; ++i)
        if (isButtonChecked(kFirstOptionId + i) != 0)
            chosen = i;
    m_run.setSelection(chosen);
    confirmStep(chosen < 0 ? 1 : chosen + 2);
}
