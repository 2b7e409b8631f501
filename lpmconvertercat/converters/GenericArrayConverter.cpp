#include "lpmconvertercat/converters/GenericArrayConverter.h"

#include <limits>

bool GenericArrayConverter::run(bool fromPhysical)
{
    auto* wrapped = dynamic_cast<ConversionPartStrategy*>(&m_wrapped);
    if (!wrapped)
        return false;
    auto update = [&] { return fromPhysical ? wrapped->updateLogicalPart() : wrapped->updatePhysicalPart(); };
    switch (wrapped->getInfo().getAccessKind()) {
    case MorivaConvInfo::ACCESS_PART_REALLOCATION: {
        ElementAccessStrategy* target = wrapped->getFirstRight();
        if (!target || !target->reallocatePartPointer(false))
            return false;
        const bool result = update();
        target->clearBindings();
        return result;
    }
    case MorivaConvInfo::ACCESS_ARRAY_EXPANSION:
        // The element index of an expansion step is 16 bits wide.
        for (int index = 0; index <= std::numeric_limits<std::int16_t>::max(); ++index) {
            bool done = false;
            if (!wrapped->expandArrays(fromPhysical, static_cast<std::int16_t>(index), done))
                return false;
            if (done)
                return true;
            if (!update())
                return false;
        }
        return false;
    default:
        return false;
    }
}
