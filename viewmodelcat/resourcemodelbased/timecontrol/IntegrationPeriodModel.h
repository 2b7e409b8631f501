#pragma once
// The integration period of the demand measurement: its length and
// subintervals, its time base (internal synchronous, internal asynchronous
// or an external control input), the events that restart it, demand
// inhibition, the detent time of the period output, which load profile's
// capture period ends it, its face-plate inscription and whether maximum
// demand follows it. It keeps the load profiles' capture periods and the
// averaging period of instantaneous values in step with the period.
//
// The node names the integration-period object (a name holding "ITP") and
// the load profiles LDP01 and LDP03; parts that do not resolve read 0 and
// take no write. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class IntegrationPeriodModel : public Res2ndGenModel {
public:
    static constexpr const char* kExternalSignal = "SIS08";
    static constexpr const char* kNoSignal = "NTU01";

    IntegrationPeriodModel(const ModelInfo& references, const CString& specification);
    ~IntegrationPeriodModel() override;

    // sub|N|restart by reset|by power fail|by tariff switch|source|
    // suppression|detent|detent is default[|trigger|face plate or maximum
    // demand trigger[|face plate is default]].
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 338; }
    CString printText() const override;
    CString getOneLineText() const override;
    void writeDefaultValues(bool enabled) override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // Seconds, by period length in minutes.
    static int getDefaultDetentTime(std::int64_t length);
    // FORMAT of the spec, or "tm = %d min", with the length.
    CString getDefaultFacePlateText(std::int64_t length) const;
    void synchronizePeriods();

private:
    struct Profile {
        MorivaNumValue* capturePeriod = nullptr;
        MorivaNumValue* capturePeriodControl = nullptr;
        MorivaNumValue* edisStatusRead = nullptr;
    };

    void bindPeriodObject(const MorivaObject* object);
    bool isFamilyIOnly() const;
    bool hasObject(const char* name) const;
    // A source of 3 reads as the external one, and the classic family's
    // second profile reads the status as the first does.
    void keepPeriodConsistent();
    // The control signal from the control terminal: a signal object
    // itself, or the input signal of a terminal.
    CString signalOfTerminal() const;
    std::int64_t value(const MorivaNumValue* part) const;

    MorivaNumValue* m_source = nullptr;
    MorivaNumValue* m_length = nullptr;
    MorivaNumValue* m_subintervals = nullptr;
    MorivaNumValue* m_subLength = nullptr;
    MorivaNumValue* m_capturePeriod = nullptr;
    MorivaNumValue* m_capturePeriod2 = nullptr;
    MorivaNumValue* m_restartByReset = nullptr;
    MorivaNumValue* m_restartByTariff = nullptr;
    MorivaNumValue* m_restartByPowerFail = nullptr;
    MorivaNumValue* m_suppression = nullptr;
    MorivaNumValue* m_periodLength = nullptr;
    MorivaNumValue* m_detent = nullptr;
    MorivaVisibleString* m_controlSignal = nullptr;
    MorivaNumValue* m_trigger = nullptr;
    MorivaNumValue* m_averageTm = nullptr;
    MorivaNumValue* m_averagePeriod = nullptr;
    MorivaNumValue* m_subintervalSynchron = nullptr;
    MorivaVisibleString* m_controlTerminal = nullptr;
    MorivaVisibleString* m_facePlate = nullptr;
    Profile m_profile1;
    Profile m_profile3;
    bool m_updating = false;
    bool m_watching = false;
};
