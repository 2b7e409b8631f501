#pragma once
// The objects of the meter type: single objects (lookup, state, activation,
// list filters, quantity units, direct part access), object lists
// ("ERG,ERT01,MQT01+MQT02,ERG01-SV") expanded and restricted, the logical
// name (OBIS code) an object takes, which objects and group indices the meter
// type has, and the identification strings by logical name.
#include "base/StringKey.h"
#include "base/TByValueMap.h"
#include "devicedescriptioncat/meterquery/DD_Area.h"
#include "platform/CString.h"

class MorivaNumValue;
class MorivaObject;
class MorivaVisibleString;

class DD_Objects : public DD_Area {
public:
    using DD_Area::DD_Area;
    virtual ~DD_Objects() = default;

    // ---- Single objects: lookup, state, activation, list filters, quantity units and direct part access.
    MorivaObject* findObject(const CString& name) const;
    static MorivaNumValue* getObjectStatePart(MorivaObject* object);
    bool isObjectStateOne(const CString& name) const;
    bool hasDynamicNameText(const CString& name) const;
    bool isDynamicNameActive(const CString& name) const;
    bool setObjectActive(MorivaObject* object, bool active);
    bool setObjectsActiveFlag(const CString& list, bool active);
    bool isFourQuadrantQuantity(CString name) const;
    void keepRegistersResetSourceBelow4(CString& list) const;
    void keepRegistersResetSourceAbove3(CString& list) const;
    CString removeRegistersByValueGroupD(CString list, const CString& filter) const;
    CString getQuantityUnit(CString name) const;
    bool setPartFromText(const CString& path, const CString& text);
    CString getMeasuredQuantity1(const CString& name) const;
    CString getMeasuredQuantity2(const CString& name) const;
    CString getMeasuredQuantity3(const CString& name) const;
    // The quantities of the register of a quantity ("MQT11": those of
    // ERT11), "second,third"; empty without them.
    CString getQuantityRegisters(CString quantity) const;
    // The energy registers ("ERT", "ERG") the profile's capture-object list
    // names, each once, in list order; for stored values only the
    // registers whose reset source is below 4.
    CString getCapturedEnergyRegisters(const CString& profile, bool storedValues) const;
    CString getIdStringByName(const CString& name, const CString& option);
    CString getMurConfigId(int number) const;

private:
    void keepRegistersByResetSource(CString& list, bool aboveThree) const;
    CString getMeasuredQuantityText(CString name, int which) const;

    // ---- Object lists ("ERG,ERT01,MQT01+MQT02,ERG01-SV") expanded into and restricted to object names.
public:
    CString expandObjectList(CString list, bool onlyAvailable = false, bool resetSourceAbove3 = false,
                             bool resetSourceBelow4 = false, const CString& exclusions = CString(),
                             bool skipAllQuadrantQuantities = false) const;
    CString restrictObjectList(CString list, CString allowed, bool onlyAvailable, bool includeSecondaryValues,
                               bool stripListBrackets) const;
    // The objects of the list that callers hide: not available, or named
    // by alsoHidden.
    CString expandObjectListForGroups(const CString& list, const CString& alsoHidden) const;
    CString getCaptureRegisterList(const CString& objectName, bool omitWithResetSource) const;
    // The group codes of the power-quality values; without "GDO" for the
    // second load profile on H03.
    CString getPowerQualityGroups(bool secondLoadProfile) const;
    // The objects of the groups and names that the elements list names, by
    // group code or object name, in the order of the groups; a group code
    // before "[" and every "]" are ignored in both lists.
    CString selectElementObjects(CString groups, CString elements, bool onlyAvailable) const;

private:
    CString getGroupNames(const CString& code, bool onlyAvailable) const;

    // ---- The logical name (OBIS code) an object takes on the meter type.
    // The logical name the object takes on the meter type: "00007F000000"
    // for an unavailable object unless skipped; with resolvePlaceholders
    // every placeholder filled, and then empty unless the name is six octets
    // (or the group has none).
public:
    CString getObisCode(const CString& objectName, bool skipAvailabilityCheck, bool resolvePlaceholders) const;

private:
    CString getDynamicNameText(const CString& objectName) const;
    CString getObisPattern(const CString& name, bool resolvePlaceholders) const;
    CString getDemandPattern(const CString& name, const CString& tail, bool summationRule) const;
    CString getErtPattern(const CString& name, int index, bool resolvePlaceholders) const;
    void fillObisPlaceholders(const CString& name, CString& pattern) const;

    // ---- Which objects the meter type has, and which indices of a group it supports.
    // Whether the object exists on the meter type (a pair "A+B": A).
public:
    bool isObjectAvailable(const CString& objectName) const;
    // Whether the meter type supports the object's index within its group.
    virtual bool isObjectSupported(const CString& objectName) const;

private:
    bool isImcSupported(int index) const;
    bool isLimitedAvailable(const CString& name) const;
    bool isFreeAvailable(const CString& code, int index) const;
    bool isCtsAvailable(const CString& name, int index) const;
    bool isRuledAvailable(const CString& name, const CString& code, int index) const;
    bool activationDelayRule(const CString& name, bool reached) const;
    bool isErgAvailable(const CString& name, int index) const;
    bool isGdoAvailable(const CString& name, int index) const;
    bool isIvqAvailable(const CString& name, int index) const;

    // ---- Identification strings by logical name, their files and the labels made from them.
public:
    CString lookupIdString(MorivaObject* object, const CString& logicalName);
    bool loadIdStringFile(const CString& path, bool fresh);
    void reloadIdStrings(const CString& softwareVersion);
    CString getIdString(const CString& objectName, bool leftTrim) const;
    bool showsBField() const;
    CString getObjectLabel(MorivaObject* object, int textId, bool withLogicalName, bool separatorTab,
                           bool rawIdString) const;

private:
    TByValueMap<StringKey, CString>& idStringCache();
    void loadIdStringFiles(const CString& softwareVersion);
};

// The object's "IdString" and "DynamicName" parts when they are visible
// strings.
bool getIdStringPart(MorivaObject* object, MorivaVisibleString*& part);
bool getDynamicNamePart(MorivaObject* object, MorivaVisibleString*& part);
// The text of the object's "IdString"; empty without it.
CString getIdStringText(MorivaObject* object, bool leftTrim);
