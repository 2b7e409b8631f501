#include "views/forms/measurement/BigDisplayResolutionView.h"

#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/BigDisplayResolutionModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasurementParts.h"

namespace {

using Kind = BigDisplayResolutionView::Kind;

constexpr const char* kUnits[] = {"VAh", "Wh", "varh", "VAh", "VAh", "W", "W"};
constexpr const char* kLabels[] = {"Positive Active and Apparent Energy", "Negative Active Energy", "Reactive Energy",
                                   "Losses and THD Active Energy", "Delta Energy", "Current Average and Maximum Demand",
                                   "Cumulative Maximum Demand"};
constexpr int kSpecOf[] = {0, 0, 0, 1, 2, 3, 3};
constexpr int kRowTop[] = {34, 52, 70, 94, 140, 184, 202};

// A list's entries: the digit pattern of each triple, a blank and the unit
// with its prefix. Demand triples are kilo in their first half.
CString entryTexts(const GroupSpec* spec, Kind kind)
{
    if (!spec)
        return CString();
    const std::vector<CString> triples = valueText::split(spec->getValuesText(), '~');
    CString texts;
    for (size_t i = 0; i < triples.size(); ++i) {
        const std::vector<CString> f = valueText::split(triples[i], ',');
        const auto number = [&f](size_t k) { return k < f.size() ? stringToInt(f[k]) : 0; };
        const bool demand = kind == BigDisplayResolutionView::Demand || kind == BigDisplayResolutionView::CumulativeDemand;
        const bool mega = demand ? i >= triples.size() / 2 : BigDisplayResolutionModel::isMegaTriple(triples[i]) != 0;
        if (i)
            texts += "~";
        texts += measurementParts::digitPattern(number(1), number(2), false) + " " + (mega ? "M" : "k") + kUnits[kind];
    }
    return texts;
}

} // namespace

void BigDisplayResolutionView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    constexpr ui::Style link = shown | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX;
    constexpr ui::Style box = shown | ui::BS_GROUPBOX;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 392;
    t.cy = 222;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Nominal Primary Power:", 4, 4, 110, 8, shown},
        {ItemKind::Static, kPowerId, "1000.000 kVA", 118, 4, 100, 8, shown},
        {ItemKind::Button, kCumulatedFrameId, "Cumulated Energy", 2, 14, 388, 112, box},
        {ItemKind::Static, ui::IDC_STATIC, "Resolution", 118, 24, 90, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Display", 252, 24, 60, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Digits/sec", 356, 24, 34, 8, shown},
        {ItemKind::Button, kLossesFrameId, "", 4, 86, 384, 22, box},
        {ItemKind::Static, ui::IDC_STATIC, "Test mode:", 8, 112, 100, 8, shown},
        {ItemKind::Static, kTestModeId, "0000.0000", 118, 112, 90, 8, shown},
        {ItemKind::Button, kDeltaFrameId, "Delta Energy in Load Profile", 2, 128, 388, 40, box},
        {ItemKind::Static, kDeltaTestModeId, "000.00000", 118, 156, 90, 8, shown},
        {ItemKind::Button, ui::IDC_STATIC, "Demand", 2, 172, 388, 48, box},
    };
    for (int k = 0; k < kKinds; ++k) {
        const Row& r = kRows[static_cast<size_t>(k)];
        const short y = static_cast<short>(kRowTop[k]);
        t.items.push_back({ItemKind::Static, k == Losses ? kLossesLabelId : ui::IDC_STATIC, kLabels[k], 8,
                           static_cast<short>(y + 2), 108, 8, shown});
        t.items.push_back({ItemKind::ComboBox, r.list, "", 118, y, 90, 120, list});
        if (r.link)
            t.items.push_back({ItemKind::Button, r.link, "linked", 212, static_cast<short>(y + 1), 36, 10, link});
        t.items.push_back({ItemKind::Static, r.preview, "8888.888", 250, static_cast<short>(y - 2), 82, 14,
                           shown | ui::SS_RIGHT});
        t.items.push_back({ItemKind::Static, r.unit, "kWh", 334, y, 26, 12, shown});
        t.items.push_back({ItemKind::Static, r.rate, "0.00", 362, static_cast<short>(y + 2), 28, 8, shown});
    }
    ui::registerDialogTemplate(t);
}

