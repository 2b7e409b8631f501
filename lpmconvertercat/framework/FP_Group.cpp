#include "lpmconvertercat/framework/FP_Group.h"

#include <string>
#include <unordered_map>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "base/GeneralFileInfo.h"
#include "base/ResourceMgmt.h"
#include "base/StringList.h"

namespace {

bool beginsWith(const CString& text, const CString& prefix)
{
    return text.Left(prefix.GetLength()) == prefix;
}

void indexKeys(FP_GroupElement& element, std::unordered_map<std::string, FP_GroupElement*>& firstByKey)
{
    firstByKey.try_emplace(element.getKey().str(), &element);
    for (int i = 0; i < element.getChildCount(); ++i)
        indexKeys(*element.getChild(i), firstByKey);
}

FP_GroupElement* findIn(FP_GroupElement& element, const CString& key)
{
    if (element.getKey() == key)
        return &element;
    for (int i = 0; i < element.getChildCount(); ++i)
        if (FP_GroupElement* found = findIn(*element.getChild(i), key))
            return found;
    return nullptr;
}

} // namespace

FP_Group::FP_Group(const CString& configurationId, int accessLevel)
    : m_configurationId(configurationId), m_accessLevel(static_cast<std::int16_t>(accessLevel))
{
}

bool FP_Group::load(GeneralFileInfo* file)
{
    if (!file)
        return false;
    m_sourceName = file->getSourceName();
    m_elements.clear();
    m_firstByKey.clear();
    CString* info = nullptr;
    if (!file->getDeclarations().lookup(StringKey(kInfoKey), info) || !info)
        return true;
    const StringList items(*info, "|", true);
    ParseContext context{items, *file, 0};
    while (context.position < items.getCount())
        parse(context, CString(), nullptr, 0);
    // A link names the first element of its key in pre-order, as
    // findElement finds it; one index of them keeps the links linear.
    for (const auto& element : m_elements)
        indexKeys(*element, m_firstByKey);
    for (const auto& element : m_elements)
        resolveLinks(*element);
    return true;
}

bool FP_Group::accepts(const StringList& fields) const
{
    if (fields.getCount() >= 4 && m_accessLevel < static_cast<std::int16_t>(stringToInt16(fields.getAt(3))))
        return false;
    return fields.getCount() < 3 || !isExcluded(fields.getAt(2));
}

bool FP_Group::isExcluded(const CString& patterns) const
{
    if (m_configurationId.IsEmpty())
        return false;
    const StringList list(patterns, "&", true);
    for (int i = 0; i < list.getCount(); ++i) {
        const CString pattern = list.getAt(i);
        const int length = std::min(pattern.GetLength(), m_configurationId.GetLength());
        bool compared = false;
        bool equal = true;
        for (int c = 0; c < length && equal; ++c) {
            if (pattern[c] == '?')
                continue;
            compared = true;
            equal = pattern[c] == m_configurationId[c];
        }
        if (compared && equal)
            return true;
    }
    return false;
}

CString FP_Group::displayText(GeneralFileInfo& file, const CString& key) const
{
    CString* entry = nullptr;
    if (!file.getDeclarations().lookup(StringKey(key), entry) || !entry)
        return key;
    const int at = entry->Find('@');
    if (at < 0)
        return *entry;
    const CString number = entry->Mid(at + 1);
    const UINT id = number.Left(2).CompareNoCase("0x") == 0
                        ? static_cast<UINT>(std::strtoul(number.Mid(2).GetString(), nullptr, 16))
                        : static_cast<UINT>(std::strtoul(number.GetString(), nullptr, 10));
    CString text;
    if (ResourceMgmt::loadString(text, id) && !text.IsEmpty())
        return text;
    return entry->Left(at);
}

