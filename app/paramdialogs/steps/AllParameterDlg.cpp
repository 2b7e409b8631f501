#include "app/paramdialogs/steps/AllParameterDlg.h"

#include <mutex>
#include <string>

#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/ClockSetting.h"
#include "app/paramdialogs/steps/StepParts.h"
#include "base/NumberEntry.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "views/controls/FieldNote.h"

namespace {

constexpr const char* kTreeReferences =
    "IDN12.OctetValue.0!IDN01.VisibleValue.0!IDN02.VisibleValue.0!IDN03.VisibleValue.0!IDN04.VisibleValue.0!"
    "IDN05.VisibleValue.0!IDN06.VisibleValue.0!IDN09.VisibleValue.0!IDN14.VisibleValue.0!IDN18.VisibleValue.0!"
    "IDN01.Num.0.0!IDN02.Num.0.0!IDN03.Num.0.0!IDN04.Num.0.0!IDN05.Num.0.0!IDN06.Num.0.0!IDN09.Num.0.0!"
    "IDN14.Num.0.0!IDN18.Num.0.0!IDN12.Num.0.0!TOU01.DataSelection.0!IHU01.Num.0.0!IHU01.IhuAddress.0";
constexpr const char* kDeviceReferences =
    "IDN12.OctetValue.0!IDN01.VisibleValue.0!IDN02.VisibleValue.0!IDN03.VisibleValue.0!IDN04.VisibleValue.0!"
    "IDN05.VisibleValue.0!IDN06.VisibleValue.0!IDN09.VisibleValue.0!IDN14.VisibleValue.0!IDN18.VisibleValue.0!"
    "IHU01.IhuAddress.0";
// Where each row's objects sit in the reference lists above.
constexpr int kTreeValueIndex[AllParameterDlg::kRowCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 22};
constexpr int kDeviceValueIndex[AllParameterDlg::kRowCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int kNumberIndex[AllParameterDlg::kRowCount] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 21};
constexpr int kLimits[AllParameterDlg::kRowCount] = {8, 8, 8, 8, 8, 8, 32, 32, 12, 16};
constexpr int kParameterisationNumberIndex = 19;
constexpr int kDataSelectionIndex = 20;
// All four tariff parts.
constexpr int kAllTariffParts = 16;

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using D = AllParameterDlg;
        constexpr ui::Style v = ui::WS_CHILD | ui::WS_VISIBLE;
        constexpr ui::Style edit = v | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::WS_TABSTOP;
        constexpr ui::Style readOnly = v | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY;
        constexpr ui::Style box = v | ui::BS_AUTOCHECKBOX | ui::WS_TABSTOP;
        ui::DialogTemplate t;
        t.id = D::kTemplateId;
        t.cx = 380;
        t.cy = 322;
        t.caption = "Parameterisation";
        const char* labels[D::kRowCount] = {"ID 1.1", "ID 1.2", "ID 1.3", "ID 1.4", "ID 2.1", "ID 2.2",
                                            "Physical IEC Device Address", "Physical hdlc Device Address",
                                            "Physical DLT Device  Address", "In Home Display RF Address"};
        t.items = {
            {ui::ItemKind::Button, ui::IDC_STATIC, "All parameters except security system", 7, 7, 366, 196,
             v | ui::BS_GROUPBOX},
            {ui::ItemKind::Static, ui::IDC_STATIC, "Tree", 180, 18, 90, 10, v},
            {ui::ItemKind::Static, ui::IDC_STATIC, "Device", 280, 18, 90, 10, v},
            {ui::ItemKind::Static, ui::IDC_STATIC, "Parameterisation ID", 27, 32, 140, 10, v},
            {ui::ItemKind::Edit, D::kTreeParameterisationId, "", 180, 30, 90, 12, readOnly},
            {ui::ItemKind::Edit, D::kDeviceParameterisationId, "", 280, 30, 90, 12, readOnly},
            {ui::ItemKind::Edit, D::kWideTreeId, "", 180, 44, 90, 12, edit},
            {ui::ItemKind::Edit, D::kWideDeviceId, "", 280, 44, 90, 12, readOnly},
        };
        for (int i = 0; i < D::kRowCount; ++i) {
            const int y = 46 + 15 * i;
            t.items.push_back({ui::ItemKind::Button, D::kCheckIds[i], labels[i], 15, y + 1, 160, 10, box});
            t.items.push_back({ui::ItemKind::Edit, D::kTreeIds[i], "", 180, y, 90, 12, edit});
            t.items.push_back({ui::ItemKind::Edit, D::kDeviceIds[i], "", 280, y, 90, 12, readOnly});
        }
        ClockSetting::addTemplateItems(t, 7, 206);
        BParaBaseDialog::addStepButtons(t, D::kBackId, 198, 302, "OK");
        ui::registerDialogTemplate(t);
    });
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// A hex digit typed in lower case is the same digit.
char upperHex(char c)
{
    return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

AllParameterDlg::AllParameterDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                                 WORD accessLevelMask)
    : BParaBaseDialog(run, tree, device, accessLevelMask, kTemplateId, nullptr)
{
    registerTemplate();
}

