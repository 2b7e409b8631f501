#pragma once
// What the getter of an optional component returns: a non-owning, possibly
// null reference to the component's DLMS_Optional, whose value is a T.
// Destroying it releases nothing.
#include "dlms/types/DLMS_Optional.h"

template <class T>
class DLMS_OptionalRef {
public:
    DLMS_OptionalRef() = default;
    explicit DLMS_OptionalRef(DLMS_Optional* optional) : m_optional(optional) {}

    // Null when the component is missing.
    DLMS_Optional* getOptional() const { return m_optional; }
    bool isNull() const { return m_optional == nullptr; }
    explicit operator bool() const { return m_optional != nullptr; }

    bool isPresent() const { return m_optional && m_optional->isPresent(); }
    // Nothing happens for a missing component.
    void setPresent(bool present) const
    {
        if (m_optional)
            m_optional->setPresent(present);
    }
    // The component value, owned by the PDU; null when missing or of another
    // class.
    T* getValue() const { return m_optional ? dynamic_cast<T*>(m_optional->getValue()) : nullptr; }
    T* operator->() const { return getValue(); }

private:
    DLMS_Optional* m_optional = nullptr;
};
