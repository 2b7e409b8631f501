#include "meterinterfacecat/morivacat/MorivaAny.h"

#include <ostream>
#include <typeinfo>
#include <vector>

#include "base/StreamReader.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaComposite.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaLoopVisitor.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"

MorivaAny::MorivaAny()
{
    auto* initial = new MorivaInt32;
    initial->setValue(-1);
    addChild(initial);
    initial->attach(static_cast<AdvObserver*>(this), nullptr);
}

MorivaAny::~MorivaAny()
{
    // While this observer is still whole.
    deleteAllChildren();
}

MorivaPart* MorivaAny::create(const MorivaTypeDescr*)
{
    return new MorivaAny;
}

void MorivaAny::updateWithHint(AdvSubject* source, const Hint* hint)
{
    MorivaPart::notify(source, hint);
}

CString MorivaAny::getTypeText() const
{
    return getValuePart() != nullptr ? "class MorivaAny " : "class MorivaAny";
}

bool MorivaAny::isTouched() const
{
    const MorivaPart* held = getValuePart();
    return hasOwnFlags(P_ASWDEFINED) || (held != nullptr && held->hasFlagsDeep(P_ASWDEFINED));
}

void MorivaAny::setFlags(DWORD mask)
{
    setOwnFlags(mask, true);
    if (MorivaPart* held = getValuePart())
        held->setFlagsDeep(mask, true);
}

bool MorivaAny::resetFlaggedDeep(DWORD mask)
{
    MorivaPart* held = getValuePart();
    return held != nullptr && held->resetFlaggedDeep(mask);
}

bool MorivaAny::hasFlagsDeep(DWORD mask) const
{
    const MorivaPart* held = getValuePart();
    return hasOwnFlags(mask) || (held != nullptr && held->hasFlagsDeep(mask));
}

namespace {

// Same kinds at every level, same number of elements in each composite.
bool sameShape(const DescriptionComponent& held, const DescriptionComponent& fresh)
{
    if (typeid(held) != typeid(fresh) || held.getChildCount() != fresh.getChildCount())
        return false;
    for (int i = 0; i < held.getChildCount(); ++i)
        if (!sameShape(*held.getChild(i), *fresh.getChild(i)))
            return false;
    return true;
}

// A composite without description would make its elements anew from the
// data: the values go leaf by leaf into the parts already there.
void takeValues(DescriptionComponent& held, const DescriptionComponent& fresh)
{
    if (held.getChildCount() == 0) {
        if (auto* leaf = dynamic_cast<MorivaPart*>(&held))
            leaf->copyValueFrom(dynamic_cast<const MorivaPart*>(&fresh));
        return;
    }
    for (int i = 0; i < held.getChildCount(); ++i)
        takeValues(*held.getChild(i), *fresh.getChild(i));
}

// The parts of a part the factory made that carry marks in their lines
// (MorivaPartFactory::isMarkedLine), depth-first.
void collectLeaves(MorivaPart& part, std::vector<MorivaPart*>& leaves)
{
    if (dynamic_cast<MorivaComposite*>(&part) == nullptr || part.getChildCount() == 0) {
        leaves.push_back(&part);
        return;
    }
    for (int i = 0; i < part.getChildCount(); ++i)
        if (auto* element = dynamic_cast<MorivaPart*>(part.getChild(i)))
            collectLeaves(*element, leaves);
}

} // namespace

void MorivaAny::setFromDlmsData(const DLMS_Data* data)
{
    MorivaPart* part = MorivaPartFactory::createFromDlmsData(data, getMember());
    MorivaPart* held = getValuePart();
    // A value of the shape already held goes into those parts, so that the
    // models and views bound to them stay valid (and their marks stay): a
    // long buffer read again would otherwise have every row's models and
    // tree items made anew.
    if (part != nullptr && held != nullptr && sameShape(*held, *part)) {
        if (held->getChildCount() == 0)
            held->setFromDlmsData(data);
        else
            takeValues(*held, *part);
        delete part;
        held->setFlagsDeep(getFlags(), true);
        held->notify();
        return;
    }
    const bool heldBefore = held != nullptr;
    deleteAllChildren();
    if (part == nullptr) {
        // The value went: what showed it hears so.
        if (heldBefore)
            notify();
        return;
    }
    addChild(part);
    part->attach(static_cast<AdvObserver*>(this), nullptr);
    part->setTouched(isTouched());
    part->DescriptionComponent::setFlagged(isFlagged());
    part->setFlagsDeep(getFlags(), true);
    part->notify();
}

