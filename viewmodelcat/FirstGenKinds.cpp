#include "viewmodelcat/FirstGenKinds.h"

#include <functional>
#include <map>

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "viewmodelcat/CurrentValueModel.h"
#include "viewmodelcat/DateModel.h"
#include "viewmodelcat/EnumModels.h"
#include "viewmodelcat/GenericAttributeViewModel.h"
#include "viewmodelcat/LinkedEnumModel.h"
#include "viewmodelcat/ProfileModel.h"
#include "viewmodelcat/ServiceModel.h"
#include "viewmodelcat/StringModels.h"
#include "viewmodelcat/TableModels.h"
#include "viewmodelcat/TypedNumericModels.h"
#include "viewmodelcat/UnitScaleModel.h"
#include "viewmodelcat/ValueModels.h"

namespace {

using Creator = std::function<NodeModel*(const FirstGenRecord&)>;

CString extraToken(const FirstGenRecord& record, size_t i)
{
    return i < record.extraTokens.size() ? record.extraTokens[i] : CString();
}

// A model over the first part when it is of the class the model binds.
template <class Part, class Make>
Creator onFirstPart(Make make)
{
    return [make](const FirstGenRecord& record) -> NodeModel* {
        auto* part = dynamic_cast<Part*>(record.references.getPart(0));
        return part ? make(part, record) : nullptr;
    };
}

// The value part of the first attribute, else the first part.
NodeModel* createDateModel(const FirstGenRecord& record)
{
    const MorivaAttribute* attribute = record.references.getAttribute(0);
    MorivaPart* part = attribute ? attribute->getValuePart() : record.references.getPart(0);
    if (auto* structure = dynamic_cast<MorivaStructure*>(part))
        return new DateModel(structure, record.specification, record.description);
    if (auto* text = dynamic_cast<MorivaVisibleString*>(part))
        return new DateModelVS(text, record.specification);
    return nullptr;
}

// The buffer is the first attribute; the kind and the first part pick the
// strategy.
NodeModel* createProfileModel(const FirstGenRecord& record)
{
    MorivaAttribute* attribute = record.references.getAttribute(0);
    if (!attribute)
        return nullptr;
    ProfileModelStrategy* strategy =
        ProfileModel::createStrategy(record.kind, record.references.getPart(0), record.description);
    return strategy ? new ProfileModel(attribute, record.description, record.specification, strategy) : nullptr;
}

NodeModel* createServiceModel(const FirstGenRecord& record)
{
    MorivaPart* part = record.references.getPart(0);
    if (auto* number = dynamic_cast<MorivaInt8*>(part))
        return new ServiceModel(number, record.specification);
    if (auto* text = dynamic_cast<MorivaVisibleString*>(part))
        return new ServiceModel(text, record.specification);
    return nullptr;
}

template <class Model, class Part>
Creator plain()
{
    return onFirstPart<Part>(
        [](Part* part, const FirstGenRecord& record) -> NodeModel* { return new Model(part, record.specification); });
}

const std::map<CString, Creator>& creators()
{
    static const std::map<CString, Creator> table = {
        {"Int8Model", plain<Int8Model, MorivaInt8>()},
        {"Int16Model", plain<Int16Model, MorivaInt16>()},
        {"Int32Model", plain<Int32Model, MorivaInt32>()},
        {"Int64Model", plain<Int64Model, MorivaInt64>()},
        {"UInt8Model", plain<UInt8Model, MorivaUInt8>()},
        {"UInt16Model", plain<UInt16Model, MorivaUInt16>()},
        {"UInt32Model", plain<UInt32Model, MorivaUInt32>()},
        {"UInt64Model", plain<UInt64Model, MorivaUInt64>()},
        {"OctetStringModel", plain<OctetStringModel, MorivaOctetString>()},
        {"TextOctetStringModel", plain<TextOctetStringModel, MorivaOctetString>()},
        {"VisibleStringModel", onFirstPart<MorivaVisibleString>([](MorivaVisibleString* part, const FirstGenRecord& r)
                                                                    -> NodeModel* {
             return new VisibleStringModel(part, r.specification, false);
         })},
        {"VisibleStringHexModel", plain<VisibleStringHexModel, MorivaVisibleString>()},
        {"ResEnumModel", onFirstPart<MorivaNumValue>([](MorivaNumValue* part, const FirstGenRecord& r) -> NodeModel* {
             return new ResEnumModel(part, r.specification,
                                     static_cast<std::uint16_t>(stringToUInt16(extraToken(r, 0))));
         })},
        {"BoolEnumModel", plain<BoolEnumModel, MorivaBool>()},
        {"EnumCheckBox", plain<EnumCheckBox, MorivaNumValue>()},
        {"HelpIdEnumModel", onFirstPart<MorivaNumValue>([](MorivaNumValue* part, const FirstGenRecord& r)
                                                            -> NodeModel* {
             return new HelpIdEnumModel(part, r.specification, extraToken(r, 0));
         })},
        {"LinkedEnumModel", onFirstPart<MorivaNumValue>([](MorivaNumValue* part, const FirstGenRecord& r)
                                                            -> NodeModel* {
             return new LinkedEnumModel(part, extraToken(r, 0), r.specification);
         })},
        {"NumValueModel", plain<NumValueModel, MorivaNumValue>()},
        {"OSBitViewModel", plain<OSBitViewModel, MorivaOctetString>()},
        {"HugeText", plain<HugeTextModel, MorivaVisibleString>()},
        {"LogicalNameStringModel", plain<LogicalNameStringModel, MorivaVisibleString>()},
        {"CurrentValueModel",
         [](const FirstGenRecord& r) -> NodeModel* {
             MorivaObject* object = r.references.getObject(0);
             return object ? new CurrentValueModel(object, r.specification) : nullptr;
         }},
        {"DateModel", createDateModel},
        {"GenericAttributeViewModel",
         [](const FirstGenRecord& r) -> NodeModel* {
             MorivaAttribute* attribute = r.references.getAttribute(0);
             return attribute ? new GenericAttributeViewModel(attribute, r.specification) : nullptr;
         }},
        {"UnitScaleModel",
         [](const FirstGenRecord& r) -> NodeModel* {
             MorivaAttribute* attribute = r.references.getAttribute(0);
             return UnitScaleModel::isBindable(attribute) ? new UnitScaleModel(attribute, r.specification) : nullptr;
         }},
        {"ServiceModel", createServiceModel},
        {"GenericProfileModel", createProfileModel},
        {"LoadProfileModel", createProfileModel},
        {"IECProfileModel", createProfileModel},
        {"IECProfileModelB", createProfileModel},
        {"DayTableModel", plain<DayTableModel, MorivaOctetString>()},
        {"WeekTableModel", plain<WeekTableModel, MorivaOctetString>()},
        {"SeasonTableModel", plain<SeasonTableModel, MorivaOctetString>()},
        {"SpecialDayTableModel", plain<SpecialDayTableModel, MorivaOctetString>()},
        {"RStringModel",
         [](const FirstGenRecord& r) -> NodeModel* { return new RStringModel(r.references, r.specification); }},
        {"RWStringModel",
         [](const FirstGenRecord& r) -> NodeModel* { return new RWStringModel(r.references, r.specification); }},
    };
    return table;
}

} // namespace

