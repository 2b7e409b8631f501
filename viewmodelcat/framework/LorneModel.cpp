/*
 * Builds a parameter node from a specification text and turns its bound parts into display, print,
 * export and value texts. The constructor reads the Lorne keys and picks up to two parts;
 * valueField then forms the shown value, and getValueString, printText, getOneLineText and
 * getExportText build on it. applyValueString takes a text back into the part. resolveLinks enters
 * the node in the root's Lorne map, so the number must be read before the links are resolved. One
 * file-wide switch, showLorneElements, gates the visibility of these nodes.
 */
#include "viewmodelcat/framework/LorneModel.h"

#include <cmath>

#include "base/Conversion.h"
#include "base/TextFormat.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/LORNEMap.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

bool showLorneElements = true;

CString numberText(std::int64_t value)
{
    CString out;
    textFormat::format(out, "%i", {static_cast<long long>(value)});
    return out;
}

// Half away from zero, so that -2.5 shows as -3 like 2.5 shows as 3.
std::int64_t roundedScaled(double value)
{
    // Adding half away from zero before cutting gives the rounding: 2.4 becomes 2.9 and then 2,
    // while 2.5 becomes 3.0 and then 3.
    return static_cast<std::int64_t>(value < 0 ? std::trunc(value - 0.5) : std::trunc(value + 0.5));
}

// "\n" written as backslash and n in the title or value.
bool replaceEscapedNewlines(CString& text, const char* replacement)
{
    return text.Replace("\\n", replacement) > 0;
}

} // namespace

void setLorneElementsShown(bool flag)
{
    showLorneElements = flag;
}

bool areLorneElementsShown()
{
    return showLorneElements;
}

LorneModel::LorneModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    // Items are separated by '|' and key and value by '=', as in "LORNENR=12|ALWAYSRW=yes". Keys
    // are compared in upper case, and a key without a value gets an empty text.
    for (const CString& item : splitSkippingEmpty(specification, '|')) {
        const std::vector<CString> fields = splitSkippingEmpty(item, '=');
        if (fields.empty())
            continue;
        CString key = fields[0];
        key.MakeUpper();
        const CString value = fields.size() > 1 ? fields[1] : CString();
        if (key == "LORNELINK") {
            setLorneLink(value);
        } else if (key == "LORNENR") {
            m_lorneNumber = stringToLong(value);
        } else if (key == "ENUMVALUES") {
            // The key only switches the enumeration on; the texts come from getEnumValues(), split
            // at commas. Empty texts are kept because the position of a text is the value it
            // stands for.
            m_enumTexts = splitKeepingEmpty(getEnumValues(), ',');
        } else if (key == "ALWAYSRW") {
            m_alwaysRW = value;
            m_alwaysRW.MakeUpper();
        }
    }
    const ModelInfo* info = getModelInfo();
    if (info && info->getPartCount() > 0) {
        MorivaPart* part = info->getPart(0);
        // The first part is either a number or a text, so at most one of the two pointers is set.
        // Part 1 is looked at only for the type LINKED.
        m_numberPart = dynamic_cast<MorivaNumValue*>(part);
        if (!m_numberPart)
            m_textPart = dynamic_cast<MorivaVisibleString*>(part);
        if (getTypeKeyword() == "LINKED" && info->getPartCount() > 1)
            m_linkedPart = dynamic_cast<MorivaVisibleString*>(info->getPart(1));
    }
}

LorneModel::~LorneModel() = default;

CString LorneModel::valueField() const
{
    // A linked text that is not empty wins over the other parts; an empty one falls through to the
    // node's own value.
    if (m_linkedPart && !m_linkedPart->getValue().IsEmpty())
        return m_linkedPart->getValue();
    if (m_textPart)
        return m_textPart->getValue();
    if (!m_numberPart)
        return "BAD SPEC";
    const std::int64_t v = m_numberPart->getValue64();
    if (!m_enumTexts.empty()) {
        // The unsigned cast lets one comparison catch negative values too: -1 becomes 4294967295
        // and shows as "Out Of Range".
        const auto i = static_cast<std::uint32_t>(v);
        return i < m_enumTexts.size() ? m_enumTexts[i] : CString("Out Of Range");
    }
    double d = static_cast<double>(v);
    if (!getScaler().IsEmpty())
        d *= stringToDouble(getScaler());
    // Without a format the value shows as a whole number. A scaler of 0.5 turns 5 into 2.5, shown
    // as 3; without a scaler the value is narrowed to 32 bits instead of rounded.
    if (getFormat().IsEmpty())
        return numberText(getScaler().IsEmpty() ? static_cast<std::int32_t>(v) : roundedScaled(d));
    CString out;
    textFormat::format(out, getFormat(), {d});
    return out;
}

