// Detail texts: the multi-line hint of a register or monitor (lines separated by "\n\t").
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

public:
    CString getObjectDetailText(CString name) const;
    CString getObjectDetailTextOf(MorivaObject* object) const;
