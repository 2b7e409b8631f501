// The logical name (OBIS code) an object takes on the meter type.
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

public:
    // The logical name the object takes on the meter type: "00007F000000"
    // for an unavailable object unless skipped; with resolvePlaceholders
    // every placeholder filled, and then empty unless the name is six octets
    // (or the group has none).
    CString getObisCode(const CString& objectName, bool skipAvailabilityCheck, bool resolvePlaceholders) const;

private:
    CString getDynamicNameText(const CString& objectName) const;
    CString getObisPattern(const CString& name, bool resolvePlaceholders) const;
    CString getDemandPattern(const CString& name, const CString& tail, bool summationRule) const;
    CString getErtPattern(const CString& name, int index, bool resolvePlaceholders) const;
    void fillObisPlaceholders(const CString& name, CString& pattern) const;
