#include "rules/Rule.h"

#include <algorithm>
#include <ostream>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "base/StringList.h"
#include "meterinterfacecat/morivacat/DeviceDescriptionBase.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaPartTree.h"

Rule::Rule() : ErrorHandlerInterface(kErrorCategory) {}

Rule::~Rule()
{
    detachParts(nullptr, this);
    m_parts.clear();
}

MorivaPart* Rule::getPart(int index) const
{
    return index >= 0 && index < getPartCount() ? m_parts[static_cast<size_t>(index)] : nullptr;
}

CString Rule::getPartRef(int index) const
{
    return index >= 0 && index < static_cast<int>(m_partRefs.size()) ? m_partRefs[static_cast<size_t>(index)]
                                                                       : CString();
}

void Rule::evaluate()
{
    m_busy = true;
    if (m_updateRule)
        applyUpdate();
    else
        check();
    pushState();
    m_busy = false;
}

void Rule::update()
{
    if (!m_busy)
        evaluate();
}

bool Rule::evaluateForObserver(AdvObserver* /*observer*/)
{
    update();
    return isValid();
}

const Rule::Attachment* Rule::findAttachment(const AdvSubject* subject) const
{
    for (const Attachment& a : m_attached)
        if (a.part != nullptr && static_cast<const AdvSubject*>(a.part) == subject)
            return &a;
    return nullptr;
}

void Rule::updateWithHint(AdvSubject* subject, const Hint* hint)
{
    if (!isObservedSource(subject))
        return;
    const int id = hint != nullptr ? hint->getId() : 0;
    if (!m_busy && (hint == nullptr || (id != HINT_RULE_STATE && id != HINT_FIELD_PARAM)))
        evaluate();
    if (hint != nullptr && id == HINT_STATE_FLAGS && !m_stateHookBusy) {
        m_stateHookBusy = true;
        onStateFieldChanged();
        m_stateHookBusy = false;
    }
}

bool Rule::isObservedSource(const AdvSubject* subject) const
{
    // Parts that are only tracked, and every part of a rule that does not
    // observe, evaluate nothing.
    if (!m_observer)
        return false;
    const Attachment* a = findAttachment(subject);
    return a == nullptr || a->observed;
}

void Rule::subjectGone(AdvSubject* subject)
{
    for (MorivaPart*& part : m_parts)
        if (part != nullptr && static_cast<AdvSubject*>(part) == subject)
            part = nullptr;
    for (Attachment& a : m_attached)
        if (a.part != nullptr && static_cast<AdvSubject*>(a.part) == subject)
            a.part = nullptr;
    RuleBase::subjectGone(subject);
}

bool Rule::checkPart(MorivaPart* /*part*/)
{
    if (m_observer)
        return isValid();
    if (m_updateRule)
        applyUpdate();
    return check();
}

CString Rule::getDescription()
{
    CString text;
    text.Format("%i\t%s\t", getNumber(), (CString("class ") + getClassName()).GetString());
    for (size_t i = 0; i < m_partRefs.size(); ++i) {
        if (i > 0)
            text += ";";
        text += m_partRefs[i];
    }
    return text;
}

void Rule::pushState()
{
    if (m_valid == m_lastPushedValid)
        return;
    // A part may go away inside the notification of another one.
    const std::vector<MorivaPart*> parts = m_parts;
    for (MorivaPart* part : parts) {
        if (part == nullptr || std::find(m_parts.begin(), m_parts.end(), part) == m_parts.end())
            continue;
        const Hint hint(HINT_RULE_STATE);
        part->notify(part, &hint);
    }
    m_lastPushedValid = m_valid;
}

void Rule::attachParts(DeviceDescriptionBase* /*description*/, Rule* rule)
{
    for (MorivaPart* part : m_parts) {
        if (part == nullptr)
            continue;
        part->attachFirst(rule, nullptr);
        part->addRule(rule);
        m_attached.push_back(Attachment{part, m_observer, true});
    }
}

void Rule::trackPart(MorivaPart* part)
{
    if (part == nullptr)
        return;
    part->attachFirst(this, nullptr);
    m_attached.push_back(Attachment{part, false, false});
}