AllParameterDlg::~AllParameterDlg() = default;

bool AllParameterDlg::isFamilyT() const
{
    DD_Helper* helper = helperOf(m_tree);
    return helper != nullptr && helper->isFamilyT();
}

bool AllParameterDlg::onInitDialog()
{
    BParaBaseDialog::onInitDialog();
    int colored = 0;
    for (int id : kDeviceIds)
        m_deviceEdits[colored++].subclass(*this, id);
    for (int id : {kDeviceParameterisationId, kWideDeviceId, ClockSetting::kDateId, ClockSetting::kTimeId,
                   ClockSetting::kDaylightId, ClockSetting::kStatusId})
        m_deviceEdits[colored++].subclass(*this, id);

    const StepParts tree(m_tree, kTreeReferences);
    const StepParts device(m_device, kDeviceReferences);
    tree.setNumber(kDataSelectionIndex, kAllTariffParts);
    CString values[kRowCount];
    if (m_run.areIdValuesKept()) {
        // Positional: an empty value is a value.
        const CString kept = m_run.getIdValues();
        int start = 0;
        for (int i = 0; i < kRowCount; ++i) {
            int end = kept.Find('|', start);
            if (end < 0)
                end = kept.GetLength();
            values[i] = start <= kept.GetLength() ? kept.Mid(start, end - start) : CString();
            start = end + 1;
        }
    } else {
        for (int i = 0; i < kRowCount; ++i)
            values[i] = tree.getText(kTreeValueIndex[i]);
    }
    const bool familyT = isFamilyT();
    m_displayAddress = values[kDisplayAddressRow];
    for (int i = 0; i < kRowCount; ++i) {
        const bool wide = familyT && i == 0;
        setItemText(wide ? kWideTreeId : kTreeIds[i], ui::toUtf8(values[i]));
        setItemText(wide ? kWideDeviceId : kDeviceIds[i], ui::toUtf8(device.getText(kDeviceValueIndex[i])));
        checkButton(kCheckIds[i], tree.getNumber(kNumberIndex[i]).value_or(0) == 1 ? 1 : 0);
    }
    setItemText(kTreeParameterisationId, ui::toUtf8(tree.getText(0)));
    setItemText(kDeviceParameterisationId, ui::toUtf8(device.getText(0)));
    m_run.setIdValuesKept(true);
    if (DD_Helper* helper = helperOf(m_tree))
        hideByFamily(*helper);

    ClockSetting::restore(*this, m_run.getClockChoice());
    ClockSetting::showDevice(*this, StepParts(m_device, ClockSetting::kDeviceReferences),
                             ClockSetting::isGregorian(m_device));
    return true;
}

void AllParameterDlg::hideByFamily(DD_Helper& helper)
{
    if (helper.isFamilyT()) {
        for (int row = 1; row <= 3; ++row) {
            showItem(kCheckIds[row], false);
            showItem(kTreeIds[row], false);
            showItem(kDeviceIds[row], false);
        }
        showItem(kTreeIds[0], false);
        showItem(kDeviceIds[0], false);
        setItemText(kCheckIds[0], ui::toUtf8(ResourceMgmt::loadStringOr(kUtilitySerialText, "Utility Serial Number")));
        showItem(kCheckIds[0], false);
        showItem(kTreeIds[7], false);
        enableItem(kCheckIds[7], false);
    }
    showItem(kWideDeviceId, false);
    showItem(kWideTreeId, false);
    if (helper.hasUserConfiguration() || helper.isFamilyT()) {
        showItem(kCheckIds[6], false);
        showItem(kTreeIds[6], false);
        showItem(kDeviceIds[6], false);
    }
    if (!helper.designation().hasDesignationD28()) {
        showItem(kTreeIds[8], false);
        enableItem(kCheckIds[8], false);
    }
    if (!helper.versions().isVersionT04T05OrT23Plus()) {
        showItem(kTreeIds[kDisplayAddressRow], false);
        showItem(kDeviceIds[kDisplayAddressRow], false);
        showItem(kCheckIds[kDisplayAddressRow], false);
    }
}

void AllParameterDlg::saveIdValues(const StepParts& tree)
{
    for (int i = 0; i < kRowCount; ++i)
        tree.setNumber(kNumberIndex[i], isButtonChecked(kCheckIds[i]) != 0 ? 1 : 0);
    CString first;
    if (isFamilyT()) {
        first = ui::toCp1252(getItemText(kWideTreeId));
        DD_Helper* helper = helperOf(m_tree);
        tree.setNumber(kParameterisationNumberIndex,
                       helper != nullptr && helper->fields().getDesignationDigit4() == 2 ? 0 : 1);
    } else {
        first = ui::toCp1252(getItemText(kTreeIds[0]));
    }
    CString joined = first;
    for (int i = 1; i < kRowCount; ++i)
        joined += "|" + ui::toCp1252(getItemText(kTreeIds[i]));
    m_run.setIdValues(joined);
}