DLMS_Data* MorivaAny::toDlmsData() const
{
    const MorivaPart* held = getValuePart();
    return held != nullptr ? held->toDlmsData() : nullptr;
}

MorivaPart* MorivaAny::findByIndex(int index, int& counter)
{
    MorivaPart* held = getValuePart();
    return held != nullptr ? held->findByIndex(index, counter) : nullptr;
}

int MorivaAny::indexOf(const MorivaPart* part, int& counter) const
{
    const MorivaPart* held = getValuePart();
    return held != nullptr ? held->indexOf(part, counter) : -1;
}

void MorivaAny::writeToStream(std::ostream& out, int indent) const
{
    // Holding nothing (the meter sent null-data) is written too: a structure
    // that holds this value is read back element by element.
    if (const MorivaPart* held = getValuePart()) {
        held->writeToStream(out, indent);
        return;
    }
    // With its marks, as every part line carries them.
    const CString line = makeIndent(indent) + MorivaPartFactory::kNullDataLine;
    out.write(line.GetString(), line.GetLength());
    writeFlags(out, indent);
    out << " \n";
}

bool MorivaAny::isEqual(const MorivaPart* other) const
{
    const auto* any = dynamic_cast<const MorivaAny*>(other);
    if (any == nullptr)
        return false;
    const MorivaPart* held = getValuePart();
    const MorivaPart* otherHeld = any->getValuePart();
    return held != nullptr && otherHeld != nullptr && held->isEqual(otherHeld);
}

void MorivaAny::setTextValue(StreamReader& reader)
{
    bool touched = false;
    std::vector<Marks> leafMarks;
    if (DLMS_Data* data = MorivaPartFactory::readDlmsData(reader, touched, nullptr, &leafMarks)) {
        setFromDlmsData(data);
        delete data;
    }
    setTouched(touched);
    // The marks of a block's lines go back to the leaves that wrote them.
    if (MorivaPart* held = getValuePart(); held != nullptr && !leafMarks.empty()) {
        std::vector<MorivaPart*> leaves;
        collectLeaves(*held, leaves);
        if (leaves.size() == leafMarks.size())
            for (std::size_t i = 0; i < leaves.size(); ++i)
                leaves[i]->takeMarks(leafMarks[i]);
    }
    if (reader.getToken() == "ASW_Defined")
        setTouched(true);
    else
        reader.ungetToken();
    readFlags(reader);
}

bool MorivaAny::resetValue()
{
    MorivaPart* held = getValuePart();
    return held != nullptr ? held->resetValue() : true;
}

bool MorivaAny::accept(MorivaLoopVisitor* visitor)
{
    if (visitor->wantsAnyParts())
        visitor->visitAny(this);
    return visitor->visitPart(this);
}

void MorivaAny::flagIfTouched()
{
    if (hasOwnFlags(P_ASWDEFINED))
        setOwnFlags(P_FLAG, true);
    else
        clearOwnFlags(P_FLAG, true);
    if (MorivaPart* held = getValuePart())
        held->flagIfTouched();
}

CString MorivaAny::getTextValue(int indent) const
{
    const MorivaPart* held = getValuePart();
    return held != nullptr ? held->getTextValue(indent) : CString();
}

MorivaPart* MorivaAny::findByPath(const CString& path)
{
    MorivaPart* held = getValuePart();
    return held != nullptr ? held->findByPath(path) : nullptr;
}

MorivaPart* MorivaAny::getValuePart() const
{
    return static_cast<MorivaPart*>(getChild(0));
}

void MorivaAny::setValuePart(MorivaPart* part)
{
    deleteAllChildren();
    if (part == nullptr)
        return;
    addChild(part);
    part->setMember(getMember());
    part->attach(static_cast<AdvObserver*>(this), nullptr);
    part->setTouched(isTouched());
    part->DescriptionComponent::setFlagged(isFlagged());
    part->notify();
}

bool MorivaAny::isFlagged() const
{
    return hasFlagsDeep(P_FLAG);
}

void MorivaAny::setFlagged(bool value)
{
    DescriptionComponent::setFlagged(value);
}

void MorivaAny::clearFlagged()
{
    DescriptionComponent::clearFlagged();
}

void MorivaAny::setTouched(bool value)
{
    DescriptionComponent::setTouched(value);
}

void MorivaAny::clearTouched()
{
    DescriptionComponent::clearTouched();
}
