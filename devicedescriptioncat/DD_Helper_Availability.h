// Which objects the meter type has, and which indices of a group it supports (DD_Helper_Support.cpp too).
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

public:
    // Whether the object exists on the meter type (a pair "A+B": A).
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
