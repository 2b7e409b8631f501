#pragma once
// Source quantities, unit texts, rates and the activation of lists of objects.
#include "devicedescriptioncat/meterquery/DD_Area.h"
#include "platform/CString.h"

class MorivaObject;

class DD_Activation : public DD_Area {
public:
    using DD_Area::DD_Area;

    bool setObjectsActive(const CString& list);
    bool setObjectsInactive(const CString& list);
    CString getSourceQuantityName(CString name) const;
    CString getUnitText(CString name) const;
    CString getScaledUnitText(CString name) const;
    // The rate in value group E, else the first free one; -1 for an
    // available object without logical name or source quantity, and for one
    // whose rate is being worked out already.
    int getDynamicNameEField(CString name) const;
    void setDynamicNameEField(CString name, int rate);
    // The free rates, "|"-separated.
    CString getRateList(CString name) const;
    int getMaximumPages(CString name) const;
    bool isTotalRatioOne() const;
    MorivaObject* findObjectByDynamicName(const CString& logicalName) const;

    // The object's logical name, or for a DMC, PMC or GDO object without
    // one (from B21 on) the one it is taken from.
    CString getStoredOrDerivedLogicalName(const CString& name) const;

private:
};
