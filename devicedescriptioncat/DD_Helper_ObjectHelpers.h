// Single objects: lookup, state, activation, list filters, quantity units and direct part access.
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

public:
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
