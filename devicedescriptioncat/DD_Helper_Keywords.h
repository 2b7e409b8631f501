// Feature keyword expressions ("DEMAND,TOU&&P05+") evaluated against the meter type.
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

public:
    bool evaluateFeatureExpression(CString expression) const;
    bool evaluateFeatureList(CString list) const;

private:
    bool evaluateKeyword(const CString& keyword) const;
    bool evaluateVersionPattern(const CString& keyword, bool& matched) const;
