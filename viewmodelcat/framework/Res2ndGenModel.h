#pragma once
// The base of every second-generation parameter-group model. Its
// specification is KEY=value items joined by "|"; the base turns them into
// fields for its subclasses and views, rewrites the model's defaults when a
// watched part changes, and decides availability from the AVAILABLE feature
// expression. The last view-mask element (the rule mask) is left out of the
// access tests and, when reserved, out of the visibility tests.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "viewmodelcat/framework/ResourceViewModel.h"

class AdvSubject;
class DD_Helper;
class DeviceDescription;
class GroupSpec;
class MorivaArray;
class MorivaNumValue;
class MorivaObject;
class MorivaVisibleString;
class RangeSpec;

class Res2ndGenModel : public ResourceViewModel {
public:
    Res2ndGenModel(const ModelInfo& references, const CString& specification, bool lastMaskElementReserved);
    ~Res2ndGenModel() override;

    // --- overrides of the node model
    void setValueString(const CString& text) override;
    CString title() const override { return CString(); }
    bool isVisible(bool nodeOnly, int first, int last) const override;
    bool isReadWrite(bool nodeOnly, int first, int last, bool force) const override;
    CString printText() const override;
    CString getOneLineText() const override;
    bool copyMaskFlags(int target, int source) override;
    void markForParametrisation(int kind) override;
    bool isVisibleInTree(bool nodeOnly) const override;
    bool isReadWriteInTree(bool nodeOnly, bool force) const override;
    bool isSendToMeter() const override { return m_sendToMeterFlag; }
    bool isValid() const override;
    bool isAvailable() const override;
    int getImageIndex() const override;
    bool isEqualTo(NodeModel* other) override;
    void prepare(bool flag) override;
    bool mustSendToMeter() const override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // --- added operations
    virtual bool evaluateAvailable() const;
    virtual CString getMeasuredText() const;
    virtual CString getElements() const { return m_elements; }
    virtual CString getInputSignals() const;
    virtual CString getParameterList() const { return CString(); }
    virtual CString getEnumText() const { return m_enum; }
    virtual bool checkRules() const { return true; }
    virtual CString getCaptionText() const;
    // The text that labels the model in views and prints: the TITLE text,
    // or the resource's reference text without one.
    virtual CString getLabelText() const;
    // The title, a blank and the display-list text of the model's object;
    // the title alone when the object has none.
    virtual CString getFullTitle() const;
    virtual void applyValueString(const CString& /*text*/) {}
    virtual void afterValueStringApplied();
    virtual void onPrepare(bool /*flag*/) {}
    virtual CString getEnumValues() const { return m_enumValues; }

    // --- specification fields
    const CString& getSignals() const { return m_signals; }
    const CString& getTitleText() const { return m_title; }
    const CString& getTypeKeyword() const { return m_type; }
    const CString& getOutputSignals() const { return m_outputSignals; }
    int getLength() const { return m_length; }
    const CString& getScaler() const { return m_scaler; }
    const CString& getFormat() const { return m_format; }
    const CString& getAvailableSpec() const { return m_available; }
    const CString& getExtType() const { return m_extType; }
    const CString& getEnableSpec() const { return m_enable; }
    const CString& getLink() const { return m_link; }
    const CString& getHideSpec() const { return m_hide; }
    const CString& getReadOnlySpec() const { return m_readOnly; }
    const CString& getDefaultSpec() const { return m_default; }
    const CString& getParams() const { return m_params; }
    CString getEnumSplitter() const { return m_enumSplitter.IsEmpty() ? CString(",") : m_enumSplitter; }
    void setEnumValues(const CString& text) { m_enumValues = text; }
    bool hasIdString() const { return m_idStringFlag; }
    bool isNoFieldParam() const { return m_noFieldParam; }
    bool isServiceTreeOnly() const { return m_serviceTreeOnly; }
    bool isPrepared() const { return m_prepared; }
    bool hasVariableLogicalNames() const { return m_hasVariableLogicalNames; }
    MorivaNumValue* getSendToMeterPart() const { return m_sendToMeterPart; }
    // The first value given for the key; empty when none.
    CString getSpecValue(const CString& key) const;
    // The key in upper case.
    bool hasSpecKey(const CString& key) const;
    const CString& getSpecKeys() const { return m_specKeys; }
    int getEnableConditionCount() const { return static_cast<int>(m_enableClasses.size()); }
    int getEnableClass(int i) const { return m_enableClasses.at(static_cast<size_t>(i)); }
    bool getEnablePolarity(int i) const { return m_enablePolarities.at(static_cast<size_t>(i)); }
    DD_Helper* getDDHelper() const;
    DeviceDescription* getDescription() const;
    void setLastMaskElementReserved(bool flag) { m_lastMaskElementReserved = flag; }
    bool isLastMaskElementReserved() const { return m_lastMaskElementReserved; }
    void resetPrepared(bool flag);

