#include "lpmconvertercat/framework/ConverterClassKey.h"

#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

std::unique_ptr<ConverterClassKey> ConverterClassKey::fromObject(MorivaObject& object)
{
    const MorivaClassDescr* descr = object.getClassDescr();
    if (!descr)
        return nullptr;
    std::unique_ptr<MorivaClassKey> key(descr->makeKey());
    if (!key)
        return nullptr;
    return std::make_unique<ConverterClassKey>(*key);
}
