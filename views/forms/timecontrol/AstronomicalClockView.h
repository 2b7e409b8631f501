#pragma once
// The location for the astronomical signals (degrees with three decimals,
// sent as thousandths), two astronomical signals each with its random time
// and offsets to sunrise and sunset, and the timeout after which a remote
// signal control returns to normal mode. A signal switched off sends zeros.
#include <array>

#include "viewmodelcat/framework/RangeSpec.h"
#include "views/controls/CheckableGroupBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class AstronomicalClockModel;

class AstronomicalClockView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27916;
    static constexpr int kLocationBoxId = 26672;
    static constexpr int kLatitudeId = 26673;
    static constexpr int kLongitudeId = 26676;
    static constexpr int kTimeZoneId = 26677;
    static constexpr int kSignalBoxIds[2] = {26678, 26679};
    static constexpr int kSignalEditIds[2][3] = {{26680, 26681, 26682}, {26683, 26684, 26685}};
    static constexpr int kTimeoutBoxId = 26687;
    static constexpr int kTimeoutId = 26686;

    AstronomicalClockView(AstronomicalClockModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;
    // Rounds the coordinates to three decimals first.
    void notifyValueChanged() override;

    CCheckableGroupBox& signalBox(int i) { return m_signalBoxes[static_cast<size_t>(i)]; }
    CCheckableGroupBox& timeoutBox() { return m_timeoutBox; }
    StatusEdit& timeoutEdit() { return m_edits[9]; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    enum Range { Latitude, Longitude, TimeZone, RandomTime, Offset, Timeout, NoTimeout, kRangeCount };
    StatusEdit& edit(int id);
    void bindRanges();
    void roundCoordinate(int id);

    std::array<CCheckableGroupBox, 2> m_signalBoxes;
    CCheckableGroupBox m_timeoutBox;
    // Latitude, longitude, time zone, signal 1 (3), signal 2 (3), timeout.
    std::array<StatusEdit, 10> m_edits {StatusEdit(false), StatusEdit(false), StatusEdit(false), StatusEdit(false),
                                        StatusEdit(false), StatusEdit(false), StatusEdit(false), StatusEdit(false),
                                        StatusEdit(false), StatusEdit(false)};
    std::array<RangeSpec, kRangeCount> m_ranges {
        RangeSpec("REAL=-90.000;90.000"), RangeSpec("REAL=-180.000;180.000"), RangeSpec("INT=-720;720"),
        RangeSpec("INT=0;10"),            RangeSpec("INT=-480;480"),          RangeSpec("INT=1;1440"),
        RangeSpec("INT=0;0")};
};