void Rule::observePart(MorivaPart* part)
{
    if (part == nullptr)
        return;
    part->attachFirst(this, nullptr);
    m_attached.push_back(Attachment{part, true, false});
}

void Rule::attachListed(MorivaPart* part, bool observed)
{
    if (part == nullptr)
        return;
    for (Attachment& a : m_attached)
        if (a.part == part) {
            a.observed = a.observed || observed;
            return;
        }
    part->attachFirst(this, nullptr);
    part->addRule(this);
    m_attached.push_back(Attachment{part, observed, true});
}

void Rule::detachParts(DeviceDescriptionBase* /*description*/, Rule* rule)
{
    const std::vector<Attachment> attached = m_attached;
    m_attached.clear();
    for (const Attachment& a : attached)
        if (a.part != nullptr && a.listed)
            a.part->removeRule(rule);
    for (const Attachment& a : attached)
        if (a.part != nullptr)
            a.part->detach(rule);
}

void Rule::unbind(DeviceDescriptionBase* description)
{
    // Detaching clears the typed pointers registered with the observer.
    detachParts(description, this);
}

void Rule::writeIndent(std::ostream& out, int count)
{
    for (int i = 0; i < count; ++i)
        out << '\t';
}

MorivaPart* Rule::resolvePart(DeviceDescriptionBase* description, const CString& reference)
{
    auto* tree = dynamic_cast<MorivaPartTree*>(description);
    return tree != nullptr && !reference.IsEmpty() ? tree->findPart(reference) : nullptr;
}

bool Rule::resolveParts(DeviceDescriptionBase* description, int count, std::vector<MorivaPart*>& parts) const
{
    parts.clear();
    for (int i = 0; i < count; ++i) {
        MorivaPart* part = resolvePart(description, getPartRef(i));
        if (part == nullptr) {
            parts.clear();
            return false;
        }
        parts.push_back(part);
    }
    return true;
}

void Rule::bindResolved(DeviceDescriptionBase* description, const std::vector<MorivaPart*>& parts)
{
    for (MorivaPart* part : parts)
        addPart(part);
    attachParts(description, this);
    takePointers();
    update();
}

void Rule::copyCommonTo(Rule& clone, bool withUpdateFlag) const
{
    clone.m_partRefs = m_partRefs;
    clone.m_observer = m_observer;
    if (withUpdateFlag)
        clone.m_updateRule = m_updateRule;
}

// --- text form

void Rule::read(StreamReader& reader)
{
    readCommon(reader);
}

void Rule::readCommon(StreamReader& reader)
{
    setNumber(stringToInt(reader.getToken()));
    m_updateRule = stringToInt(readKeyValue(reader)) != 0;
    m_observer = stringToInt(readKeyValue(reader)) != 0;
    readPartRefs(reader);
}

void Rule::readPartRefs(StreamReader& reader)
{
    const CString value = readKeyValue(reader);
    if (value.IsEmpty())
        return;
    StringList fields(value, ";", true);
    for (int i = 0; i < fields.getCount(); ++i)
        m_partRefs.push_back(fields.getAt(i));
}

CString Rule::readKeyValue(StreamReader& reader)
{
    reader.getToken();
    return reader.getToken();
}

void Rule::writeText(std::ostream& out, int indent)
{
    writeCommon(out, this, indent);
    writeKeys(out, indent);
}

void Rule::writeCommon(std::ostream& out, const Rule* rule, int indent) const
{
    writeIndent(out, indent);
    out << "class " << rule->getClassName() << ' ' << static_cast<unsigned>(getNumber()) << " \n";
    writeKeyLine(out, indent, "UpdateRule", m_updateRule ? "1" : "0");
    writeKeyLine(out, indent, "Observer", m_observer ? "1" : "0");
    CString refs;
    for (size_t i = 0; i < m_partRefs.size(); ++i) {
        if (i > 0)
            refs += ";";
        refs += m_partRefs[i];
    }
    writeQuotedKeyLine(out, indent, "PartRefs", refs);
}

void Rule::writeKeyLine(std::ostream& out, int indent, const char* key, const CString& value)
{
    writeIndent(out, indent + 1);
    out << key << ' ' << value.GetString() << " \n";
}

