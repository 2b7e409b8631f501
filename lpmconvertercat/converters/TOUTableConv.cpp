#include "lpmconvertercat/converters/TOUTableConv.h"

#include <memory>

#include "base/StringList.h"
#include "lpmconvertercat/strategies/AccessOStr.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

void markTableElement(DescriptionComponent* node)
{
    node->setTouched(true);
    node->setFlagsDeep(MorivaPartFlags::P_MODIFIED, true);
}

} // namespace

CString TOUTableConv::trimmed(const CString& token)
{
    const std::string& s = token.str();
    const std::size_t first = s.find_first_not_of(" 0");
    return first == std::string::npos ? CString("0") : CString(s.substr(first));
}

MorivaStructure* TOUTableConv::structureAt(MorivaArray& array, int index)
{
    return index < array.getElementCount() ? dynamic_cast<MorivaStructure*>(array.getElement(index)) : nullptr;
}

void TOUTableConv::traceError(int line, const char* text) const
{
    strategyTrace::error(texts().source, line, "%s", text);
}

void TOUTableConv::traceAccessError() const
{
    traceError(__LINE__, texts().accessError);
    if (texts().accessError2)
        traceError(__LINE__, texts().accessError2);
}

bool TOUTableConv::access(ByteArray* text, bool* fixedSize, AccessOStr** table, MorivaArray** array)
{
    bool good = false;
    *table = nullptr;
    *array = nullptr;
    if (m_left.getCount() == 2) {
        if (auto* octets = dynamic_cast<AccessOStr*>(m_left.getAt(1))) {
            bool numberOk = false;
            const long double number = m_left.getAt(0)->getNumber(numberOk);
            const bool textOk = octets->getByteArray(*text);
            *fixedSize = number != 0;
            *table = octets;
            good = numberOk && textOk;
        }
    }
    if (m_right.getCount() == 1) {
        MorivaAttribute* attribute = m_right.getAt(0)->getAttributeAt(0);
        *array = attribute != nullptr ? dynamic_cast<MorivaArray*>(attribute->getValuePart()) : nullptr;
    }
    // Without the physical array there is nothing to convert either way.
    return good && *array != nullptr;
}

bool TOUTableConv::updatePhysicalPart()
{
    ByteArray bytes;
    bool fixedSize = false;
    AccessOStr* table = nullptr;
    MorivaArray* array = nullptr;
    const bool good = access(&bytes, &fixedSize, &table, &array);
    if (array != nullptr)
        array->setTouched(false);
    if (!good) {
        traceAccessError();
        return false;
    }
    const Texts& t = texts();
    const StringList entries(byteArrayToText(bytes), "|", true);
    const int count = fixedSize ? t.fixedCount : entries.getCount();
    bool result = true;
    for (int i = 0; i < count; ++i) {
        const CString entry = i < entries.getCount() ? entries.getAt(i) : CString(t.defaultEntry);
        auto* existing = dynamic_cast<MorivaStructure*>(array->getElement(i));
        std::unique_ptr<MorivaPart> fresh(array->createElement(array->getMember()));
        auto* element = dynamic_cast<MorivaStructure*>(fresh.get());
        if (element == nullptr) {
            traceError(__LINE__, t.noElement);
            result = false;
            continue;
        }
        const StringList tokens(entry, "=%.", true);
        if (tokens.getCount() != t.tokens) {
            traceError(__LINE__, t.tokenCount);
            result = false;
            continue;
        }
        const Fill fill = fillElement(*element, tokens);
        if (fill == Fill::PartsMissing) {
            traceError(__LINE__, t.partsMissing);
            result = false;
            continue;
        }
        if (fill == Fill::ConversionFailed) {
            // A value that did not convert is not written at all.
            result = false;
            continue;
        }
        if (existing != nullptr) {
            if (!existing->isEqual(element)) {
                existing->copyValueFrom(element);
                markTableElement(existing);
            }
        } else {
            array->appendElement(fresh.release());
            markTableElement(array);
        }
    }
    while (array->getElementCount() > count) {
        markTableElement(array);
        array->deleteElement(array->getElementCount() - 1);
    }
    return result;
}

bool TOUTableConv::updateLogicalPart()
{
    ByteArray bytes;
    bool fixedSize = false;
    AccessOStr* table = nullptr;
    MorivaArray* array = nullptr;
    if (!access(&bytes, &fixedSize, &table, &array)) {
        traceAccessError();
        return false;
    }
    CString text;
    for (int i = 0; i < array->getElementCount(); ++i) {
        CString entry;
        const Entry kind = formatEntry(*array, i, entry);
        if (kind == Entry::Invalid)
            return false;
        if (kind == Entry::End)
            break;
        text += entry + "|";
    }
    ByteArray octets;
    appendTextToByteArray(text, octets);
    if (!table->setByteArray(octets)) {
        traceError(__LINE__, texts().writeError);
        return false;
    }
    return true;
}
