#include "views/editors/TRM_OTP.h"

#include <cstdlib>

#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "views/editors/TerminalTemplates.h"

namespace {

constexpr int kRadios[] = {TRM_OTP::kPulseId, TRM_OTP::kStaticId, TRM_OTP::kDirectionId, TRM_OTP::kTestPulseId};

} // namespace

TRM_OTP::TRM_OTP() : SubDlgView(kTemplateId)
{
    registerTerminalTemplates();
}

DD_Helper* TRM_OTP::helper() const
{
    return m_helper ? m_helper : getDDHelper();
}

bool TRM_OTP::onInitDialog()
{
    SubDlgView::onInitDialog();
    for (SubDlgView* child : {static_cast<SubDlgView*>(&m_direction), static_cast<SubDlgView*>(&m_pulse),
                              static_cast<SubDlgView*>(&m_static), static_cast<SubDlgView*>(&m_qjPulse)}) {
        placeChildEditor(child, child->getTemplateId(), kPlaceholderId);
        child->show(false);
    }
    applyTerminalKind();
    return true;
}

void TRM_OTP::setModel(TerminalModel* model)
{
    m_model = model;
    m_direction.setModel(model);
    m_pulse.setModel(model);
    m_qjPulse.setModel(model);
    if (hasWindow())
        applyTerminalKind();
}

void TRM_OTP::setupChildren(const CString& reference, DD_Helper* helper)
{
    m_helper = helper;
    m_direction.setup(reference, helper);
    m_pulse.setup(reference, helper);
    m_qjPulse.setup(reference, helper);
    if (hasWindow())
        applyTerminalKind();
}

void TRM_OTP::setupStaticChild(const CString& reference, DD_Helper* helper)
{
    m_static.setup(reference, helper);
}

bool TRM_OTP::isQjVariant() const
{
    return m_model && m_model->isTransmittingContact();
}

bool TRM_OTP::isServiceTree() const
{
    return m_model && m_model->getExtType().CompareNoCase("SERVICETREE") == 0;
}

void TRM_OTP::applyTerminalKind()
{
    if (!m_model)
        return;
    const DD_Helper* dd = helper();
    const CString kind = m_model->getTerminalKind();
    showItem(kTestPulseId, m_model->getTypeKeyword() == "T0-12" && dd && dd->versions().isVersionB40Plus());
    if (kind == "PUL") {
        showItem(kStaticId, false);
        showItem(kDirectionId, false);
        if (m_kind == None)
            m_kind = Pulse;
    } else if (kind == "SOT") {
        showItem(kPulseId, false);
        showItem(kDirectionId, false);
        if (m_kind == None)
            m_kind = Static;
    }
    if (dd && dd->isFamilyT()) {
        showItem(kPulseId, false);
        showItem(kDirectionId, false);
        const int text = dd->fields().getTariffDigit() == 2 ? kStaticInactiveTextId : kStaticTextId;
        setItemText(kStaticId, ui::toUtf8(ResourceMgmt::loadStringOr(
                                   text, text == kStaticTextId ? "static output" : "static output inactive")));
    }
    showKind();
}

SubDlgView* TRM_OTP::childFor(int kind)
{
    switch (kind) {
    case Pulse:
        return isQjVariant() ? static_cast<SubDlgView*>(&m_qjPulse) : &m_pulse;
    case Static:
        return &m_static;
    case Direction:
        return &m_direction;
    default:
        return nullptr;
    }
}

void TRM_OTP::showChildFor(int kind)
{
    SubDlgView* shown = childFor(kind);
    for (SubDlgView* child : {static_cast<SubDlgView*>(&m_direction), static_cast<SubDlgView*>(&m_pulse),
                              static_cast<SubDlgView*>(&m_static), static_cast<SubDlgView*>(&m_qjPulse)})
        if (child->hasWindow())
            child->show(child == shown);
}

void TRM_OTP::showKind()
{
    for (int i = 0; i < 4; ++i)
        checkButton(kRadios[i], i == m_kind ? ui::BST_CHECKED : ui::BST_UNCHECKED);
}

int TRM_OTP::checkedKind() const
{
    for (int i = 0; i < 4; ++i)
        if (isButtonChecked(kRadios[i]) == ui::BST_CHECKED)
            return i;
    return None;
}

void TRM_OTP::setValueText(const CString& text)
{
    const CString kindField = valueText::field(text, 1, '~');
    m_kind = kindField.IsEmpty() ? None : std::atoi(kindField.GetString());
    if (SubDlgView* child = childFor(m_kind))
        child->setValueText(valueText::field(text, 2, '~'));
    showChildFor(m_kind);
    showKind();
}

CString TRM_OTP::getValueText() const
{
    auto* self = const_cast<TRM_OTP*>(this);
    if (hasWindow())
        self->m_kind = checkedKind();
    CString child;
    switch (m_kind) {
    case Pulse:
    case Static:
    case Direction:
        child = self->childFor(m_kind)->getValueText();
        break;
    case TestPulse:
        if (!isQjVariant())
            return "3";
        child = m_qjPulse.getValueText();
        break;
    default:
        return CString();
    }
    CString out;
    out.Format("%i~%s", m_kind, child.GetString());
    return out;
}

void TRM_OTP::refreshHook()
{
    if (SubDlgView* child = childFor(m_kind))
        child->refreshHook();
}

void TRM_OTP::enable(bool on)
{
    const DD_Helper* dd = helper();
    const bool familyT = dd && dd->isFamilyT();
    if (familyT && dd->fields().getTariffDigit() == 2) {
        for (int id : {kPulseId, kStaticId, kDirectionId})
            enableControl(id, false);
        SubDlgView::enable(false);
        return;
    }
    const bool service = isServiceTree();
    for (int id : {kPulseId, kStaticId, kDirectionId})
        enableControl(id, on && !service);
    enableControl(kTestPulseId, on);
    SubDlgView::enable(on);
}

bool TRM_OTP::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED) {
        for (int i = 0; i < 4; ++i) {
            if (n.id != kRadios[i])
                continue;
            m_kind = i;
            showKind();
            showChildFor(m_kind);
            if (m_clearDesignation)
                m_clearDesignation();
            notifyValueChanged();
            return true;
        }
    }
    return SubDlgView::onNotify(n);
}