BigDisplayResolutionView::BigDisplayResolutionView(BigDisplayResolutionModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!model || !content || !helper)
        return;
    ui::Font lcd;
    lcd.face = "MeltaLCD";
    lcd.pointSize = 14;
    ui::Font unit;
    unit.face = "Arial";
    unit.pointSize = 10;
    for (int k = 0; k < kKinds; ++k) {
        const Row& r = kRows[static_cast<size_t>(k)];
        GroupComboBox& box = m_lists[static_cast<size_t>(k)];
        box.subclass(*content, r.list);
        const GroupSpec* spec = model->getGroupSpec(kSpecOf[k]);
        box.setItemTexts(entryTexts(spec, static_cast<Kind>(k)), '~');
        box.setGroupSpec(spec);
        box.setDefaultValue(BigDisplayResolutionModel::getDefaultTriple());
        content->getItem(r.preview)->setFont(lcd);
        content->getItem(r.unit)->setFont(unit);
    }
    if (!fromH01()) {
        for (int k = NegativeActive; k <= Delta; ++k) {
            check(kRows[static_cast<size_t>(k)].link, true);
            show(kRows[static_cast<size_t>(k)].link, false);
        }
    }
    if (!helper->network().hasLosses() && !helper->configuration().hasThd()) {
        const Row& r = kRows[Losses];
        check(r.link, true);
        for (int id : {r.link, kLossesFrameId, r.list, kLossesLabelId, r.preview, r.unit, r.rate, kLossesRateLabelId})
            show(id, false);
    }
    if (helper->versions().isVersionH02To89()) {
        if (!helper->hasDemand())
            fitDialogHeight(content->getItem(kDeltaFrameId));
    } else {
        fitDialogHeight(content->getItem(kCumulatedFrameId));
    }
}

BigDisplayResolutionModel* BigDisplayResolutionView::bigModel() const
{
    return dynamic_cast<BigDisplayResolutionModel*>(getRes2ndGenModel());
}

bool BigDisplayResolutionView::fromH01() const
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    return helper && helper->versions().isVersionH01Plus();
}

bool BigDisplayResolutionView::isLinked(Kind kind) const
{
    const int id = kRows[static_cast<size_t>(kind)].link;
    return id && isChecked(id);
}

CString BigDisplayResolutionView::getValueString() const
{
    if (!m_lists[Main].hasWindow())
        return CString();
    const auto flag = [this](Kind kind) { return CString(isLinked(kind) ? "1" : "0"); };
    std::vector<CString> fields = {m_lists[Main].getValue(), m_lists[NegativeActive].getValue(),
                                   m_lists[Reactive].getValue(), m_lists[Losses].getValue(), m_power,
                                   int64ToString(m_energyGroup), flag(NegativeActive), flag(Reactive), flag(Losses),
                                   m_lists[Delta].getValue(), flag(Delta), m_lists[Demand].getValue(),
                                   int64ToString(m_demandGroup)};
    if (fromH01()) {
        fields.push_back(m_testCodes[0]);
        fields.push_back(m_testCodes[1]);
    }
    return valueText::join(fields);
}

CString BigDisplayResolutionView::testModePattern(const CString& code)
{
    if (code.IsEmpty() || code == "00")
        return CString();
    const int before = code.GetLength() > 1 ? code[1] - '0' : 0;
    const int after = code[0] - '0';
    CString pattern;
    for (int i = 0; i < before && i < 15; ++i)
        pattern += '0';
    pattern += '.';
    for (int i = 0; i < after && i < 15; ++i)
        pattern += '0';
    return pattern;
}

void BigDisplayResolutionView::showTestMode(int id, const CString& code)
{
    const CString pattern = testModePattern(code);
    if (!pattern.IsEmpty())
        setItemText(id, pattern);
}

void BigDisplayResolutionView::refreshFromModel(const CString& text)
{
    if (!m_lists[Main].hasWindow())
        return;
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) { return valueText::fieldAt(fields, i); };
    m_energyGroup = stringToInt(field(5));
    m_demandGroup = stringToInt(field(12));
    m_power = field(4);
    setItemText(kPowerId, m_power);
    m_lists[Main].selectGroup(m_energyGroup);
    m_lists[Main].selectValue(field(0));
    struct Follower {
        Kind kind;
        size_t value;
        size_t link;
    };
    for (const Follower& f : {Follower {NegativeActive, 1, 6}, Follower {Reactive, 2, 7}, Follower {Losses, 3, 8},
                              Follower {Delta, 9, 10}}) {
        GroupComboBox& box = m_lists[f.kind];
        box.selectGroup(m_energyGroup);
        box.selectValue(field(f.value));
        if (m_takesLinks)
            check(kRows[f.kind].link, stringToInt(field(f.link)) != 0);
        box.setEnabled(m_lastEnable && !isLinked(f.kind));
    }
    m_lists[Demand].selectGroup(m_demandGroup);
    m_lists[CumulativeDemand].selectGroup(m_demandGroup);
    selectDemandResolution(field(11));
    if (fromH01()) {
        m_testCodes[0] = field(13);
        m_testCodes[1] = field(14);
        showTestMode(kTestModeId, m_testCodes[0]);
        showTestMode(kDeltaTestModeId, m_testCodes[1]);
    }
    updateAllPreviews();
}

