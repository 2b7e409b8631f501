#include "lpmconvertercat/framework/ConversionPartStrategy.h"

#include <string>
#include <vector>

#include "lpmconvertercat/strategies/AccessKeywordTable.h"
#include "lpmconvertercat/framework/ConverterPhase.h"
#include "lpmconvertercat/strategies/FromConst.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"

namespace {

constexpr const char* kConversionPartStrategySource = "lpmconvertercat\\conversionpartstrategy";

bool isNameChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.' ||
           c == '-' || c == '$';
}

// "//" starts a comment to the end of the line, except inside a text in
// double quotes.
CString withoutComments(const CString& text)
{
    std::string out;
    const std::string& in = text.str();
    bool quoted = false;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '\\' && i + 1 < in.size() && in[i + 1] == '"') {
            out += "\\\"";
            ++i;
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        if (!quoted && c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
            while (i < in.size() && in[i] != '\n')
                ++i;
            if (i < in.size())
                out += '\n';
            continue;
        }
        out += c;
    }
    return CString(out.c_str());
}

// The position of the end mark "-1" standing on its own (not inside a
// name such as ABC01-1), or -1.
int findEndMark(const CString& text)
{
    const std::string& s = text.str();
    for (std::size_t at = s.find("-1"); at != std::string::npos; at = s.find("-1", at + 1)) {
        const bool freeBefore = at == 0 || !isNameChar(s[at - 1]);
        const bool freeAfter = at + 2 >= s.size() || !isNameChar(s[at + 2]);
        if (freeBefore && freeAfter)
            return static_cast<int>(at);
    }
    return -1;
}

// The elements of one side: separated by ";" (a run counts as one); a ";"
// at the end leaves an empty last element.
std::vector<CString> splitElements(const CString& text)
{
    std::vector<CString> elements;
    const std::string& s = text.str();
    std::size_t i = 0;
    while (i < s.size() && s[i] == ';')
        ++i;
    while (i < s.size()) {
        const std::size_t end = s.find(';', i);
        CString element(s.substr(i, end == std::string::npos ? std::string::npos : end - i).c_str());
        element.Trim();
        elements.push_back(element);
        if (end == std::string::npos)
            return elements;
        i = end;
        while (i < s.size() && s[i] == ';')
            ++i;
        if (i >= s.size())
            elements.emplace_back();
    }
    return elements;
}

template <class T>
void forEach(const TByValueList<T>& list, auto fn)
{
    for (int i = 0; i < list.getCount(); ++i)
        fn(list.getAt(i));
}

template <class T>
bool anyOf(const TByValueList<T>& list, auto fn)
{
    for (int i = 0; i < list.getCount(); ++i)
        if (fn(list.getAt(i)))
            return true;
    return false;
}

} // namespace

ConversionPartStrategy::~ConversionPartStrategy()
{
    // Cut the link first, so that notifications raised while the strategies
    // die cannot reach this converter.
    forEach(m_left, [](ElementAccessStrategy* s) { s->setConvInfo(nullptr); });
    forEach(m_right, [](ElementAccessStrategy* s) { s->setConvInfo(nullptr); });
    forEach(m_special, [](SpecialElementAccStrat* s) { s->setConvInfo(nullptr); });
    m_special.removeAll();
    m_right.removeAll();
    m_left.removeAll();
}

void ConversionPartStrategy::markPhysicalParts()
{
    forEach(m_right, [](ElementAccessStrategy* s) { s->markDefined(); });
}

bool ConversionPartStrategy::isSelected()
{
    bool selected = false;
    if (getConverterPhase() == 5) {
        forEach(m_right, [&](ElementAccessStrategy* s) { selected = s->isSelectedForPhase() || selected; });
        strategyTrace::warning(kConversionPartStrategySource, __LINE__, "Converter Number %d: Wrong Logical Name", getInfo().getNumber());
        return selected;
    }
    forEach(m_left, [&](ElementAccessStrategy* s) { selected = s->isSelectedForPhase() || selected; });
    forEach(m_special, [&](SpecialElementAccStrat* s) { selected = s->isSelectedForPhase() || selected; });
    return selected;
}

void ConversionPartStrategy::unmarkPhysicalParts()
{
    forEach(m_right, [](ElementAccessStrategy* s) { s->clearDefined(); });
}

bool ConversionPartStrategy::hasNoConstantSource()
{
    return !anyOf(m_left, [](ElementAccessStrategy* s) { return dynamic_cast<FromConst*>(s) != nullptr; });
}