void FP_Group::parse(ParseContext& context, const CString& endMarker, FP_GroupElement* parent, int depth)
{
    const StringList& items = context.items;
    bool created = false;
    // Children follow while the items begin with the parent's key.
    while (context.position < items.getCount() && beginsWith(items.getAt(context.position), endMarker)) {
        if (parent == nullptr && created)
            return;
        const CString item = items.getAt(context.position++);
        const StringList fields(item, "#", false);
        const CString key = fields.getAt(0);
        if (accepts(fields)) {
            const CString own = fields.getAt(1);
            const CString inherited = parent ? parent->getLinks() : CString();
            const CString links = own.IsEmpty() ? inherited : inherited.IsEmpty() ? own : own + "&" + inherited;
            auto element = std::make_unique<FP_GroupElement>(key, displayText(context.file, key), links,
                                                             fields.getAt(2));
            FP_GroupElement* added = element.get();
            if (parent)
                parent->addChild(std::move(element));
            else
                m_elements.push_back(std::move(element));
            created = true;
            if (depth < kMaxDepth)
                parse(context, key, added, depth + 1);
        } else {
            while (context.position < items.getCount() && beginsWith(items.getAt(context.position), key))
                ++context.position;
        }
    }
}

void FP_Group::resolveLinks(FP_GroupElement& element)
{
    const StringList keys(element.getLinks(), "&", true);
    for (int i = 0; i < keys.getCount(); ++i)
        if (FP_GroupElement* required = findElement(keys.getAt(i))) {
            element.addRequired(required);
            required->addRequiredBy(&element);
        }
    for (int i = 0; i < element.getChildCount(); ++i)
        resolveLinks(*element.getChild(i));
}

CString FP_Group::getSelectedKeys() const
{
    CString keys;
    for (const auto& element : m_elements)
        element->appendSelectedKeys(keys);
    return keys.Mid(1);
}

void FP_Group::selectByKeys(const CString& keys, int state)
{
    // One walk for all the elements and one for all the keys: walks of
    // their own would set again what each of them reaches.
    std::vector<FP_GroupElement*> elements;
    for (const auto& element : m_elements)
        elements.push_back(element.get());
    FP_GroupElement::setStates(elements, FP_GroupElement::NOT_SELECTED);
    elements.clear();
    const StringList list(keys, "|", true);
    for (int i = 0; i < list.getCount(); ++i)
        if (FP_GroupElement* element = findElement(list.getAt(i)))
            elements.push_back(element);
    FP_GroupElement::setStates(elements, state);
}

FP_GroupElement* FP_Group::findElement(const CString& key, FP_GroupElement* start) const
{
    if (start)
        return findIn(*start, key);
    const auto found = m_firstByKey.find(key.str());
    return found != m_firstByKey.end() ? found->second : nullptr;
}

FP_GroupElement* FP_Group::getElement(int index) const
{
    if (index < 0 || index >= getElementCount())
        return nullptr;
    return m_elements[static_cast<size_t>(index)].get();
}

FP_GroupElement* FP_Group::getChildElement(int index, int childIndex) const
{
    FP_GroupElement* element = getElement(index);
    return element ? element->getChild(childIndex) : nullptr;
}

void FP_Group::persist(FP_GroupElement& element, const CString& subKey, bool save)
{
    CAppRegistry settings;
    if (save)
        settings.writeNumber(subKey, element.getKey(), static_cast<DWORD>(element.computeState()));
    else
        element.setState(static_cast<int>(settings.readNumber(subKey, element.getKey(), 0)));
    const CString childKey = subKey + "\\" + element.getKey() + "s";
    for (int i = 0; i < element.getChildCount(); ++i)
        persist(*element.getChild(i), childKey, save);
}

void FP_Group::persistStates(bool save)
{
    // The source name comes from the file: it names one key level only.
    CString source = m_sourceName;
    source.Replace('\\', '_');
    source.Replace('/', '_');
    for (const auto& element : m_elements)
        persist(*element, CString(kSettingsKey) + "\\" + source + "\\" + element->getKey(), save);
}
