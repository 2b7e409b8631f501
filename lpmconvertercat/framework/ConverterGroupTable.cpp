#include "lpmconvertercat/framework/ConverterGroupTable.h"

#include "base/StringList.h"
#include "lpmconvertercat/framework/MorivaConverter.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kGroupTableSource = "lpmconvertercat\\convertergrouptable";
}

bool ConverterGroupTable::defineGroups(const CString& groups)
{
    const StringList fields(groups + "|" + kAllGroup, "|", true);
    bool result = true;
    for (int i = 0; i < fields.getCount(); ++i) {
        const CString field = fields.getAt(i);
        const CString name = getField(field, "#", 0, true);
        GroupElement* existing = nullptr;
        if (m_groups.lookup(StringKey(name), existing)) {
            strategyTrace::error(kGroupTableSource, __LINE__, "ConverterGroupTable: Already a Group <%s> defined",
                                 field.GetString());
            result = false;
            continue;
        }
        m_groups.setAt(StringKey(name), new GroupElement);
    }
    return result;
}

bool ConverterGroupTable::addConverter(const CString& groupName, MorivaConverter* converter)
{
    GroupElement* group = nullptr;
    if (!m_groups.lookup(StringKey(groupName), group)) {
        strategyTrace::error(kGroupTableSource, __LINE__, "ConverterGroupTable: Couldn't find Group <%s> in group list",
                             groupName.GetString());
        return false;
    }
    converter->setGroupName(groupName);
    group->add(converter);
    return true;
}

const std::vector<MorivaConverter*>* ConverterGroupTable::getConverters(const CString& groupName) const
{
    GroupElement* group = nullptr;
    if (!m_groups.lookup(StringKey(groupName), group)) {
        strategyTrace::error(kGroupTableSource, __LINE__, "ConverterGroupTable: Couldn't find Group <%s> in group list",
                             groupName.GetString());
        return nullptr;
    }
    return &group->getConverters();
}

bool ConverterGroupTable::isDefined(const CString& groupName) const
{
    GroupElement* group = nullptr;
    return m_groups.lookup(StringKey(groupName), group);
}
