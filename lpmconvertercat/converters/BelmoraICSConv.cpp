#include "lpmconvertercat/converters/BelmoraICSConv.h"

#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {
constexpr const char* kBelmoraICSSource = "lpmconvertercat\\belmoraicsconv";

struct PairSides {
    MorivaArray* first = nullptr;
    MorivaArray* second = nullptr;
    MorivaAttribute* attribute = nullptr;
    MorivaArray* pairs = nullptr;
};

MorivaAttribute* firstAttribute(const TByValueList<ElementAccessStrategy>& side, int position)
{
    return side.getCount() > position ? side.getAt(position)->getAttributeAt(0) : nullptr;
}

MorivaArray* arrayOf(MorivaAttribute* attribute)
{
    return attribute != nullptr ? dynamic_cast<MorivaArray*>(attribute->getValuePart()) : nullptr;
}

bool pairSides(const TByValueList<ElementAccessStrategy>& left, const TByValueList<ElementAccessStrategy>& right,
               PairSides& sides)
{
    sides.first = arrayOf(firstAttribute(left, 0));
    sides.second = arrayOf(firstAttribute(left, 1));
    sides.attribute = firstAttribute(right, 0);
    sides.pairs = arrayOf(sides.attribute);
    return sides.first != nullptr && sides.second != nullptr && sides.pairs != nullptr;
}

// Element i as an octet string; null past the end (getElement would grow
// the array) or for another kind.
MorivaOctetString* octetsAt(MorivaArray& array, int i)
{
    return i < array.getElementCount() ? dynamic_cast<MorivaOctetString*>(array.getElement(i)) : nullptr;
}

// Children 0 and 1 of pair i, both octet strings; false otherwise.
bool pairAt(MorivaArray& pairs, int i, MorivaOctetString*& a, MorivaOctetString*& b)
{
    auto* pair = i < pairs.getElementCount() ? dynamic_cast<MorivaStructure*>(pairs.getElement(i)) : nullptr;
    a = pair != nullptr ? dynamic_cast<MorivaOctetString*>(pair->getElement(0)) : nullptr;
    b = pair != nullptr ? dynamic_cast<MorivaOctetString*>(pair->getElement(1)) : nullptr;
    return a != nullptr && b != nullptr;
}

void copyIfDiffers(MorivaOctetString& target, const ByteArray& bytes)
{
    if (OStrOperations::equalsOctets(target.getValue(), bytes))
        return;
    target.setValue(bytes);
    target.setTouched(true);
    strategyTrace::info(kBelmoraICSSource, __LINE__, "BelmoraICSConv setByteArray function: ASW_Defined flag set");
}

bool failed()
{
    strategyTrace::error(kBelmoraICSSource, __LINE__, "BelmoraICS converter: ERROR ");
    return false;
}
} // namespace

bool BelmoraICSConv::updatePhysicalPart()
{
    PairSides sides;
    if (!pairSides(m_left, m_right, sides))
        return failed();
    const int n = sides.first->getElementCount();
    int i = 0;
    bool done = false;
    // The first empty code ends the list; a missing or foreign element
    // counts as empty.
    for (; i < n; ++i) {
        MorivaOctetString* code = octetsAt(*sides.first, i);
        if (code == nullptr || code->getValue().empty())
            break;
        MorivaOctetString* a = nullptr;
        MorivaOctetString* b = nullptr;
        if (pairAt(*sides.pairs, i, a, b)) {
            MorivaOctetString* other = octetsAt(*sides.second, i);
            copyIfDiffers(*a, code->getValue());
            copyIfDiffers(*b, other != nullptr ? other->getValue() : ByteArray());
            done = true;
        }
    }
    if (i < n && i < sides.pairs->getElementCount()) {
        auto* pair = dynamic_cast<MorivaStructure*>(sides.pairs->getElement(i));
        auto* code = pair != nullptr ? dynamic_cast<MorivaOctetString*>(pair->getElement(0)) : nullptr;
        if (code != nullptr && !code->getValue().empty())
            sides.attribute->setTouched(true);
    }
    if (i != n)
        while (sides.pairs->getElementCount() > i)
            sides.pairs->deleteElement(i);
    return done ? true : failed();
}

bool BelmoraICSConv::updateLogicalPart()
{
    PairSides sides;
    if (!pairSides(m_left, m_right, sides))
        return failed();
    const int n = sides.pairs->getElementCount();
    if (n == 0)
        return failed();
    bool lastCopied = false;
    for (int i = 0; i < n; ++i) {
        MorivaOctetString* a = nullptr;
        MorivaOctetString* b = nullptr;
        lastCopied = pairAt(*sides.pairs, i, a, b);
        if (!lastCopied)
            continue;
        // Growing the lists up to the pair count is what this direction
        // wants; an element of another kind is left alone.
        if (auto* first = dynamic_cast<MorivaOctetString*>(sides.first->getElement(i)))
            first->setValue(a->getValue());
        if (auto* second = dynamic_cast<MorivaOctetString*>(sides.second->getElement(i)))
            second->setValue(b->getValue());
    }
    return lastCopied ? true : failed();
}