CString LorneModel::getValueString() const
{
    const bool linked = m_linkedPart && !m_linkedPart->getValue().IsEmpty();
    if (!linked && !m_textPart && !m_numberPart)
        return "BAD SPEC|BAD SPEC|BAD SPEC|0|0|0";
    const bool enumerated = !linked && !m_textPart && !m_enumTexts.empty();
    // The order of the fields is fixed: value, Lorne link, Lorne number, enumeration flag,
    // ALWAYSRW text, linked text. applyValueString reads the linked text back from position 5.
    return valueText::join({valueField(), getLorneLink(), numberText(m_lorneNumber), enumerated ? "1" : "0",
                            m_alwaysRW, linked ? m_linkedPart->getValue() : CString()});
}

void LorneModel::applyValueString(const CString& text)
{
    // With a linked part the whole joined value text is expected and only field 5 is stored, or an
    // empty text when there are fewer than six fields. The other two cases take the text as the
    // plain value.
    if (m_linkedPart) {
        const std::vector<CString> fields = valueText::split(text);
        m_linkedPart->setValue(fields.size() > 5 ? fields[5] : CString());
    } else if (m_textPart) {
        m_textPart->setValue(text);
    } else if (m_numberPart) {
        m_numberPart->setValue64(static_cast<std::int64_t>(stringToInt(text)));
    }
}

bool LorneModel::checkRules() const
{
    bool value = false;
    // A number with an enumeration passes only while it is a valid index; without one any number
    // passes. The Lorne number and the Lorne link must be present as well.
    if (m_numberPart)
        value = m_enumTexts.empty() || static_cast<std::uint32_t>(m_numberPart->getValue64()) < m_enumTexts.size();
    else
        value = m_textPart != nullptr;
    return value && (m_numberPart || m_textPart) && m_lorneNumber != 0 && !getLorneLink().IsEmpty();
}

bool LorneModel::getEnumValueText(CString& text) const
{
    if (!m_numberPart)
        return m_textPart != nullptr;
    if (m_enumTexts.empty())
        return true;
    const auto i = static_cast<std::uint32_t>(m_numberPart->getValue64());
    if (i >= m_enumTexts.size())
        return false;
    text = m_enumTexts[i];
    return true;
}

bool LorneModel::isVisible(bool nodeOnly, int first, int last) const
{
    return showLorneElements && Res2ndGenModel::isVisible(nodeOnly, first, last);
}

bool LorneModel::isVisibleInTree(bool nodeOnly) const
{
    return showLorneElements && Res2ndGenModel::isVisibleInTree(nodeOnly);
}

void LorneModel::resolveLinks(NodeModel* root)
{
    NodeModel::resolveLinks(root);
    // The cast through 32 unsigned bits keeps a negative number from being sign-extended in the
    // 64-bit key: -1 registers as 4294967295.
    if (auto* tree = dynamic_cast<RootViewModel*>(root))
        tree->getLorneMap().registerNode(static_cast<std::uint32_t>(m_lorneNumber), this);
}

CString LorneModel::printText() const
{
    CString out;
    textFormat::format(out, "%s \t%s ", {getTitleText(), valueField()});
    const bool broken = replaceEscapedNewlines(out, "\n\t");
    // The print layout follows the text it prints.
    const_cast<LorneModel*>(this)->getPrintShape().labelColumnCount = broken ? 1 : 0;
    return out;
}

CString LorneModel::getOneLineText() const
{
    CString out;
    textFormat::format(out, "%s = %s", {getTitleText(), valueField()});
    replaceEscapedNewlines(out, " ");
    return out;
}

CString LorneModel::getExportText() const
{
    // A node whose rules fail exports an empty text, so its "BAD SPEC" and "Out Of Range" texts
    // stay out of the export.
    return checkRules() ? valueField() : CString();
}
