#pragma once
// The form of one general monitor: all fourteen event editors sit at one
// placeholder and the one that fits the model's event kind is shown; the
// form's value text is that editor's. A kind without an editor shows none
// and gives the model's own text back.
#include "views/editors/GMM_EnergyFlow.h"
#include "views/editors/GMM_HighestMaxDemand.h"
#include "views/editors/GMM_IDString.h"
#include "views/editors/GMM_OverCurrent.h"
#include "views/editors/GMM_OverCurrentNeutral.h"
#include "views/editors/GMM_Overvoltage.h"
#include "views/editors/GMM_PhaseLosses.h"
#include "views/editors/GMM_PhaseLossesSimple.h"
#include "views/editors/GMM_PhaseSequenceReversal.h"
#include "views/editors/GMM_ShortenedCT.h"
#include "views/editors/GMM_UnderCurrent.h"
#include "views/editors/GMM_UnderVoltageWithCurrent.h"
#include "views/editors/GMM_Undervoltage.h"
#include "views/editors/GMM_WrongPassword.h"
#include "views/framework/Res2ndGenView.h"

class GeneralMonitorModel;

class GeneralMonitorView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25627;
    static constexpr int kPlaceholderId = 26030;

    GeneralMonitorView(GeneralMonitorModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;
    void showActiveEditor();

    // The editor of the event kind (15: phase losses from P50 on); null
    // for a kind without one.
    MonitorEventEditor* editorFor(int kind) const;
    MonitorEventEditor* activeEditor() const;
    std::vector<MonitorEventEditor*> editors() const;

private:
    GeneralMonitorModel* monitorModel() const;

    GMM_EnergyFlow m_energyFlow;
    GMM_ShortenedCT m_shortenedCT;
    GMM_UnderVoltageWithCurrent m_underVoltageWithCurrent;
    GMM_PhaseLosses m_phaseLosses;
    GMM_PhaseLossesSimple m_phaseLossesSimple;
    GMM_WrongPassword m_wrongPassword;
    GMM_OverCurrentNeutral m_overCurrentNeutral;
    GMM_Overvoltage m_overvoltage;
    GMM_Undervoltage m_undervoltage;
    GMM_IDString m_idString;
    GMM_PhaseSequenceReversal m_phaseSequenceReversal;
    GMM_UnderCurrent m_underCurrent;
    GMM_OverCurrent m_overCurrent;
    GMM_HighestMaxDemand m_highestMaxDemand;
};