void Rule::writeQuotedKeyLine(std::ostream& out, int indent, const char* key, const CString& value)
{
    writeKeyLine(out, indent, key, "\"" + value + "\"");
}

// --- value records

void Range::write(std::ostream& out) const
{
    out << m_low;
    if (m_low != m_high)
        out << ".." << m_high;
}

void UINT8Range::init(BYTE a, BYTE b)
{
    m_low = std::min(a, b);
    m_high = std::max(a, b);
}

void UINT8Range::write(std::ostream& out) const
{
    out << static_cast<char>(m_low);
    if (m_low != m_high)
        out << ".." << static_cast<char>(m_high);
}

void RangesLink::write(std::ostream& out) const
{
    out << static_cast<char>(m_first) << '-' << static_cast<char>(m_second);
}

// --- list texts

namespace ruleText {

std::vector<Range> parseRanges(const CString& text)
{
    std::vector<Range> ranges;
    StringList items(text, ";", true);
    for (int i = 0; i < items.getCount(); ++i) {
        StringList bounds(items.getAt(i), ".", true);
        if (bounds.getCount() == 1) {
            const double v = stringToDouble(bounds.getAt(0));
            ranges.emplace_back(v, v);
        } else if (bounds.getCount() == 2) {
            const double a = stringToDouble(bounds.getAt(0));
            const double b = stringToDouble(bounds.getAt(1));
            ranges.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    return ranges;
}

std::vector<UINT8Range> parseByteRanges(const CString& text)
{
    std::vector<UINT8Range> ranges;
    StringList items(text, ";", true);
    for (int i = 0; i < items.getCount(); ++i) {
        StringList bounds(items.getAt(i), ".", true);
        if (bounds.getCount() != 1 && bounds.getCount() != 2)
            continue;
        const auto a = static_cast<BYTE>(stringToUInt8(bounds.getAt(0)));
        const auto b = static_cast<BYTE>(stringToUInt8(bounds.getAt(bounds.getCount() - 1)));
        UINT8Range range;
        range.init(a, b);
        ranges.push_back(range);
    }
    return ranges;
}

std::vector<RangesLink> parseLinks(const CString& text)
{
    std::vector<RangesLink> links;
    StringList items(text, ";", true);
    for (int i = 0; i < items.getCount(); ++i) {
        StringList pieces(items.getAt(i), "-", true);
        if (pieces.getCount() == 0)
            continue;
        const auto first = static_cast<BYTE>(stringToUInt8(pieces.getAt(0)));
        const auto second = pieces.getCount() >= 2 ? static_cast<BYTE>(stringToUInt8(pieces.getAt(1))) : first;
        links.emplace_back(first, second);
    }
    return links;
}

CString parseCharSet(const CString& definition, CString& usedText)
{
    CString set;
    CString text = definition;
    if (const int run = text.Find(";;;"); run >= 0) {
        set += ';';
        text.Delete(run, 2);
    }
    if (!usedText.IsEmpty())
        usedText += ";";
    usedText += text;

    auto add = [&set](unsigned char c) {
        if (set.Find(static_cast<char>(c)) < 0)
            set += static_cast<char>(c);
    };
    int start = 0;
    while (start <= text.GetLength()) {
        int end = text.Find(';', start);
        if (end < 0)
            end = text.GetLength();
        const CString item = text.Mid(start, end - start);
        if (const int dots = item.Find(".."); dots >= 0) {
            // A side without a character starts or ends the span at code 0.
            const auto a = static_cast<unsigned char>(dots > 0 ? item[dots - 1] : '\0');
            const auto b = static_cast<unsigned char>(dots + 2 < item.GetLength() ? item[dots + 2] : '\0');
            for (unsigned c = std::min(a, b); c <= std::max(a, b); ++c)
                if (c != 0)
                    add(static_cast<unsigned char>(c));
        } else {
            for (int k = 0; k < item.GetLength(); ++k)
                add(static_cast<unsigned char>(item[k]));
        }
        start = end + 1;
    }
    return set;
}

} // namespace ruleText