    int addRangeSpec(RangeSpec* spec);
    RangeSpec* getRangeSpec(int i) const;
    int addGroupSpec(GroupSpec* spec);
    GroupSpec* getGroupSpec(int i) const;
    void addVisibleString(MorivaVisibleString* part, bool secondList);

    // --- watches
    void addWatchedSubject(AdvSubject* subject, bool observe);
    void removeWatchedSubject(AdvSubject* subject, bool detach);
    void watchElement(const CString& path, bool observe);
    void watchState(const CString& name);
    void watchDynamicName(const CString& name);
    void watchOwnState() { watchState(getResourceName()); }
    void watchOwnDynamicName() { watchDynamicName(getResourceName()); }
    void watchMeterConfiguration(int flag);
    void watchUserConfiguration();
    void replayFirstWatched();
    int getWatchCount() const { return static_cast<int>(m_watchList.size()); }
    bool isWatched(const AdvSubject* subject) const;

    // --- services of the subclasses
    // The kind is one of NUM, STRING, REFERENCE, A_REFERENCE, P_REFERENCE,
    // IDSTRING, STRING[], REFERENCE[], LINKEDNAME[] in any case. With isOn
    // the on value is written only over the off value; without it the off
    // value is written.
    bool writeDefaultValue(CString path, CString kind, CString onValue, CString offValue, bool isOn, CString prefix);
    static bool setNumberDefault(MorivaNumValue* part, std::int64_t onValue, std::int64_t offValue, bool isOn);
    static bool setTextDefault(MorivaVisibleString* part, const CString& onText, const CString& offText, bool isOn);
    // Gives a capture-object list (an array of texts) the entries: every
    // element deleted, the read state cleared, one element per entry, the
    // written state set, each with notification. A list that holds these
    // entries already is left alone: false then, and for no array.
    static bool replaceCaptureList(MorivaArray* array, const std::vector<CString>& entries);
    bool setSendToMeterValue(int value);
    bool setObjectsState(CString objects, bool active);
    bool checkUniqueLogicalName(const CString& objectName, bool checkRate, bool report) const;
    bool areReferencesValid() const;
    bool areIdStringsValid() const;
    int getConfigurationClass() const;
    bool checkEnableChange(bool& enabled, bool& enabledCopy);
    void setObservedObject(MorivaVisibleString* part);
    // The model's objects become the named ones ("TRM22!POP01!", names that
    // are no object skipped); attributes and parts stay.
    void rebindObjects(const CString& names);
    const CString& getObservedObjectName() const { return m_observedObjectName; }

protected:
    // The tree's state code of the references: 20, then the read, write and
    // error marks of their parts.
    static int imageIndexOf(const ModelInfo* info);
    // The first output of the identification-string check of the entry for
    // the object; empty when the check fails.
    bool checkIdStringOf(const CString& entry, const CString& objectName, CString& first) const;

private:
    void readSpecification(const CString& specification);
    void buildSpecMap(const CString& specification);
    void parseEnable();
    void bindSendToMeter();
    MorivaObject* findObject(const CString& name) const;
    void observeObject(const CString& name, bool observe);
    // Element n-1 left out of the range; false with skip when the range
    // names element n-1 alone.
    bool adjustRange(int& first, int& last, bool& answerTrue) const;
    bool referencesValid(const std::vector<MorivaVisibleString*>& list, bool allowEmpty) const;

    std::vector<AdvSubject*> m_watchList;
    std::vector<MorivaVisibleString*> m_referenceStrings;
    std::vector<RangeSpec*> m_rangeSpecs;
    std::vector<GroupSpec*> m_groupSpecs;
    std::vector<bool> m_enablePolarities;
    std::vector<std::int32_t> m_enableClasses;
    std::vector<MorivaVisibleString*> m_secondReferenceStrings;
    CString m_signals;
    CString m_measured;
    CString m_title;
    CString m_elements;
    CString m_type;
    CString m_inputSignals;
    CString m_outputSignals;
    CString m_specKeys;
    std::int32_t m_length = 0;
    CString m_enum;
    CString m_scaler;
    bool m_hasVariableLogicalNames = false;
    CString m_observedObjectName;
    MorivaVisibleString* m_observedPart = nullptr;
    MorivaNumValue* m_sendToMeterPart = nullptr;
    bool m_idStringFlag = true;
    bool m_sendToMeterFlag = false;
    CString m_format;
    bool m_prepared = false;
    CString m_available;
    CString m_extType;
    CString m_enable;
    std::int32_t m_lastConfigurationClass = 0;
    CString m_enumValues;
    bool m_noFieldParam = false;
    bool m_serviceTreeOnly = false;
    CString m_sendToMeter;
    CString m_link;
    CString m_hide;
    CString m_readOnly;
    CString m_default;
    // Upper-cased keys, so that lookups ignore the case.
    std::map<std::string, CString> m_specMap;
    CString m_enumSplitter;
    CString m_params;
    bool m_lastMaskElementReserved;
};
