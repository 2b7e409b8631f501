#pragma once
// The meter's astronomical clock: the site's latitude and longitude, the
// time zone, two astronomical switching signals that follow sunrise and
// sunset with offsets and a random delay, and the timeout after which a
// remote control signal returns to normal mode. The node names the location
// (ASC), the two signals (ASS 1 and 2), the two control signals (CSC 1 and
// 2) and the clock (CLK); parts that do not resolve read 0 and take no
// write. GUI thread.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class RangeSpec;

class AstronomicalClockModel : public Res2ndGenModel {
public:
    AstronomicalClockModel(const ModelInfo& references, const CString& specification);
    ~AstronomicalClockModel() override;

    // Thirteen numbers: latitude, longitude (thousandths of a degree), time
    // zone, per signal enabled, random time (minutes), sunrise and sunset
    // offsets, the return-to-normal timeout (minutes) and whether it is on.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 397; }
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    void writeDefaultValues(bool enabled) override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

    bool isReturnToNormalEnabled() const { return m_returnToNormalEnabled; }

private:
    struct Signal {
        CString name;
        MorivaNumValue* enabled = nullptr;
        MorivaNumValue* randomTime = nullptr;
        MorivaNumValue* sunrise = nullptr;
        MorivaNumValue* sunset = nullptr;
    };
    struct ControlSignal {
        CString name;
        MorivaNumValue* timeout = nullptr;
    };

    void bind(const CString& name);
    // Signals that are off are switched off on the meter, and both control
    // signals take the first one's timeout.
    void alignObjects();
    void detailLine(CString& text, int level, unsigned label, const CString& value, const CString& unit) const;
    CString signalLines(int number) const;
    bool inRange(int spec, std::int64_t value) const;

    CString m_locationName;
    CString m_clockName;
    MorivaNumValue* m_latitude = nullptr;
    MorivaNumValue* m_longitude = nullptr;
    MorivaNumValue* m_timeZone = nullptr;
    std::array<Signal, 2> m_signals;
    std::array<ControlSignal, 2> m_controls;
    bool m_returnToNormalEnabled = false;
    std::vector<std::unique_ptr<RangeSpec>> m_ranges;
};