NodeModel* createFirstGenModel(const FirstGenRecord& record)
{
    const auto found = creators().find(record.kind);
    return found == creators().end() ? nullptr : found->second(record);
}

NodeModel* createTypedDefaultModel(MorivaPart* part, const CString& title)
{
    if (auto* p = dynamic_cast<MorivaBool*>(part))
        return new BoolEnumModel(p, title);
    if (auto* p = dynamic_cast<MorivaOctetString*>(part))
        return new OctetStringModel(p, title);
    if (auto* p = dynamic_cast<MorivaVisibleString*>(part))
        return new VisibleStringModel(p, title, false);
    if (auto* p = dynamic_cast<MorivaInt64*>(part))
        return new Int64Model(p, title);
    if (auto* p = dynamic_cast<MorivaInt32*>(part))
        return new Int32Model(p, title);
    if (auto* p = dynamic_cast<MorivaInt16*>(part))
        return new Int16Model(p, title);
    if (auto* p = dynamic_cast<MorivaInt8*>(part))
        return new Int8Model(p, title);
    if (auto* p = dynamic_cast<MorivaUInt64*>(part))
        return new UInt64Model(p, title);
    if (auto* p = dynamic_cast<MorivaUInt32*>(part))
        return new UInt32Model(p, title);
    if (auto* p = dynamic_cast<MorivaUInt16*>(part))
        return new UInt16Model(p, title);
    if (auto* p = dynamic_cast<MorivaUInt8*>(part))
        return new UInt8Model(p, title);
    if (auto* p = dynamic_cast<MorivaEnum*>(part))
        return new MorivaEnumModel(p, title);
    return nullptr;
}
