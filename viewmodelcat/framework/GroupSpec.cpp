#include "viewmodelcat/framework/GroupSpec.h"

#include <algorithm>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "base/Tracer.h"
#include "viewmodelcat/framework/SpecFields.h"

namespace {

std::vector<CString> nonEmptyFields(const CString& text, const char* delimiter)
{
    const StringList list(text, delimiter, true);
    std::vector<CString> fields;
    for (int i = 0; i < list.getCount(); ++i)
        fields.push_back(list.getAt(i));
    return fields;
}

int indexIn(const std::vector<CString>& texts, const CString& text)
{
    const auto found = std::find(texts.begin(), texts.end(), text);
    return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
}

} // namespace

GroupSpec::GroupSpec(const CString& valuesText, const CString& groupsText)
{
    parse(valuesText, groupsText);
}

void GroupSpec::parse(const CString& valuesText, const CString& groupsText)
{
    m_valuesText = valuesText;
    m_groupsText = groupsText;
    m_values = splitKeepingEmpty(valuesText, '~');
    m_groups.clear();
    // An empty index reads as 0, an index outside the values as an empty
    // text, as the option tables of existing view models expect.
    for (const CString& group : splitKeepingEmpty(groupsText, '~')) {
        std::vector<CString> members;
        for (const CString& index : splitKeepingEmpty(group, '|'))
            members.push_back(getValueText(stringToInt(index)));
        m_groups.push_back(std::move(members));
    }
}

void GroupSpec::setReporter(Tracer* tracer, const CString& prefixFormat, int number)
{
    m_reporter = tracer;
    CString format = prefixFormat;
    if (format.Find("%i") < 0)
        format += " [%i]";
    const int at = format.Find("%i");
    m_reportPrefix = format.Left(at) + int32ToString(number) + format.Mid(at + 2);
}

void GroupSpec::reportFailure(const CString& value, int group) const
{
    if (!m_reporter)
        return;
    CString line;
    line.Format("V[%s]G[%i]", value.GetString(), group);
    m_reporter->trace(m_reportPrefix + line);
}

std::vector<CString> GroupSpec::getGroupValues(int group) const
{
    if (group < 0 || group >= getGroupCount())
        return {};
    return m_groups[static_cast<std::size_t>(group)];
}

bool GroupSpec::isInGroup(int group, const CString& value, bool report) const
{
    const std::vector<CString> members = getGroupValues(group);
    const bool member = indexIn(members, value) >= 0;
    if (!member && report)
        reportFailure(value, group);
    return member;
}

bool GroupSpec::isValidInGroup(int group, const CString& value, int& index, bool report) const
{
    index = -1;
    if (!isInGroup(group, value, report))
        return false;
    index = indexOfValue(value);
    if (index == -1 && report)
        reportFailure(value, group);
    return index != -1;
}

CString GroupSpec::getValueText(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_values.size()))
        return CString();
    return m_values[static_cast<std::size_t>(index)];
}

int GroupSpec::indexOfValue(const CString& value) const
{
    return indexIn(m_values, value);
}

std::vector<CString> GroupSpec::groupEntries(int group) const
{
    const std::vector<CString> groups = nonEmptyFields(m_groupsText, "~");
    if (group < 0 || group >= static_cast<int>(groups.size()))
        return {};
    return nonEmptyFields(groups[static_cast<std::size_t>(group)], "|");
}

CString GroupSpec::getGroupEntry(int group, int k) const
{
    const std::vector<CString> entries = groupEntries(group);
    if (k < 0 || k >= static_cast<int>(entries.size()))
        return CString();
    return entries[static_cast<std::size_t>(k)];
}

int GroupSpec::positionInGroup(int group, const CString& entry) const
{
    return indexIn(group < 0 ? nonEmptyFields(m_valuesText, "~") : groupEntries(group), entry);
}

int GroupSpec::valueIndexInGroup(const CString& value, int group) const
{
    const std::vector<CString> values = nonEmptyFields(m_valuesText, "~");
    const std::vector<CString> entries = group < 0 ? values : groupEntries(group);
    for (const CString& entry : entries) {
        const int index = stringToInt(entry);
        if (index >= 0 && index < static_cast<int>(values.size()) && values[static_cast<std::size_t>(index)] == value)
            return index;
    }
    return -1;
}
