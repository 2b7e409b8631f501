#include "meterinterfacecat/morivacat/MorivaComposite.h"

#include <cstdio>
#include <memory>
#include <ostream>

#include "base/ErrorHandlerInterface.h"
#include "base/StreamReader.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaLoopVisitor.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"

namespace {
void put(std::ostream& out, const CString& text)
{
    out.write(text.GetString(), text.GetLength());
}
} // namespace

MorivaPart* MorivaComposite::elementAt(int index) const
{
    if (index < 0 || index >= getChildCount())
        return nullptr;
    return dynamic_cast<MorivaPart*>(getChild(index));
}

void MorivaComposite::adoptElement(MorivaPart* part)
{
    addChild(part);
    part->setMember(getMember());
    attachTo(part);
}

MorivaPart* MorivaComposite::findByIndex(int index, int& counter)
{
    for (int i = 0; i < getChildCount(); ++i) {
        if (MorivaPart* element = elementAt(i)) {
            if (MorivaPart* found = element->findByIndex(index, counter))
                return found;
        }
    }
    return nullptr;
}

int MorivaComposite::indexOf(const MorivaPart* part, int& counter) const
{
    for (int i = 0; i < getChildCount(); ++i) {
        if (const MorivaPart* element = elementAt(i)) {
            const int found = element->indexOf(part, counter);
            if (found >= 0)
                return found;
        }
    }
    return -1;
}

bool MorivaComposite::checkRules()
{
    for (int i = 0; i < getChildCount(); ++i) {
        MorivaPart* element = elementAt(i);
        if (element != nullptr && !element->checkRules())
            return false;
    }
    return true;
}

bool MorivaComposite::isEqual(const MorivaPart* other) const
{
    const auto* composite = dynamic_cast<const MorivaComposite*>(other);
    if (composite == nullptr || composite->getElementCount() != getElementCount())
        return false;
    bool equal = true;
    for (int i = 0; i < getChildCount(); ++i) {
        const MorivaPart* mine = elementAt(i);
        const MorivaPart* theirs = composite->elementAt(i);
        if (mine == nullptr || theirs == nullptr ? mine != theirs : mine->isNotEqual(theirs))
            equal = false;
    }
    return equal;
}

bool MorivaComposite::resetValue()
{
    bool all = true;
    for (int i = 0; i < getChildCount(); ++i) {
        MorivaPart* element = elementAt(i);
        if (element != nullptr && !element->resetValue())
            all = false;
    }
    return all;
}

void MorivaComposite::flagIfTouched()
{
    setFlagged(isTouched());
    for (int i = 0; i < getChildCount(); ++i) {
        if (MorivaPart* element = elementAt(i))
            element->setFlagged(element->isTouched());
    }
}

void MorivaComposite::setMember(MorivaMember* member)
{
    MorivaPart::setMember(member);
    for (int i = 0; i < getChildCount(); ++i) {
        if (MorivaPart* element = elementAt(i))
            element->setMember(member);
    }
}

CString MorivaComposite::getTextValue(int indent) const
{
    CString text = makeIndent(indent);
    text += dynamic_cast<const MorivaArray*>(this) != nullptr ? "Array[" : "Struct[";
    text.AppendFormat("%d]", getElementCount());
    for (int i = 0; i < getChildCount(); ++i) {
        if (const MorivaPart* element = elementAt(i))
            text += "\r\n" + element->getTextValue(indent + 1);
    }
    return text;
}

MorivaPart* MorivaComposite::getElement(int)
{
    return nullptr;
}

void MorivaComposite::deleteElement(int index)
{
    if (index >= 0 && index < getChildCount())
        deleteChild(index);
}

void MorivaComposite::updateWithHint(AdvSubject* source, const Hint* hint)
{
    MorivaPart::notify(source, hint);
}

void MorivaComposite::writeBlock(std::ostream& out, int indent) const
{
    const std::unique_ptr<DLMS_Data> data(toDlmsData());
    const CString className = data != nullptr && data->getValue() != nullptr ? data->getValue()->getRuntimeClassName()
                                                                             : CString("class DLMS_SequenceOf");
    CString begin = makeIndent(indent) + "begin " + className + " with ";
    begin.AppendFormat("%4d", getElementCount());
    put(out, begin + " Elements \n");
    for (int i = 0; i < getChildCount(); ++i) {
        if (const MorivaPart* element = elementAt(i))
            element->writeToStream(out, indent + 1);
    }
    put(out, makeIndent(indent) + "end " + className);
    // An empty block has no line of an element to carry its marks: its end
    // line carries them (an unmarked one stays as it always was).
    if (getElementCount() == 0 && (isTouched() || isFieldParam() || isFlagged() || hasOwnFlags(VALUE_FROM_METER)))
        writeFlags(out, indent);
    put(out, " \n");
}

CString MorivaComposite::readBlockHeader(StreamReader& reader) const
{
    reader.getToken(); // begin
    reader.getToken(); // class
    const CString className = reader.getToken();
    reader.getToken(); // with
    const CString count = reader.getToken();
    reader.getToken(); // Elements
    if (className != "DLMS_SequenceOf")
        reportToMember("Wrong Type: expected DLMS_SequenceOf - " + className);
    return count;
}

bool MorivaComposite::readElement(MorivaPart& element, StreamReader& reader) const
{
    // A reader that put its last word back may no longer say it is at the
    // end; an element that consumed nothing ran into the end.
    const std::int64_t before = reader.getPosition();
    element.setTextValue(reader);
    if (reader.getPosition() != before)
        return true;
    reportDamage();
    return false;
}

bool MorivaComposite::readBlockTrailer(StreamReader& reader)
{
    reader.getToken(); // end
    reader.getToken(); // class
    const CString className = reader.getToken();
    if (className.IsEmpty() && reader.isEof()) {
        reportDamage();
        return false;
    }
    const Marks marks = readMarks(reader);
    if (getElementCount() == 0)
        takeMarks(marks);
    return true;
}

void MorivaComposite::reportDamage() const
{
    reportToMember("Damaged value: the input ends inside a DLMS_SequenceOf block");
}

void MorivaComposite::addObjectError(DWORD code, const StreamReader* reader) const
{
    const MorivaMember* member = getMember();
    if (member != nullptr && member->getObjectErrorHandler() != nullptr)
        member->getObjectErrorHandler()->setError(code, SEVERITY_ERROR,
                                                  reader != nullptr ? member->placeInFile(*reader) : CString());
}

bool MorivaComposite::accept(MorivaLoopVisitor* visitor)
{
    bool result = true;
    if (visitor->wantsComposites())
        result = visitor->visitComposite(this);
    for (int i = 0; i < getElementCount(); ++i) {
        if (MorivaPart* element = elementAt(i))
            result = visitor->visitPart(element);
    }
    return result;
}
