#include "viewmodelcat/framework/VisualisationInfo.h"

#include <stdexcept>

#include "base/Conversion.h"

void VisualisationInfo::addValue(const CString& text, std::uint16_t value)
{
    m_texts.setText(value, text);
    m_values.push_back(value);
}

std::uint16_t VisualisationInfo::valueAt(int index) const
{
    if (index < 0 || index >= getValueCount())
        throw std::invalid_argument("VisualisationInfo::valueAt: index out of range");
    return m_values[static_cast<std::size_t>(index)];
}

SingletonSlot<VisualisationInfoManger> VisualisationInfoManger::s_slot;

VisualisationInfoManger* VisualisationInfoManger::getInstance()
{
    return s_slot.getOrCreate([] { return new VisualisationInfoManger; });
}

void VisualisationInfoManger::deleteInstance()
{
    s_slot.destroy();
}

VisualisationInfo* VisualisationInfoManger::enter(const CString& key, VisualisationInfo* table)
{
    if (!table)
        return find(key);
    std::unique_ptr<VisualisationInfo> owned(table);
    auto& slot = m_tables[key];
    if (!slot)
        slot = std::move(owned);
    return slot.get();
}

VisualisationInfo* VisualisationInfoManger::find(const CString& key) const
{
    const auto found = m_tables.find(key);
    return found == m_tables.end() ? nullptr : found->second.get();
}

VisualisationInfo* VisualisationInfoManger::registerForType(const std::type_info& type, VisualisationInfo* table)
{
    return enter(type.name(), table);
}

VisualisationInfo* VisualisationInfoManger::findByType(const std::type_info& type) const
{
    return find(type.name());
}

VisualisationInfo* VisualisationInfoManger::registerForNumber(std::uint32_t number, VisualisationInfo* table)
{
    return enter(uint32ToString(number), table);
}

VisualisationInfo* VisualisationInfoManger::findByNumber(std::uint32_t number) const
{
    return find(uint32ToString(number));
}

VisualisationInfo* VisualisationInfoManger::registerForName(const CString& name, VisualisationInfo* table)
{
    return enter(name, table);
}

VisualisationInfo* VisualisationInfoManger::findByName(const CString& name) const
{
    return find(name);
}
