#pragma once
// What one profile or log of the meter captures: the capture-object list
// (entries such as "CLK01-2", an object name and an attribute index), how
// many entries it keeps, and for load profiles whether it captures at the
// end of the integration period or of each subinterval. The kind of profile
// comes from TYPE; the depth is limited by what the meter's memory holds for
// the chosen list (the capacity by family, firmware and kind).
//
// checkRules only answers; the list and parts it repairs are stored when
// the model is prepared, when a part it observes changes and when a value
// is applied. GUI thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaArray;
class MorivaAttribute;

class CaptureObjectListModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 327;
    // "Integration Period", "Subinterval", "Entries captured \t%i\t(max. %i)",
    // "Entries captured \t%i\t(%i days)", "Capture Period Control".
    static constexpr unsigned kIntegrationPeriodTextId = 14550;
    static constexpr unsigned kSubintervalTextId = 14551;
    static constexpr unsigned kEntriesMaxTextId = 14552;
    static constexpr unsigned kEntriesDaysTextId = 14553;
    static constexpr unsigned kCapturePeriodControlTextId = 15119;

    enum Kind : int {
        LoadProfile,
        LoadProfileQJ,
        LoadProfile2,
        BillingProfileVZ,
        MonthlyBillingProfileVZ,
        LoadProfileVZ,
        MultiUtilityProfileVZ,
        StoredValue,
        EventLog,
        EventRegisterSelection,
        KindCount
    };
    // The bound numbers: the profile's, then the integration period's.
    enum Num : int {
        Entries,
        Pages,
        MaxEntries,
        Days,
        TriggeredAtEnd,
        CapturePeriodControl,
        CapturePeriod,
        MemoryUsage,
        IpLength,
        Subintervals,
        IpCapturePeriod,
        IpCapturePeriod2,
        AveragingTime,
        Trigger,
        SubintervalLength,
        SubintervalSynchron,
        NumCount
    };

    CaptureObjectListModel(const ModelInfo& references, const CString& specification);
    ~CaptureObjectListModel() override;

    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    bool isAvailable() const override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void writeDefaultValues(bool force) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    virtual bool isSubintervalSynchronised() const;
    virtual bool requiresSubintervalCapture() const;

    // --- the list
    // With an empty list the TYPE keyword; any comma entry equal to the
    // keyword, letter case aside.
    bool isProfileKind(const CString& keyword, const CString& list = CString()) const;
    bool is(Kind kind) const { return m_kinds[kind]; }
    bool isAnyLoadProfile() const { return is(LoadProfile) || is(LoadProfileQJ) || is(LoadProfile2); }
    bool isAnyVZ() const;
    // Of the given list attribute, or of the model's own; every demand entry
    // reads as attribute 3.
    CString getCaptureListText(MorivaAttribute* attribute = nullptr) const;
    void applyCaptureList(const CString& text);
    void renameEntries(const CString& group, const CString& suffix, const CString& newGroup,
                       const CString& newSuffix);
    // Without the pattern's entries, each kept entry followed by ",".
    static CString removeEntries(const CString& list, const CString& pattern);
    CString removePowerQualityEntries(const CString& list) const;
    std::int64_t getCapturePeriod() const;
    bool isDragDropEnabled() const { return getExtType().Find("DRAGDROP") >= 0; }
    // -1 without the part.
    int getAveragingTime() const;
    bool canCaptureDemand() const;
    bool canCapturePowerFactor() const;
    bool canCapturePhasePowerFactors() const;
    bool canCaptureMeanValues() const;
    bool isCapturePeriodControlShown() const;

    // --- capacity
    // The memory budget of the profile in bytes, never below 0.
    int getProfileMemorySize() const;
    // The bytes one entry of the list takes; at least 1.
    int getEntrySize(const CString& list) const;
    // Exact false rounds load profiles down to whole days.
    int getMaxEntries(const CString& list, bool exact) const;
    void updateMaxEntriesAndDays();
    void updateEntryCounts();

    // --- housekeeping of related objects
    void refreshPowerQualityObjects();
    void refreshOwnIdString();
    void syncEventRegisterSelection();

    // Stores what the rule check repairs.
    void applyCorrections();

    // The bound parts (null when the description lacks them).
    MorivaNumValue* num(Num which) const { return m_num[which]; }
    MorivaAttribute* getListAttribute() const { return m_list; }
    const CString& getIntegrationObjectName() const { return m_integrationObject; }
    // The firmware number as the model last read it (21 for "B21").
    int getVersionNumber() const { return m_versionNumber; }

private:
    struct Family {
        bool classic = false;
        bool familyI = false;
        bool pair = false;
        bool pqr = false;
        bool familyT = false;
    };

    void bindProfile();
    void bindIntegrationPeriod();
    void readFamily();
    void readVersionNumber();
    void observeIntegrationParts();
    std::int64_t value(Num which, std::int64_t fallback = 0) const;
    bool has(Num which) const { return m_num[which] != nullptr; }
    bool hasIntegrationParts() const { return has(IpLength) && has(Subintervals) && has(IpCapturePeriod); }
    bool withIntegrationPeriod() const { return !m_integrationObject.IsEmpty() && isAnyLoadProfile(); }
    bool isNewerFirmware() const;
    bool hasPostP05() const;
    MorivaArray* listArray() const;
    // Sets the part when it is bound and differs.
    void store(Num which, std::int64_t value);
    // The pages the budget of a P/Q/R load profile assumes; -1 for none.
    std::int64_t profilePages() const;
    // The check; with correct the repairs are stored as it goes.
    bool check(bool correct);
    // What a capture predicate answers before the integration period
    // decides: false without the values or, with a period, without its
    // trigger, true without a period; empty when the period decides.
    std::optional<bool> captureAnswerBeforePeriod(bool hasValues) const;
    // The list the check leaves of orig.
    CString correctedList(const CString& orig) const;
    std::int64_t capturePeriodControlValue() const;

    std::unique_ptr<RangeSpec> m_range;
    MorivaAttribute* m_list = nullptr;
    MorivaNumValue* m_num[NumCount] = {};
    CString m_integrationObject;
    Family m_family;
    int m_versionNumber = 0;
    bool m_kinds[KindCount] = {};
    bool m_watchesAdded = false;
    bool m_correcting = false;
};