bool BigDisplayResolutionView::updatePreview(Kind kind)
{
    const Row& r = kRows[kind];
    GroupComboBox& box = m_lists[kind];
    const int sel = box.getCurSel();
    CString preview = "----.----";
    CString unit = itemText(r.unit);
    if (sel >= 0) {
        std::vector<CString> parts;
        for (const CString& part : valueText::split(ui::toCp1252(box.getLBText(sel)), ' '))
            if (!part.IsEmpty())
                parts.push_back(part);
        if (parts.size() < 2)
            return false;
        preview = parts[0];
        unit = parts[1];
    }
    const bool changed = preview != itemText(r.preview) || unit != itemText(r.unit);
    setItemText(r.preview, preview);
    setItemText(r.unit, unit);
    return changed;
}

void BigDisplayResolutionView::updateAllPreviews()
{
    const BigDisplayResolutionModel* m = bigModel();
    if (!m)
        return;
    for (int k = Main; k <= Delta; ++k) {
        updatePreview(static_cast<Kind>(k));
        setItemText(kRows[static_cast<size_t>(k)].rate, m->getEnergyStepText(m_lists[static_cast<size_t>(k)].getValue()));
    }
}

void BigDisplayResolutionView::selectDemandResolution(const CString& value)
{
    const BigDisplayResolutionModel* m = bigModel();
    for (Kind k : {Demand, CumulativeDemand}) {
        m_lists[k].selectValue(value);
        updatePreview(k);
        if (m)
            setItemText(kRows[k].rate, m->getEnergyStepText(m_lists[k].getValue()));
    }
}

void BigDisplayResolutionView::updateFollower(Kind kind)
{
    GroupComboBox& box = m_lists[kind];
    const bool linked = isLinked(kind);
    box.setEnabled(m_lastEnable && !linked);
    if (linked) {
        const CString main = m_lists[Main].getValue();
        const bool finer = kind == Losses || kind == Delta;
        const CString target = finer ? BigDisplayResolutionModel::finerTriple(main) : main;
        if (box.getValue() != target) {
            box.selectValue(target);
            if (finer && target.IsEmpty())
                notifyValueChanged();
        }
    }
    if (updatePreview(kind))
        updateAllPreviews();
}

void BigDisplayResolutionView::enableControls(bool enable)
{
    if (!m_lists[Main].hasWindow())
        return;
    m_lastEnable = enable;
    m_lists[Main].setEnabled(enable);
    const BigDisplayResolutionModel* m = bigModel();
    const bool h01 = fromH01();
    for (int k = NegativeActive; k <= Delta; ++k) {
        const Row& r = kRows[static_cast<size_t>(k)];
        enableItem(r.link, h01 && enable);
        m_lists[static_cast<size_t>(k)].setEnabled(h01 && enable && !isLinked(static_cast<Kind>(k)));
    }
    if (h01 && m && !m->checkRules()) {
        // A follower of another unit kind than the main list is marked.
        const int mask = m->getMegaGroupBits();
        const int mainBit = (mask >> 4) & 1;
        for (int k = NegativeActive; k <= Delta; ++k) {
            GroupComboBox& box = m_lists[static_cast<size_t>(k)];
            const int bit = (mask >> (Delta - k)) & 1;
            box.setValid(box.isValid() && bit == mainBit);
        }
    }
    m_lists[Demand].setEnabled(enable);
    m_lists[CumulativeDemand].setEnabled(false);
}

bool BigDisplayResolutionView::onContentNotify(const ui::Notification& n)
{
    for (int k = NegativeActive; k <= Delta; ++k) {
        if (n.id == kRows[static_cast<size_t>(k)].link && n.code == ui::BN_CLICKED) {
            updateFollower(static_cast<Kind>(k));
            // The link is part of the value: the model learns it at once.
            notifyValueChanged();
            return true;
        }
    }
    if (n.code != ui::CBN_SELCHANGE)
        return true;
    if (n.id == kRows[Demand].list) {
        selectDemandResolution(m_lists[Demand].getValue());
        notifyValueChanged();
        return true;
    }
    for (int k = Main; k <= Delta; ++k) {
        if (n.id != kRows[static_cast<size_t>(k)].list)
            continue;
        m_takesLinks = false;
        for (Kind follower : {NegativeActive, Reactive, Losses, Delta})
            updateFollower(follower);
        notifyValueChanged();
        m_takesLinks = true;
        break;
    }
    return true;
}
