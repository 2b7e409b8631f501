#pragma once
// Source quantities, unit texts, rates and the activation of lists of objects.
#include <cstdint>
#include <optional>

#include "platform/CString.h"

class DD_Helper;
class DD_PartReader;
class MorivaNumValue;
class MorivaObject;
class MorivaVisibleString;

class DD_Activation {
public:
    DD_Activation(DD_Helper& helper, DD_PartReader& parts);
    DD_Activation(const DD_Activation&) = delete;
    DD_Activation& operator=(const DD_Activation&) = delete;

public:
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

private:
    DD_Helper& m_helper;
    DD_PartReader& m_parts;
};