bool ConversionPartStrategy::isAnyFlagged(bool physicalSide, DWORD mask)
{
    if (physicalSide)
        return anyOf(m_right, [mask](ElementAccessStrategy* s) { return s->hasPartFlags(mask); });
    return anyOf(m_left, [mask](ElementAccessStrategy* s) { return s->hasPartFlags(mask); }) ||
           anyOf(m_special, [mask](SpecialElementAccStrat* s) { return s->hasPartFlags(mask); });
}

void ConversionPartStrategy::setFlagsOnParts(bool physicalSide, DWORD mask)
{
    forEach(physicalSide ? m_right : m_left, [mask](ElementAccessStrategy* s) { s->setPartFlags(mask); });
}

void ConversionPartStrategy::clearFlagsOnParts(bool physicalSide, DWORD mask, bool notify)
{
    forEach(physicalSide ? m_right : m_left, [&](ElementAccessStrategy* s) { s->clearPartFlags(mask, notify); });
}

void ConversionPartStrategy::collectLogicalParts(ModelInfo& info)
{
    forEach(m_left, [&](ElementAccessStrategy* s) { s->collectInto(info); });
}

void ConversionPartStrategy::collectPhysicalParts(ModelInfo& info)
{
    forEach(m_right, [&](ElementAccessStrategy* s) { s->collectInto(info); });
}

bool ConversionPartStrategy::parseCommand(const CString& command, MorivaConvInfo& info)
{
    const CString text = withoutComments(command);
    const int vs = text.Find("vs.");
    if (vs < 0) {
        strategyTrace::error(kConversionPartStrategySource, __LINE__, "Unexpected end of conversion command");
        return false;
    }
    CString left = text.Left(vs);
    left.Trim();
    if (left.IsEmpty()) {
        strategyTrace::error(kConversionPartStrategySource, __LINE__, "No left elements found");
        return false;
    }
    if (!parseElementList(left, true, info))
        return false;
    CString right = text.Mid(vs + 3);
    const int end = findEndMark(right);
    if (end >= 0)
        right = right.Left(end);
    right.Trim();
    if (right.IsEmpty()) {
        strategyTrace::error(kConversionPartStrategySource, __LINE__, "No right elements found");
        return false;
    }
    return parseElementList(right, false, info);
}

bool ConversionPartStrategy::parseElementList(const CString& text, bool left, MorivaConvInfo& info)
{
    for (const CString& element : splitElements(text)) {
        ElementAccessStrategy* strategy = createAccessStrategy(element, info, left);
        if (strategy == nullptr) {
            if (left) {
                strategyTrace::error(kConversionPartStrategySource, __LINE__, "Not valid source type: %s", element.GetString());
                forEach(m_left, [](ElementAccessStrategy* s) { s->setConvInfo(nullptr); });
                forEach(m_special, [](SpecialElementAccStrat* s) { s->setConvInfo(nullptr); });
                m_left.removeAll();
                m_special.removeAll();
            } else {
                strategyTrace::error(kConversionPartStrategySource, __LINE__, "Not valid destination part: %s", element.GetString());
                forEach(m_right, [](ElementAccessStrategy* s) { s->setConvInfo(nullptr); });
                m_right.removeAll();
            }
            return false;
        }
        strategy->setPartFlags(MorivaPartFlags::TEMPORARY_VISIBLE);
        if (!left)
            m_right.add(strategy);
        else if (auto* special = dynamic_cast<SpecialElementAccStrat*>(strategy))
            m_special.add(special);
        else
            m_left.add(strategy);
    }
    return true;
}

TNewListIterator<ElementAccessStrategy>* ConversionPartStrategy::newLeftIterator() const
{
    return m_left.createNewIterator(0);
}

TNewListIterator<ElementAccessStrategy>* ConversionPartStrategy::newRightIterator() const
{
    return m_right.createNewIterator(0);
}

bool ConversionPartStrategy::expandArrays(bool fromPhysical, std::int16_t index, bool& beyondEnd)
{
    beyondEnd = false;
    ElementAccessStrategy* source = fromPhysical ? getFirstRight() : getFirstLeft();
    ElementAccessStrategy* destination = fromPhysical ? getFirstLeft() : getFirstRight();
    if (source == nullptr || destination == nullptr)
        return false;
    if (!source->expandArrayElement(index, false, beyondEnd, !fromPhysical))
        return false;
    if (beyondEnd)
        return true;
    bool destinationEnd = false;
    return destination->expandArrayElement(index, true, destinationEnd, fromPhysical);
}
