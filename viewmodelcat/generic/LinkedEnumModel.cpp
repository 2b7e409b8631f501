#include "viewmodelcat/generic/LinkedEnumModel.h"

#include <set>

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/SpecFields.h"

namespace {

constexpr size_t kRadioButtonLimit = 6;

// "1..4;7" allows 1, 2, 3, 4 and 7.
std::set<std::uint32_t> allowedValues(const CString& rangeText)
{
    std::set<std::uint32_t> allowed;
    for (const CString& item : splitKeepingEmpty(rangeText, ';')) {
        const std::vector<CString> pieces = splitKeepingEmpty(item, '.');
        std::int64_t last = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (!pieces[i].IsEmpty()) {
                last = stringToLong(pieces[i]);
                allowed.insert(static_cast<std::uint32_t>(last));
            } else if (i + 1 < pieces.size() && !pieces[i + 1].IsEmpty()) {
                const std::int64_t next = stringToLong(pieces[i + 1]);
                for (std::int64_t v = last + 1; v < next; ++v)
                    allowed.insert(static_cast<std::uint32_t>(v));
            }
        }
    }
    return allowed;
}

} // namespace

LinkedEnumModel::LinkedEnumModel(MorivaNumValue* part, const CString& valueList, const CString& specification)
    : MorivaEnumModel(part, CString()), m_valueList(valueList), m_specification(specification)
{
}

LinkedEnumModel::~LinkedEnumModel()
{
    forgetEntries();
}

void LinkedEnumModel::forgetEntries()
{
    // Detaching tells this model that the entry is gone, which edits the map.
    std::map<std::uint32_t, EnumValue*> entries;
    entries.swap(m_entries);
    for (const auto& [value, entry] : entries)
        entry->detach(this);
    m_configured.clear();
    m_available.clear();
    m_rangeText.Empty();
    m_unavailableMask = 0;
}

void LinkedEnumModel::subjectGone(AdvSubject* subject)
{
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = static_cast<AdvSubject*>(it->second) == subject ? m_entries.erase(it) : std::next(it);
    MorivaEnumModel::subjectGone(subject);
}

void LinkedEnumModel::resolveLinks(NodeModel* root)
{
    MorivaEnumModel::resolveLinks(root);
    forgetEntries();
    const std::vector<CString> values = splitSkippingEmpty(m_valueList, '|');
    const std::vector<CString> pieces = splitSkippingEmpty(m_specification, '|');
    setTitle(pieces.empty() ? CString() : pieces[0]);
    setEnumValues(m_specification, 1);
    if (getEnumValues())
        getEnumValues()->resolve(root);
    const size_t textCount = pieces.empty() ? 0 : pieces.size() - 1;
    std::vector<std::int64_t> configured;
    if (!values.empty()) {
        for (const CString& piece : values)
            configured.push_back(stringToLong(piece));
    } else {
        for (size_t v = 0; v < textCount; ++v)
            configured.push_back(static_cast<std::int64_t>(v));
    }
    for (const std::int64_t value : configured) {
        const auto key = static_cast<std::uint32_t>(value);
        m_configured.push_back(key);
        m_available.push_back(key);
        if (value >= 0 && static_cast<size_t>(value) < textCount && !m_entries.count(key)) {
            EnumValue* entry = getEnumValues() ? getEnumValues()->getAt(static_cast<int>(value)) : nullptr;
            if (entry) {
                entry->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
                m_entries[key] = entry;
            }
        }
    }
}

void LinkedEnumModel::refreshAvailability() const
{
    const CString range = getPart() ? getPart()->getRangeText() : CString();
    if (range == m_rangeText)
        return;
    const std::set<std::uint32_t> allowed = allowedValues(range);
    m_rangeText = range;
    m_available.clear();
    m_unavailableMask = 0;
    for (size_t e = 0; e < m_configured.size(); ++e) {
        if (range.IsEmpty() || allowed.count(m_configured[e]))
            m_available.push_back(m_configured[e]);
        else if (e < 64)
            m_unavailableMask |= std::uint64_t{1} << e;
    }
}

const std::vector<std::uint32_t>& LinkedEnumModel::offered() const
{
    return m_configured.size() < kRadioButtonLimit ? m_configured : m_available;
}

CString LinkedEnumModel::getValueString() const
{
    refreshAvailability();
    const std::vector<std::uint32_t>& values = offered();
    const auto value = static_cast<std::uint32_t>(partValue());
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value)
            return uint32ToString(static_cast<std::uint32_t>(i));
    return kNotOffered;
}

void LinkedEnumModel::setValueString(const CString& text)
{
    refreshAvailability();
    const std::vector<std::uint32_t>& values = offered();
    const std::int32_t position = stringToInt(text);
    if (position >= 0 && static_cast<size_t>(position) < values.size())
        storeValue(values[static_cast<size_t>(position)]);
}

std::uint16_t LinkedEnumModel::viewTypeCode() const
{
    return m_configured.size() < kRadioButtonLimit ? 14 : 8;
}

bool LinkedEnumModel::isEnabled() const
{
    return MorivaEnumModel::isEnabled() && getValueString() != kNotOffered;
}

CString LinkedEnumModel::getValueText(int index) const
{
    refreshAvailability();
    const std::vector<std::uint32_t>& values = offered();
    if (index < 0 || static_cast<size_t>(index) >= values.size())
        return ResEnumModel::outOfRangeText();
    const auto found = m_entries.find(values[static_cast<size_t>(index)]);
    if (found == m_entries.end())
        return ResEnumModel::outOfRangeText();
    return found->second->getText();
}

std::uint16_t LinkedEnumModel::getValueAt(int index) const
{
    const std::vector<std::uint32_t>& values = offered();
    if (index < 0 || static_cast<size_t>(index) >= values.size())
        return 0;
    return static_cast<std::uint16_t>(values[static_cast<size_t>(index)]);
}

int LinkedEnumModel::getLinkedEntryCount() const
{
    refreshAvailability();
    return static_cast<int>(m_available.size());
}

std::uint64_t LinkedEnumModel::accessMask64(int i) const
{
    refreshAvailability();
    const std::uint64_t own = MorivaEnumModel::accessMask64(i);
    if (m_configured.size() >= kRadioButtonLimit)
        return own;
    return own | m_unavailableMask;
}

CString LinkedEnumModel::getOneLineText() const
{
    return getValueText(static_cast<std::uint16_t>(stringToUInt16(getValueString())));
}

CString LinkedEnumModel::printText() const
{
    return "\t" + getOneLineText();
}