void AllParameterDlg::filterDisplayAddress()
{
    auto* edit = getItemAs<ui::Edit>(kTreeIds[kDisplayAddressRow]);
    if (edit == nullptr)
        return;
    const CString text = ui::toCp1252(edit->getText());
    CString kept;
    int caret = edit->getCaret();
    for (int i = 0; i < text.GetLength(); ++i) {
        if (isHexDigit(upperHex(text[i])))
            kept += upperHex(text[i]);
        else if (i < caret)
            --caret;
    }
    // A paste is filtered as a whole, not only its last character.
    if (kept != text) {
        edit->setText(ui::toUtf8(kept));
        edit->setSel(caret, caret);
    }
}

bool AllParameterDlg::takeDisplayAddress()
{
    const int id = kTreeIds[kDisplayAddressRow];
    ui::Window* field = getItem(id);
    if (field == nullptr || !field->isVisible())
        return true;
    const CString typed = ui::toCp1252(field->getText());
    // An address left as the program filled it is not judged; the note of
    // a refusal stays until the user types.
    if (typed == m_displayAddress) {
        m_refusalUnseen = false;
        return true;
    }
    const CString refusal = numberEntry::octetsRefusal(typed, kLimits[kDisplayAddressRow] / 2);
    if (refusal.IsEmpty()) {
        m_displayAddress = typed;
        if (m_note)
            m_note->hideFor(id);
        return true;
    }
    setItemText(id, ui::toUtf8(m_displayAddress));
    showNote(*field, refusal);
    m_refusalUnseen = true;
    gotoItem(id);
    return false;
}

void AllParameterDlg::showNote(ui::Window& field, const CString& words)
{
    if (!m_note)
        m_note = std::make_unique<FieldNote>(kNoteId);
    m_note->showFor(field, ui::toUtf8(words));
}

bool AllParameterDlg::takeIdentification(int fieldId)
{
    int limit = fieldId == kWideTreeId ? kLimits[0] : -1;
    for (int i = 0; i < kRowCount; ++i)
        if (kTreeIds[i] == fieldId && i != kDisplayAddressRow)
            limit = kLimits[i];
    ui::Window* field = getItem(fieldId);
    if (limit < 0 || field == nullptr || !field->isVisible())
        return true;
    const CString refusal = numberEntry::textRefusal(field->getText(), limit);
    if (refusal.IsEmpty()) {
        if (m_note)
            m_note->hideFor(fieldId);
        return true;
    }
    showNote(*field, refusal);
    return false;
}

bool AllParameterDlg::takeIdentifications()
{
    for (int i = 0; i <= kRowCount; ++i) {
        const int id = i < kRowCount ? kTreeIds[i] : kWideTreeId;
        if (!takeIdentification(id)) {
            gotoItem(id);
            return false;
        }
    }
    return true;
}

bool AllParameterDlg::onNotify(const ui::Notification& n)
{
    if (n.id == kTreeIds[kDisplayAddressRow] && n.code == ui::EN_CHANGE) {
        if (m_note)
            m_note->hideFor(n.id);
        m_refusalUnseen = false;
        filterDisplayAddress();
        return true;
    }
    if (n.id == kTreeIds[kDisplayAddressRow] && n.code == ui::EN_KILLFOCUS) {
        takeDisplayAddress();
        return true;
    }
    if (n.code == ui::EN_CHANGE && m_note)
        m_note->hideFor(n.id);
    if (n.code == ui::EN_KILLFOCUS && takeIdentification(n.id) == false)
        return true;
    if (n.code == ui::BN_CLICKED && ClockSetting::onChoice(*this, n.id))
        return true;
    if (n.code == ui::BN_CLICKED && n.id == kBackId) {
        saveIdValues(StepParts(m_tree, kTreeReferences));
        m_run.setClockChoice(ClockSetting::choiceText(*this));
        m_run.setCompatibilityNote(false);
        goBack(1);
        return true;
    }
    return BParaBaseDialog::onNotify(n);
}

void AllParameterDlg::onOK()
{
    // The field may be left before or after OK: either way a refusal keeps
    // the step open once, so that its note is read.
    const bool unseen = m_refusalUnseen;
    const bool taken = takeDisplayAddress();
    m_refusalUnseen = false;
    if (unseen || !taken || !takeIdentifications())
        return;
    m_run.setWriteGroups(ClockSetting::writeClock(*this, m_tree, ClockSetting::isGregorian(m_device)));
    saveIdValues(StepParts(m_tree, kTreeReferences));
    m_run.setCompatibilityNote(true);
    confirmStep(7);
}

void AllParameterDlg::onCancel()
{
    m_run.setCompatibilityNote(false);
    BParaBaseDialog::onCancel();
}
