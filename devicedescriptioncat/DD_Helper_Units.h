// Units, scalers and resolutions of registers.
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

public:
    void setUnitFromQuantity(const CString& objectName);
    void applyRegisterResolution(const CString& registerName, bool useGroup5);
    bool isMeasurementScalerOne() const;
    bool isScaleFactorNotOne() const;
    CString getPrimaryValueText(const CString& objectName, bool withLabel) const;
    // The DLMS unit code of a unit text; 255 for any other.
    static int getUnitCode(const CString& unitText);
