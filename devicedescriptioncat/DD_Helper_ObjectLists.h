// Object lists ("ERG,ERT01,MQT01+MQT02,ERG01-SV") expanded into and restricted to object names.
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

public:
    CString expandObjectList(CString list, bool onlyAvailable = false, bool resetSourceAbove3 = false,
                             bool resetSourceBelow4 = false, const CString& exclusions = CString(),
                             bool skipAllQuadrantQuantities = false) const;
    CString restrictObjectList(CString list, CString allowed, bool onlyAvailable, bool includeSecondaryValues,
                               bool stripListBrackets) const;
    // The objects of the list that callers hide: not available, or named
    // by alsoHidden.
    CString expandObjectListForGroups(const CString& list, const CString& alsoHidden) const;
    CString getCaptureRegisterList(const CString& objectName, bool omitWithResetSource) const;
    // The group codes of the power-quality values; without "GDO" for the
    // second load profile on H03.
    CString getPowerQualityGroups(bool secondLoadProfile) const;
    // The objects of the groups and names that the elements list names, by
    // group code or object name, in the order of the groups; a group code
    // before "[" and every "]" are ignored in both lists.
    CString selectElementObjects(CString groups, CString elements, bool onlyAvailable) const;

private:
    CString getGroupNames(const CString& code, bool onlyAvailable) const;
