#include "meterinterfacecat/morivacat/MeterInterfaceSeams.h"

#include "meterinterfacecat/morivacat/ObjectInfo.h"
#include "meterinterfacecat/morivacat/RuleBase.h"

const seams::Table& meterInterfaceSeams()
{
    static const seams::Table table = {
        {"meterinterfacecat: rule-factory maker (RuleFactoryBase::setMaker)", RuleFactoryBase::isMakerInstalled},
        {"meterinterfacecat: data-set handlers of requests (ObjectInfo::setDataSetHandlers)",
         ObjectInfo::areDataSetHandlersInstalled},
    };
    return table;
}
