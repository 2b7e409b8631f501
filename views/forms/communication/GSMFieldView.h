#pragma once
// The mobile network as the meter's modem sees it: the field strength on a
// bar coloured by its quality, the provider, the stations and the state,
// read from the meter on request.
#include "views/controls/MacProgressCtrl.h"
#include "views/framework/ResourceView.h"

class GSMInstallationMonitorModel;

class GSMFieldView : public ResourceView {
public:
    static constexpr int kTemplateId = 25119;
    static constexpr int kStrengthId = 25096;
    static constexpr int kProviderId = 25094;
    static constexpr int kStationsId = 25098;
    static constexpr int kStatusId = 25099;
    static constexpr int kBarId = 25095;
    static constexpr int kReadId = 25123;
    static constexpr int kLowest = -111;
    static constexpr int kHighest = -51;

    GSMFieldView(GSMInstallationMonitorModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override { return CString(); }
    void setValueString(const CString& text) override;
    bool isModified() const override { return false; }
    CMacProgressCtrl& getBar() { return m_bar; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    CMacProgressCtrl m_bar;
};
