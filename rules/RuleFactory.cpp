#include "rules/RuleFactory.h"

#include "base/StreamReader.h"
#include "rules/CheckRules.h"
#include "rules/ConditionalRules.h"
#include "rules/DeviceRules.h"
#include "rules/IdentifierRules.h"
#include "rules/InscriptionRules.h"
#include "rules/MainRules.h"
#include "rules/RatioRule.h"

RuleFactory::RuleFactory()
{
    add(EnumDependenciesRule::kClassName, &EnumDependenciesRule::create);
    add(RangeRule::kClassName, &RangeRule::create);
    add(MaxDifferenceRule::kClassName, &MaxDifferenceRule::create);
    add(CharSetRule::kClassName, &CharSetRule::create);
    add(StringFormatRule::kClassName, &StringFormatRule::create);
    add(MinMaxSizeRule::kClassName, &MinMaxSizeRule::create);
    add(UpdateRule_IDDependency::kClassName, &UpdateRule_IDDependency::create);
    add(UpdateRule_IDInc::kClassName, &UpdateRule_IDInc::create);
    add(UpdateRule_SetEqual::kClassName, &UpdateRule_SetEqual::create);
    add(UpdateRule_TInputs1::kClassName, &UpdateRule_TInputs1::create);
    add(UpdateRule_TInputs2::kClassName, &UpdateRule_TInputs2::create);
    add(UpdateRule_ImpulseLength::kClassName, &UpdateRule_ImpulseLength::create);
    add(UpdateRule_TariffSignal::kClassName, &UpdateRule_TariffSignal::create);
    add(UpdateRule_Phases::kClassName, &UpdateRule_Phases::create);
    add(UpdateRule_Nippers::kClassName, &UpdateRule_Nippers::create);
    add(UpdateRule_IECIdentification::kClassName, &UpdateRule_IECIdentification::create);
    add(UpdateRule_SetEmpty::kClassName, &UpdateRule_SetEmpty::create);
    add(UpdateRule_HelpClampInscription::kClassName, &UpdateRule_HelpClampInscription::create);
    add(UpdateRule_Timeoutput::kClassName, &UpdateRule_Timeoutput::create);
    add(UpdateRule_Ratio::kClassName, &UpdateRule_Ratio::create);
    add(UpdateRule_ERegUnit::kClassName, &UpdateRule_ERegUnit::create);
    add(CondUpdateLNRule_CopyUInt8::kClassName, &CondUpdateLNRule_CopyUInt8::create);
    add(CondUpdateRule_EnumCondSetInt::kClassName, &CondUpdateRule_EnumCondSetInt::create);
    add(CondUpdateLNRule_SetMeasInfo::kClassName, &CondUpdateLNRule_SetMeasInfo::create);
    add(CondUpdateLNRule_CopyEnum::kClassName, &CondUpdateLNRule_CopyEnum::create);
    add(CondUpdateLNRule_SetUInt8::kClassName, &CondUpdateLNRule_SetUInt8::create);
    add(CondUpdateRule_EnumCondHandleTwoEnums::kClassName, &CondUpdateRule_EnumCondHandleTwoEnums::create);
    add(NumVal_TestRange::kClassName, &NumVal_TestRange::create);
    add(NumVal_TestDependency::kClassName, &NumVal_TestDependency::create);
    add(NumVal_ForceInRange::kClassName, &NumVal_ForceInRange::create);
    add(NumVal_Reset::kClassName, &NumVal_Reset::create);
    add(NumVal_Set::kClassName, &NumVal_Set::create);
    add(NumVal_CopySource::kClassName, &NumVal_CopySource::create);
    add(NumVal_SourceDependentSet::kClassName, &NumVal_SourceDependentSet::create);
    add(SetView::kClassName, &SetView::create);
    add(Str_TestContent::kClassName, &Str_TestContent::create);
    add(Str_TestEquality::kClassName, &Str_TestEquality::create);
    add(Str_Reset::kClassName, &Str_Reset::create);
    add(Str_Set::kClassName, &Str_Set::create);
    add(Str_CopySource::kClassName, &Str_CopySource::create);
}

void RuleFactory::add(const char* className, Creator create)
{
    Entry* entry = nullptr;
    if (m_creators.lookup(StringKey(className), entry))
        entry->create = create;
    else
        m_creators.setAt(StringKey(className), new Entry{create});
}

bool RuleFactory::isRegistered(const CString& className) const
{
    Entry* entry = nullptr;
    return m_creators.lookup(StringKey(className), entry);
}

RuleBase* RuleFactory::createRule(StreamReader& reader)
{
    setLastError(CString());
    CString token;
    do {
        token = reader.getToken();
    } while (token != "class" && !reader.isEof() && !reader.isTooLong());
    if (reader.isTooLong()) {
        CString text;
        text.Format("Rule text with a token too long in line %d", reader.getLineNumber());
        setLastError(text);
        return nullptr;
    }
    if (token != "class")
        return nullptr;
    const int line = reader.getLineNumber();
    const CString name = reader.getToken();
    Entry* entry = nullptr;
    if (!m_creators.lookup(StringKey(name), entry)) {
        CString text;
        text.Format("Unknown rule class <%s> in line %d", name.GetString(), line);
        setLastError(text);
        return nullptr;
    }
    Rule* rule = entry->create();
    if (rule != nullptr)
        rule->read(reader);
    return rule;
}

std::unique_ptr<RuleFactoryBase> RuleFactory::make()
{
    return std::make_unique<RuleFactory>();
}

void RuleFactory::install()
{
    RuleFactoryBase::setMaker(&RuleFactory::make);
}
