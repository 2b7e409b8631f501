// Display-list texts ("ER1 (1.8.1 ; ME1 +A)").
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

public:
    CString getDisplayListText(CString text) const;
    CString getObjectDisplayListText(MorivaObject* object) const;
    CString getDynamicNameTextByName(const CString& name) const;

private:
    CString getOtherDisplayListText(const CString& code, const CString& first) const;
    // The kind text of a display list; 0 for an index without one.
    int getDisplayListKindText(int index) const;
