#pragma once
// The profile in which the communication unit records the radio signal
// strength: how often an entry is captured (seconds, minutes in family T)
// and how many entries it keeps. Its defaults switch the objects that feed
// it and fill its capture-object list.
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class SignalStrengthProfileModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 399;
    // "Capture Period", "Minutes", "Entries captured".
    static constexpr unsigned kCapturePeriodTextId = 15118;
    static constexpr unsigned kMinutesTextId = 15292;
    static constexpr unsigned kEntriesTextId = 15310;
    // The group specification the view offers: seconds, and minutes for
    // family T.
    enum Spec : int { Seconds, MinutesOfFamilyT };

    SignalStrengthProfileModel(const ModelInfo& references, const CString& specification);
    ~SignalStrengthProfileModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    bool isAvailable() const override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void onPrepare(bool flag) override;
    CString getOneLineText() const override { return getTitleText(); }
    CString printText() const override;
    void writeDefaultValues(bool force) override;

    // The entries a group at its defaults keeps.
    int getDefaultEntries() const;
    MorivaNumValue* getCapturePeriodPart() const { return m_capturePeriod; }
    MorivaNumValue* getEntriesPart() const { return m_entries; }

private:
    bool isFamilyT() const;
    std::int64_t entries() const;
    std::int64_t capturePeriod() const;

    std::unique_ptr<GroupSpec> m_seconds;
    std::unique_ptr<GroupSpec> m_minutes;
    MorivaNumValue* m_capturePeriod = nullptr;
    MorivaNumValue* m_entries = nullptr;
};
