#pragma once
// The external synchronisation of the meter clock: its source (a signal or
// an input terminal, "NTU01" for none), its rhythm (once a minute, with
// every integration or capture period, or once a day at a time within a
// window) and the deviation that leaves the running period alone.
//
// The node names the clock object (exactly one object) and the period
// length (exactly one part). Without the clock's parts the model is inert.
// GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class ClockSynchModel : public Res2ndGenModel {
public:
    static constexpr const char* kNoSource = "NTU01";
    static constexpr std::int64_t kNoDailyTime = 0xFFFF;
    static constexpr const char* kEveryPeriod = "Integrating Period Length";

    ClockSynchModel(const ModelInfo& references, const CString& specification);
    ~ClockSynchModel() override;

    // "rhythm|daily time|window|deviation|source".
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 331; }
    CString printText() const override;
    CString getOneLineText() const override;
    bool isAvailable() const override;
    void writeDefaultValues(bool enabled) override;
    bool evaluateAvailable() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // 0 without the period-length part.
    std::int64_t getPeriodLength() const;

private:
    bool isBound() const { return m_period && m_time && m_window && m_deviation && m_source; }
    bool hasTerminal() const { return m_pqrFamily || m_iFamily; }
    // The window within 1 to 240 minutes; C7 meters of H03 to H89 allow a
    // deviation of 9 s only.
    void keepSettingsInRange();
    // The terminal follows a chosen source.
    void followSource();
    CString rhythmText(const CString& field1, const CString& field2) const;

    MorivaNumValue* m_period = nullptr;
    MorivaNumValue* m_time = nullptr;
    MorivaNumValue* m_window = nullptr;
    MorivaNumValue* m_deviation = nullptr;
    MorivaVisibleString* m_source = nullptr;
    MorivaVisibleString* m_terminal = nullptr;
    MorivaNumValue* m_periodLength = nullptr;
    bool m_pqrFamily = false;
    bool m_iFamily = false;
};
