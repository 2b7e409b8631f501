#include "dlms/types/DLMS_ShortNameList.h"

#include "dlms/types/AXDR_Message.h"
#include "dlms/types/DLMS_VariableAccessSpecification.h"

CString dlmsListWrapperTrace(DLMS_Object& object, DLMS_SequenceOf& list, const CString& prefix, BYTE level,
                             const CString& name, bool withPositions, int position)
{
    CString positions;
    int valuePosition = position;
    if (withPositions) {
        const int countChars = 2 * AXDR_Message::lengthFormSize(static_cast<DWORD>(list.getElementCount()));
        valuePosition = position + countChars;
        object.setPositions(-1, position, valuePosition);
        positions = object.getPositionText(2 * object.getSize() - countChars, countChars);
    }
    const CString line = object.DLMS_Object::getTraceText(positions, level, name, false, position);
    return prefix + list.getTraceText(line, static_cast<BYTE>(level + 1), CString(), withPositions, valuePosition);
}

CString dlmsTaggedChoiceTrace(DLMS_Object& object, DLMS_Choice* choice, const CString& prefix, BYTE level,
                              const CString& name, bool withPositions, int position)
{
    CString positions;
    if (withPositions) {
        object.setPositions(-1, -1, -1);
        if (choice) {
            object.setTagPosition(position);
            object.setValuePosition(position + 2);
            positions = object.getPositionText(2 * object.getSize() - 2, -1);
        } else {
            positions = object.getPositionText(0, -1);
        }
    }
    const CString line = object.DLMS_Object::getTraceText(positions, level, name, false, position);
    if (!choice)
        return prefix + line + "\n";
    return prefix + choice->getTraceText(line, static_cast<BYTE>(level + 1), CString(), withPositions, position);
}

DLMS_Object* dlmsRemoveVariable(DLMS_SequenceOf* entries, DLMS_SequenceOf* values, std::int16_t shortName)
{
    DLMS_Object* taken = nullptr;
    if (!entries || !values)
        return taken;
    for (int i = 0; i < entries->getElementCount();) {
        const auto* entry = dynamic_cast<const DLMS_VariableAccessSpecification*>(entries->getElement(i));
        const DLMS_ObjectName* name = entry ? entry->asVariableName() : nullptr;
        if (!name || name->getValue() != shortName) {
            ++i;
            continue;
        }
        delete entries->removeElement(i);
        if (DLMS_Object* value = values->removeElement(i)) {
            delete taken;
            taken = value;
        }
    }
    return taken;
}

void dlmsRemoveValue(DLMS_SequenceOf* values, DLMS_Object* value)
{
    if (!values || !value)
        return;
    bool found = false;
    for (int i = values->getElementCount() - 1; i >= 0; --i) {
        if (values->getElement(i) == value) {
            values->removeElement(i);
            found = true;
        }
    }
    if (found)
        delete value;
}
