#include "lpmconvertercat/converters/IECListParts.h"

#include "lpmconvertercat/strategies/AccessAttribute.h"
#include "lpmconvertercat/strategies/AccessOStr.h"
#include "lpmconvertercat/strategies/AccessRefMAP.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace iecList {

bool takeStrategies(const TByValueList<ElementAccessStrategy>& left, int listPosition,
                    const TByValueList<ElementAccessStrategy>& right, Sides& sides)
{
    if (left.getCount() <= listPosition || right.getCount() < 1)
        return false;
    sides.codes = dynamic_cast<AccessRefMAP*>(left.getAt(0));
    auto* list = dynamic_cast<AccessAttribute*>(left.getAt(listPosition));
    sides.physicalStrategy = dynamic_cast<AccessOStr*>(right.getAt(0));
    sides.attribute = list != nullptr ? list->getAttributeAt(0) : nullptr;
    return sides.codes != nullptr && list != nullptr && sides.physicalStrategy != nullptr;
}

bool takeParts(Sides& sides)
{
    sides.list = sides.attribute != nullptr ? dynamic_cast<MorivaArray*>(sides.attribute->getValuePart()) : nullptr;
    sides.physical = dynamic_cast<MorivaOctetString*>(sides.physicalStrategy->getPartAt(0));
    return sides.list != nullptr && sides.physical != nullptr;
}

std::vector<CString> entryTexts(MorivaArray& list)
{
    std::vector<CString> texts;
    const int n = list.getElementCount();
    for (int i = 0; i < n; ++i) {
        if (auto* element = dynamic_cast<MorivaVisibleString*>(list.getElement(i))) {
            CString text = element->getValue();
            text.Remove('$');
            texts.push_back(text);
        }
    }
    return texts;
}

BYTE codeOf(const AccessRefMAP& codes, const CString& entry)
{
    return static_cast<BYTE>(stringToInt(codes.mapToRight(entry)) & 0xFF);
}

void writeBack(const std::vector<CString>& names, Sides& sides)
{
    int index = 0;
    bool changed = false;
    for (const CString& name : names)
        changed = AccessAttribute::writeTextElement(name, sides.list, index) || changed;
    // Cut to what was written: a code without a text leaves no stale entry
    // behind at the end.
    while (sides.list->getElementCount() > index)
        sides.list->deleteElement(index);
    if (changed) {
        sides.attribute->setTouched(true);
        sides.attribute->setFlagsDeep(MorivaPartFlags::P_MODIFIED, true);
    }
}

} // namespace iecList
