// Measured quantities to the value groups C and E of their logical names, and back.
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

public:
    CString getQuantityCodeC(int processing, int phase, int quadrants, int quadrantOperation) const;
    CString getQuantityCodeE(int processing, int phase, int quadrants, int quadrantOperation) const;
    // False (outputs 0) for a code without a quantity.
    bool parseQuantityCodeC(CString code, int* processing, int* phase, int* quadrants, int* quadrantOperation) const;
    // False, outputs untouched, unless the name has 12 characters.
    bool parseLogicalName(CString logicalName, int* a, int* b, int* c, int* processing, int* phase, int* quadrants,
                          int* quadrantOperation, int* d) const;
    CString selectAllQuadrantObjects(CString objectList) const;

private:
    // P05+, R05+ or P50+ with the hardware letter "T" at 39.
    bool isHardwareLetterT() const;
