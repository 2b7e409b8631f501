// Reference texts ("ER1 (1.8.1 ; ME1 +A) Energy", "[1.8.1] Energy 1 +A").
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

public:
    CString getReferenceText(CString name) const;
    CString getObjectReferenceText(MorivaObject* object) const;
    CString getObisReferenceText(CString name) const;
    CString getObjectObisReferenceText(MorivaObject* object) const;

private:
    // The kind text of a general data object; 0 for none.
    int getGdoKindText(int index) const;
    // The kind text of a group with an index table (second: a text after
    // it); 0 for an index without one, -1 for a group without a table.
    int getIndexedKindText(const CString& code, int index, int& second) const;
    // The kind text of the event registers of the other families' table.
    static int getOtherDelKindText(int index);
