#include "meterinterfacecat/morivacat/RuleBase.h"

namespace {
RuleFactoryBase::Maker s_maker = nullptr;
}

void RuleFactoryBase::setMaker(Maker maker)
{
    s_maker = maker;
}

bool RuleFactoryBase::isMakerInstalled()
{
    return s_maker != nullptr;
}

std::unique_ptr<RuleFactoryBase> RuleFactoryBase::make()
{
    return s_maker != nullptr ? s_maker() : nullptr;
}
