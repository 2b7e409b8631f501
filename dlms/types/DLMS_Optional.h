#pragma once
// An OPTIONAL component in A-XDR: a presence octet (00 absent, 01 present)
// and, when present, the value.
#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_Object.h"
#include "dlms/types/DLMS_TypeDescription.h"

class DLMS_OptionalDescription : public DLMS_TypeDescription {
public:
    // Takes over the inner description and bears its name.
    explicit DLMS_OptionalDescription(DLMS_TypeDescription* inner);

    const DLMS_TypeDescription* getInnerDescription() const { return m_inner.get(); }

    // A new DLMS_Optional over this description (caller owns).
    DLMS_Object* create() const override;

private:
    TOptionalByValue<DLMS_TypeDescription> m_inner;
};

class DLMS_Optional : public DLMS_Object {
public:
    explicit DLMS_Optional(const DLMS_OptionalDescription* description);
    DLMS_Optional(const DLMS_Optional&) = delete;
    DLMS_Optional& operator=(const DLMS_Optional&) = delete;
    DLMS_CLASS_NAME(DLMS_Optional)

    // The inner value, owned by the optional; it exists whether present or
    // not (null only when the inner description cannot create one).
    DLMS_Object* getValue() const { return m_value.get(); }
    // Takes over the value in place of the one held, which is deleted.
    void setValue(DLMS_Object* value) { m_value.set(value); }
    void setPresent(bool present) { m_present = present; }
    bool isPresent() const { return m_present; }
    const DLMS_OptionalDescription* getDescription() const { return m_description; }

    void appendAXDRMessage(AXDR_Message& message) const override;
    // Only the reader's error code: a code of the value itself is not passed on.
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override;

private:
    const DLMS_OptionalDescription* m_description;
    TOptionalByValue<DLMS_Object> m_value;
    bool m_present = false;
};
