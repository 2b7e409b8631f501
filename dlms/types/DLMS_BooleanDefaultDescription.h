#pragma once
// The description of a boolean component with a DEFAULT.
#include "dlms/types/DLMS_Boolean.h"
#include "dlms/types/DLMS_TypeDescription.h"

class DLMS_BooleanDefaultDescription : public DLMS_TypeDescription {
public:
    DLMS_BooleanDefaultDescription(bool defaultValue, const CString& name);

    bool getDefault() const { return m_default; }

    // A new DLMS_BooleanDefault holding the default (value false).
    DLMS_Object* create() const override;

private:
    bool m_default;
};
