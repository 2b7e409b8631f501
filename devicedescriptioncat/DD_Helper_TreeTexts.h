// Tree texts ("ER1\tEnergy ...": label, tab, kind text) and the OBIS line of capture-object lists.
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

public:
    CString getTreeText(CString name, bool showAddress, bool removeBlanks) const;
    CString getObjectTreeText(MorivaObject* object, const CString& name, bool showAddress, bool removeBlanks) const;

    // OBIS text, tab, the tree text's kind part.
    CString getObisLine(CString objectName, bool showAddress, bool removeBlanks, bool cLetters) const;

private:
    CString getRegisterTreeText(MorivaObject* object, const CString& code, int index, int column, bool showAddress,
                                bool removeBlanks, bool secondary) const;
    CString getEventCounterTreeText(MorivaObject* object, bool removeBlanks) const;
