/*
 * Hosts a set of event editors in one place and works through the one that fits the model's
 * monitor kind. The constructor gives the editors their model, places them all hidden and then
 * shows the active one. From then on refreshing and reading the value look up the active editor
 * afresh and pass the text through to it. Enabling, by contrast, goes to all editors, and some
 * device and kind combinations lock the form whatever the caller asks.
 */
#include "views/forms/monitors/GeneralMonitorView.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"

namespace {

// The classic family has no group switch on this form.
bool withGroupSwitch(const GeneralMonitorModel* model)
{
    // This runs while the base class is still being constructed, so it asks the model it is given
    // and touches no member of the view. Without a model or a helper the switch is present.
    const DD_Helper* helper = model ? model->getDDHelper() : nullptr;
    return !(helper && helper->isClassicFamily());
}

} // namespace

void GeneralMonitorView::registerTemplate()
{
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 266;
    t.cy = 170;
    t.style = ui::WS_CHILD;
    t.items = {{ui::ItemKind::Static, kPlaceholderId, "For SubDialog", 4, 2, 256, 160, ui::WS_CHILD}};
    ui::registerDialogTemplate(t);
}

GeneralMonitorView::GeneralMonitorView(GeneralMonitorModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, withGroupSwitch(model))
{
    if (!model || !getContentDialog())
        return;
    for (MonitorEventEditor* editor : editors())
        editor->setModel(model);
    // This editor also takes the device description helper, so it gets a second call after the
    // general one in the loop.
    m_highestMaxDemand.setModel(model, getDeviceDescriptionHelper());
    // All editors share the placeholder's position, so each is hidden once placed; otherwise they
    // would cover one another.
    for (MonitorEventEditor* editor : editors()) {
        placeSubDialog(editor, editor->getTemplateId(), kPlaceholderId);
        editor->show(false);
    }
    showActiveEditor();
    registerControl(kPlaceholderId, 2, 0, false);
    for (MonitorEventEditor* editor : editors())
        registerSubControl(kPlaceholderId, editor, kPlaceholderId, 2, 0, true);
}

// Lists the editors for the loops that set the model, place, register and enable them. An editor
// added as a member but not here would miss all four steps. The pointers lead to members of this
// view and are valid only as long as it lives; the cast lets const methods hand them out.
std::vector<MonitorEventEditor*> GeneralMonitorView::editors() const
{
    auto* self = const_cast<GeneralMonitorView*>(this);
    return {&self->m_energyFlow,         &self->m_shortenedCT,     &self->m_underVoltageWithCurrent,
            &self->m_phaseLosses,        &self->m_phaseLossesSimple, &self->m_wrongPassword,
            &self->m_overCurrentNeutral, &self->m_overvoltage,     &self->m_undervoltage,
            &self->m_idString,           &self->m_phaseSequenceReversal, &self->m_underCurrent,
            &self->m_overCurrent,        &self->m_highestMaxDemand};
}

GeneralMonitorModel* GeneralMonitorView::monitorModel() const
{
    // Gives null when there is no model or it is of another type, which is why the callers test
    // the result.
    return dynamic_cast<GeneralMonitorModel*>(getModel());
}

MonitorEventEditor* GeneralMonitorView::editorFor(int kind) const
{
    auto* self = const_cast<GeneralMonitorView*>(this);
    using GM = GeneralMonitorModel;
    switch (kind) {
    case GM::DcField:
    case GM::TerminalCover: return &self->m_idString;
    case GM::EnergyFlow: return &self->m_energyFlow;
    case GM::UndervoltageWithCurrent: return &self->m_underVoltageWithCurrent;
    case GM::UnbalancedCurrent: return &self->m_shortenedCT;
    case GM::PhaseLosses: return &self->m_phaseLosses;
    case GM::PhaseLossesSimple: return &self->m_phaseLossesSimple;
    case GM::WrongPassword: return &self->m_wrongPassword;
    case GM::OvercurrentNeutral: return &self->m_overCurrentNeutral;
    case GM::Overcurrent: return &self->m_overCurrent;
    case GM::Undercurrent: return &self->m_underCurrent;
    case GM::Overvoltage: return &self->m_overvoltage;
    case GM::Undervoltage: return &self->m_undervoltage;
    case GM::PhaseSequence: return &self->m_phaseSequenceReversal;
    case GM::HighestMaxDemand: return &self->m_highestMaxDemand;
    // The same kind has two editors: the phase-losses one when the helper reports a version from
    // P50 on, the ID string one otherwise, also without a helper.
    case GM::IdentificationString: {
        const DD_Helper* helper = getDeviceDescriptionHelper();
        if (helper && helper->versions().isVersionP50Plus())
            return &self->m_phaseLosses;
        return &self->m_idString;
    }
    default: return nullptr;
    }
}

MonitorEventEditor* GeneralMonitorView::activeEditor() const
{
    const GeneralMonitorModel* m = monitorModel();
    return m ? editorFor(m->getMonitorKind()) : nullptr;
}

// Hides nothing itself and relies on the other editors being hidden already, as the constructor
// leaves them. For a kind without an editor it ends before fitting the height.
void GeneralMonitorView::showActiveEditor()
{
    MonitorEventEditor* active = activeEditor();
    if (!active)
        return;
    active->show(true);
    fitDialogHeight(active);
    exchangeData(false);
}

void GeneralMonitorView::refreshFromModel(const CString& text)
{
    if (MonitorEventEditor* active = activeEditor())
        active->setValueText(text);
}

CString GeneralMonitorView::getValueString() const
{
    if (const MonitorEventEditor* active = activeEditor())
        return active->getValueText();
    // Nothing edits this kind: the model keeps its own text.
    return getModel() ? getModel()->getValueString() : CString();
}

void GeneralMonitorView::afterRefresh()
{
    Res2ndGenView::afterRefresh();
    const GeneralMonitorModel* m = monitorModel();
    if (m && m->isMonitorKind(GeneralMonitorModel::UndervoltageWithCurrent))
        m_underVoltageWithCurrent.refreshHook();
}

void GeneralMonitorView::enableControls(bool enable)
{
    const GeneralMonitorModel* m = monitorModel();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!m)
        return;
    const int kind = m->getMonitorKind();
    using GM = GeneralMonitorModel;
    // These kinds lock the group check box on hardware variant 3 only, while isLogDel12 locks it
    // for every kind. Energy flow on variant 3 is locked, for example, but overvoltage there is
    // not.
    const bool fixedKind = kind == GM::DcField || kind == GM::PhaseSequence || kind == GM::EnergyFlow ||
                           kind == GM::PhaseLosses || kind == GM::PhaseLossesSimple;
    if ((helper && helper->designation().isHardwareVariant(3) && fixedKind) || m->isLogDel12())
        if (ui::Button* box = getGroupCheckBox())
            box->enable(false);
    // Clearing the argument carries over into the loop below, so in this case every editor is
    // disabled, not just the simple phase-losses one.
    if (helper && helper->isClassicFamily() && !helper->designation().hasExtPowerQuality() &&
        kind == GM::PhaseLossesSimple) {
        m_phaseLossesSimple.enable(false);
        enable = false;
    }
    // Each editor gets two calls: its own enable, and the window's version by qualified name,
    // which bypasses any override. Hidden editors are included.
    for (MonitorEventEditor* editor : editors()) {
        editor->enable(enable);
        editor->ui::Window::enable(enable);
    }
}
