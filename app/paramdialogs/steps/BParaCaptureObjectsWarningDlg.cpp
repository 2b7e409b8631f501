#include "app/paramdialogs/steps/BParaCaptureObjectsWarningDlg.h"

#include <algorithm>
#include <mutex>

#include "app/documents/ControlBlockParam.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"

namespace {

constexpr WORD kProfileClass = 30401;
constexpr WORD kPeriodSubtype = 10033;
constexpr WORD kCaptureSubtypes[] = {10033, 10032, 10034, 10036};

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style v = ui::WS_CHILD | ui::WS_VISIBLE;
        ui::DialogTemplate t;
        t.id = BParaCaptureObjectsWarningDlg::kTemplateId;
        t.cx = 240;
        t.cy = 150;
        t.caption = "Warning! Actions after parametrisation";
        t.items = {
            {ui::ItemKind::Button, 16130, "Reset Profiles", 7, 7, 226, 116, v | ui::BS_GROUPBOX},
            {ui::ItemKind::Static, ui::IDC_STATIC, "Changes detected in:", 15, 20, 200, 10, v},
            {ui::ItemKind::Edit, BParaCaptureObjectsWarningDlg::kListId, "", 15, 32, 210, 62,
             v | ui::WS_BORDER | ui::ES_READONLY | ui::ES_MULTILINE},
            {ui::ItemKind::Static, ui::IDC_STATIC, "The corresponding profile(s) will automatically be reset!", 15,
             100, 210, 18, v},
            {ui::ItemKind::Button, ui::IDOK, "OK", 118, 130, 55, 14, v | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 178, 130, 55, 14, v | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(t);
    });
}

std::vector<CString> namesOf(const CString& collected)
{
    std::vector<CString> names;
    const StringList items(collected, "|", true);
    for (int i = 0; i < items.getCount(); ++i)
        names.push_back(items.getAt(i));
    return names;
}

void addOnce(std::vector<CString>& list, const CString& name)
{
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}

bool changed(const DescriptionComponent* component)
{
    return component != nullptr && component->hasFlagsDeep(MorivaPartFlags::STEP_CHANGED);
}

} // namespace

BParaCaptureObjectsWarningDlg::BParaCaptureObjectsWarningDlg(ControlBlockParam& run, DeviceDescription* tree,
                                                             DeviceDescription* device, WORD accessLevelMask)
    : BParaBaseDialog(run, tree, device, accessLevelMask, kTemplateId, nullptr)
{
    registerTemplate();
}

std::vector<CString> BParaCaptureObjectsWarningDlg::findChanged(DeviceDescription* device)
{
    std::vector<CString> found;
    if (device == nullptr)
        return found;
    ModelInfo profiles(device);
    const std::vector<CString> periodic = namesOf(profiles.collectObjectsOfClass(kProfileClass, kPeriodSubtype));
    std::vector<CString> captured;
    for (WORD subtype : kCaptureSubtypes)
        for (const CString& name : namesOf(profiles.collectObjectsOfClass(kProfileClass, subtype)))
            captured.push_back(name);

    CString periods = "ITP01.CapturePeriod.0!EVL02.SnapshotFormat.0!";
    for (const CString& name : periodic)
        periods += name + ".CapturePeriod.0!";
    ModelInfo periodParts(device);
    if (periodParts.setReferences(periods, false, false)) {
        if (changed(periodParts.getPart(0)))
            addOnce(found, "LDP01");
        if (changed(periodParts.getPart(1)))
            addOnce(found, "EVL02");
        for (size_t i = 0; i < periodic.size(); ++i)
            if (changed(periodParts.getPart(static_cast<int>(i) + 2)))
                addOnce(found, periodic[i]);
    }
    if (!captured.empty()) {
        CString lists;
        for (const CString& name : captured)
            lists += name + ".CaptureObjectList!";
        ModelInfo listAttributes(device);
        if (listAttributes.setReferences(lists, false, false))
            for (size_t i = 0; i < captured.size(); ++i)
                if (changed(listAttributes.getAttribute(static_cast<int>(i))))
                    addOnce(found, captured[i]);
    }
    return found;
}

int BParaCaptureObjectsWarningDlg::doModal()
{
    const std::vector<CString> found = findChanged(m_device);
    CString names;
    m_text.Empty();
    DD_Helper* helper = helperOf(m_device);
    for (const CString& name : found) {
        names += (names.IsEmpty() ? "" : "|") + name;
        if (!m_text.IsEmpty())
            m_text += "\r\n";
        m_text += "- " + (helper != nullptr ? helper->texts().getDisplayListText(name) : name);
    }
    m_run.setChangedCaptureObjects(names);
    if (found.empty()) {
        // Nothing to warn of: the step goes on unseen.
        m_run.setStep(9);
        m_run.setConfirmed(true);
        return ui::IDOK;
    }
    return BParaBaseDialog::doModal();
}

bool BParaCaptureObjectsWarningDlg::onInitDialog()
{
    BParaBaseDialog::onInitDialog();
    m_list.subclass(*this, kListId);
    m_list.setText(m_text);
    return true;
}

void BParaCaptureObjectsWarningDlg::onOK()
{
    confirmStep(9);
}
