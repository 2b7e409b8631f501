// Detail and summary texts: the multi-line hint of a register or monitor (lines separated by "\n\t") and its line in printed group texts.
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

public:
    CString getObjectDetailText(CString name) const;
    CString getObjectDetailTextOf(MorivaObject* object) const;
    // One line of a printed group text: the display-list text, for a
    // register the secondary-values mark, and behind a tab the object's
    // identification string when it has one; empty for no object.
    CString getObjectSummaryText(MorivaObject* object) const;
