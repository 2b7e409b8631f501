#include "dlms/types/DLMS_TypeDescription.h"

#include <memory>

DLMS_TypeDescription::DLMS_TypeDescription(DLMS_ObjectFactory factory, const CString& name, DLMS_Encoding encoding,
                                           bool universalTag)
    : m_factory(factory), m_name(name), m_encoding(encoding), m_universalTag(universalTag)
{
}

DLMS_Object* DLMS_TypeDescription::create() const
{
    if (!m_factory)
        return nullptr;
    DLMS_Object* object = m_factory();
    if (object) {
        object->setEncoding(m_encoding);
        object->setTypeDescription(this);
    }
    return object;
}

void DLMS_TypeDescription::setFactory(DLMS_ObjectFactory factory)
{
    m_factory = factory;
    m_probeType.store(nullptr, std::memory_order_release);
}

bool DLMS_TypeDescription::matchesType(const DLMS_Object* object) const
{
    if (!object)
        return false;
    const std::type_info* type = m_probeType.load(std::memory_order_acquire);
    if (!type) {
        std::unique_ptr<DLMS_Object> probe(create());
        if (!probe)
            return false;
        const DLMS_Object& sample = *probe;
        type = &typeid(sample);
        m_probeType.store(type, std::memory_order_release);
    }
    return *type == typeid(*object);
}
