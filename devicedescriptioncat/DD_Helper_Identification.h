// Small object services: activation by availability, identification texts, software version, display time.
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

public:
    void setObjectActiveByAvailability(const CString& objectName);
    // Runs the identification-string validation: GUI thread only.
    void updateIdStrings(const CString& objectList, bool freeText);
    CString findObjectsByDynamicName(const CString& logicalName) const;
    CString getIdentificationText(bool deviceIdentification) const;
    bool readSoftwareVersion(CString& out) const;
    bool writeSoftwareVersion(const CString& version);
    int getDisplayTime(const CString& objectName, bool second) const;
    void setDisplayTime(const CString& objectName, int value, bool second);
