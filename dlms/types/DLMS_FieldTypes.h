#pragma once
// Field types of the xDLMS PDUs: values of the basic classes under their own
// name, so that descriptions tell them apart (matchesType) and the trace
// names them; the object name and the class id also show their value in hex.
#include "dlms/types/DLMS_Boolean.h"
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_OctetString.h"

// Short-name base address of a COSEM object.
class DLMS_ObjectName : public DLMS_Integer16 {
public:
    DLMS_ObjectName() = default;
    explicit DLMS_ObjectName(std::int16_t value) : DLMS_Integer16(value) {}
    DLMS_CLASS_NAME(DLMS_ObjectName)
    static DLMS_Object* create();

    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};

// COSEM interface class id.
class DLMS_ClassID : public DLMS_Unsigned16 {
public:
    DLMS_ClassID() = default;
    explicit DLMS_ClassID(std::uint16_t value) : DLMS_Unsigned16(value) {}
    DLMS_CLASS_NAME(DLMS_ClassID)
    static DLMS_Object* create();

    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};

// A logical name (OBIS code): always exactly 6 octets, no length.
class DLMS_COSEMObjectInstanceID : public DLMS_OctetString_Fixed {
public:
    static constexpr DWORD kLength = 6;
    DLMS_COSEMObjectInstanceID() : DLMS_OctetString_Fixed(kLength) {}
    DLMS_COSEMObjectInstanceID(const DLMS_COSEMObjectInstanceID&) = default;
    DLMS_COSEMObjectInstanceID& operator=(const DLMS_COSEMObjectInstanceID& other)
    {
        DLMS_OctetString_Fixed::operator=(other);
        return *this;
    }
    DLMS_CLASS_NAME(DLMS_COSEMObjectInstanceID)
    static DLMS_Object* create();
};

class DLMS_COSEMObjectAttributeID : public DLMS_Integer8 {
public:
    DLMS_COSEMObjectAttributeID() = default;
    explicit DLMS_COSEMObjectAttributeID(std::int8_t value) : DLMS_Integer8(value) {}
    DLMS_CLASS_NAME(DLMS_COSEMObjectAttributeID)
    static DLMS_Object* create();
};

class DLMS_COSEMObjectMethodID : public DLMS_Integer8 {
public:
    DLMS_COSEMObjectMethodID() = default;
    explicit DLMS_COSEMObjectMethodID(std::int8_t value) : DLMS_Integer8(value) {}
    DLMS_CLASS_NAME(DLMS_COSEMObjectMethodID)
    static DLMS_Object* create();
};

// The identify flag of the get-status request.
class DLMS_Identify : public DLMS_Boolean {
public:
    DLMS_Identify() = default;
    DLMS_CLASS_NAME(DLMS_Identify)
    static DLMS_Object* create();
};

// The scope-of-access flag of the get-name-list request.
class DLMS_ScopeOfAccessIsVde : public DLMS_Boolean {
public:
    DLMS_ScopeOfAccessIsVde() = default;
    DLMS_CLASS_NAME(DLMS_ScopeOfAccessIsVde)
    static DLMS_Object* create();
};
