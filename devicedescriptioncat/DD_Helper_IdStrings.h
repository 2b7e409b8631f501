// Identification strings by logical name, their files and the labels made from them.
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

public:
    // updateIdStrings passes an empty logicalName and validates the text that comes back.
    CString lookupIdString(MorivaObject* object, const CString& logicalName);
    bool loadIdStringFile(const CString& path, bool fresh);
    void reloadIdStrings(const CString& softwareVersion);
    CString getIdString(const CString& objectName, bool leftTrim) const;
    bool showsBField() const;
    CString getObjectLabel(MorivaObject* object, int textId, bool withLogicalName, bool separatorTab,
                           bool rawIdString) const;

private:
    // The reference is not const, so a change made through it alters the cache itself and not a
    // copy.
    TByValueMap<StringKey, CString>& idStringCache();
    void loadIdStringFiles(const CString& softwareVersion);
