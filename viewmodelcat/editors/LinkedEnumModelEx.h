#pragma once
// One enumerated meter parameter (the index of one of the ENUMVALUES texts)
// whose allowed values, availability and corrections follow the meter's
// hardware and firmware. A feature selector word in TYPE brings a table of
// value groups, the rule that picks the group, an availability rule and a
// correction rule; without one the model is a plain enumeration.
//
// checkRules and evaluateAvailable only answer; the corrections they
// describe are stored when the model is prepared, when a watched part
// changes and when a value is applied.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaObject;

class LinkedEnumModelEx : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 374;
    // "Default values not set!\n\nMissing or corrupt file [%s]\n\n"
    static constexpr unsigned kDefaultsMissingTextId = 15215;

    enum Selector : int {
        LoadActive,
        LoadReactive,
        ExtDeviceSelector,
        ModemSettings,
        InterfaceSelector,
        Cop5,
        CuPrint,
        MeterType,
        ApparentCalculation,
        CuExternalDevice,
        TerminalCover,
        CoverSeal,
        ArticleDefinition,
        InstantaneousResolution,
        InstantaneousPowerResolution,
        InstValAveraging,
        VoltageDetection,
        ExternalCom,
        AngelCalc,
        SimCard,
        SnapshotFormat,
        OperatingMode,
        AccessProtection,
        ActiveAlarming,
        kSelectorCount,
    };

    LinkedEnumModelEx(const ModelInfo& references, const CString& specification);
    ~LinkedEnumModelEx() override;

    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getOneLineText() const override;
    CString printText() const override;
    bool isVisibleInTree(bool nodeOnly) const override;
    bool isAvailable() const override;
    bool evaluateAvailable() const override;
    void writeDefaultValues(bool force) override;
    bool checkRules() const override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    virtual CString getEnumValuesText() const;
    virtual int getGroupIndex() const;

    // The linked-enumeration view's operations.
    bool needsComboBox() const;
    CString getEnumValuesOfGroup(int group) const;
    bool isExtendedFirmwareBelowG() const;
    bool isCop5() const { return has(Cop5); }
    bool isArticleDefinition() const { return has(ArticleDefinition); }
    bool isApparentCalculation() const { return has(ApparentCalculation); }
    bool isActiveAlarming() const { return has(ActiveAlarming); }
    bool isInterfaceSelector() const { return has(InterfaceSelector); }

    bool has(Selector s) const { return m_selectors[s]; }
    int getDisplayIndex() const;
    bool hasDefaultFileFailed() const { return m_defaultFileFailed; }
    // Stores what the checks and the availability rules force.
    void applyCorrections();

private:
    bool evaluate(bool correct);
    bool check(bool correct);
    bool isPostP05() const;
    bool isListedCu() const;
    std::int64_t storedValue() const;
    void store(std::int64_t value, bool correct);
    // The table of the selector, or null.
    const GroupSpec* tableOf(Selector s) const;
    const GroupSpec* chosenTable() const;
    bool isValueInGroup(const GroupSpec* table, int group) const;
    void loadDefaultFile();
    void updateLogicalName(const CString& objectName);
    std::int64_t numberAt(const CString& path) const;
    bool hasNumberAt(const CString& path) const;

    MorivaNumValue* m_valuePart = nullptr;
    std::vector<CString> m_values;
    CString m_type;
    MorivaObject* m_owner = nullptr;
    std::map<int, GroupSpec> m_tables;
    int m_chosen = -1;
    MorivaNumValue* m_secondaryCurrent = nullptr;
    CString m_objectPair;
    CString m_externalDeviceObject;
    bool m_selectors[kSelectorCount] = {};
    bool m_resetTo0 = false;
    bool m_resetTo1 = false;
    bool m_orderDesc = false;
    bool m_updateLogicalNames = false;
    CString m_defFiles;
    bool m_defaultFileFailed = false;
    MorivaNumValue* m_apparentPart = nullptr;
    MorivaNumValue* m_externalPart = nullptr;
    bool m_firstCheckDone = false;
    std::int64_t m_previousValue = 0;
    bool m_correcting = false;
};
