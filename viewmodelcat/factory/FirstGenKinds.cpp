#include "viewmodelcat/factory/FirstGenKinds.h"

#include <functional>
#include <map>

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaBitString.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "viewmodelcat/generic/BitModels.h"
#include "viewmodelcat/generic/ChoiceModels.h"
#include "viewmodelcat/generic/CurrentValueModel.h"
#include "viewmodelcat/generic/DateModel.h"
#include "viewmodelcat/generic/DisplayListModels.h"
#include "viewmodelcat/generic/EnumModels.h"
#include "viewmodelcat/generic/GenericAttributeViewModel.h"
#include "viewmodelcat/generic/IdStringModels.h"
#include "viewmodelcat/generic/LinkedEnumModel.h"
#include "viewmodelcat/profiles/ProfileModel.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationTimeModel.h"
#include "viewmodelcat/resourcemodelbased/communication/GSMInstallationMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PINModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DateTimeModel.h"
#include "viewmodelcat/generic/ServiceModel.h"
#include "viewmodelcat/generic/StringModels.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/generic/TableModels.h"
#include "viewmodelcat/generic/TariffModels.h"
#include "viewmodelcat/generic/TimeArrowModels.h"
#include "viewmodelcat/generic/TypedNumericModels.h"
#include "viewmodelcat/generic/UnitScaleModel.h"
#include "viewmodelcat/generic/ValueModels.h"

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

// The first n parts when all are of the class; empty otherwise.
template <class Part>
std::vector<Part*> partsOf(const FirstGenRecord& record, int n)
{
    std::vector<Part*> parts;
    for (int i = 0; i < n; ++i) {
        auto* part = dynamic_cast<Part*>(record.references.getPart(i));
        if (!part)
            return {};
        parts.push_back(part);
    }
    return parts;
}

template <class Part>
std::vector<MorivaNumValue*> numbersOf(const FirstGenRecord& record, int n)
{
    const std::vector<Part*> parts = partsOf<Part>(record, n);
    return {parts.begin(), parts.end()};
}

// A bit field without bits has no lowest bit to count in.
template <class Model, class Part, class Mask>
Creator bitField(Mask (*readMask)(const CString&))
{
    return onFirstPart<Part>([readMask](Part* part, const FirstGenRecord& r) -> NodeModel* {
        const Mask mask = readMask(extraToken(r, 2));
        return mask == 0 ? nullptr
                         : new Model(part, r.specification, extraToken(r, 0), extraToken(r, 1), mask);
    });
}

NodeModel* createMultiBitModify16(const FirstGenRecord& r)
{
    const int count = r.references.getPartCount();
    const std::vector<MorivaUInt16*> parts = partsOf<MorivaUInt16>(r, count);
    const std::uint16_t mask = static_cast<std::uint16_t>(stringToUInt16(extraToken(r, 2)));
    if (count == 0 || parts.empty() || mask == 0)
        return nullptr;
    return new MultiBitModify16Model(parts, r.specification, extraToken(r, 0), extraToken(r, 1), mask);
}

NodeModel* createTarifsignal(const FirstGenRecord& r)
{
    const std::vector<MorivaUInt8*> parts = partsOf<MorivaUInt8>(r, 2);
    if (parts.empty())
        return nullptr;
    return new TarifsignalModel(parts[0], parts[1], static_cast<std::uint8_t>(stringToUInt8(extraToken(r, 0))),
                                r.specification, extraToken(r, 1), extraToken(r, 2));
}

template <class Model, class Part, class Mask>
Creator tarifAssign(Mask (*readMask)(const CString&))
{
    return [readMask](const FirstGenRecord& r) -> NodeModel* {
        const std::vector<MorivaNumValue*> parts = numbersOf<Part>(r, 4);
        if (parts.empty())
            return nullptr;
        return new Model(parts, r.specification, extraToken(r, 0), extraToken(r, 1),
                         readMask(extraToken(r, 2)));
    };
}

std::uint8_t readMask8(const CString& text)
{
    return static_cast<std::uint8_t>(stringToInt8(text));
}

std::uint16_t readMask16(const CString& text)
{
    return static_cast<std::uint16_t>(stringToUInt16(text));
}

std::uint32_t readMask32(const CString& text)
{
    return static_cast<std::uint32_t>(stringToLong(text));
}

NodeModel* createTimeModel(const FirstGenRecord& r, const char* unit)
{
    auto* part = dynamic_cast<MorivaNumValue*>(r.references.getPart(0));
    return part ? new TimeModel(part, r.specification + unit) : nullptr;
}

NodeModel* createArrowModel(const FirstGenRecord& r)
{
    auto* model = new ArrowModel(r.description, r.key ? uint32ToString(static_cast<std::uint32_t>(stringToLong(*r.key)))
                                                      : CString("0"),
                                 r.specification);
    if (r.root)
        r.root->addArrowModel(model);
    return model;
}

NodeModel* createUInt64BitView(const FirstGenRecord& r)
{
    auto* part = dynamic_cast<MorivaUInt64*>(r.references.getPart(0));
    if (!part)
        return nullptr;
    return new UInt64BitViewModel(part, dynamic_cast<MorivaNumValue*>(r.references.getPart(1)), r.specification);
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
        {"BitViewerModel", onFirstPart<MorivaInt8>([](MorivaInt8* part, const FirstGenRecord& r) -> NodeModel* {
             return new BitViewerModel(part, r.specification, static_cast<std::uint8_t>(stringToInt8(extraToken(r, 0))),
                                       extraToken(r, 1), static_cast<std::uint16_t>(stringToUInt16(extraToken(r, 2))));
         })},
        {"UInt8BitViewModel", plain<UInt8BitViewModel, MorivaUInt8>()},
        {"UInt16BitViewModel", onFirstPart<MorivaUInt16>([](MorivaUInt16* part, const FirstGenRecord& r) -> NodeModel* {
             return new UInt16BitViewModel(part, r.specification, r.description);
         })},
        {"UInt32BitViewModel", plain<UInt32BitViewModel, MorivaUInt32>()},
        {"UInt64BitViewModel", createUInt64BitView},
        {"TimeSecondModel", [](const FirstGenRecord& r) { return createTimeModel(r, "|Sec"); }},
        {"TimeMinuteModel", [](const FirstGenRecord& r) { return createTimeModel(r, "|Min"); }},
        {"ArrowModel", createArrowModel},
        {"IdERegisterModel",
         [](const FirstGenRecord& r) -> NodeModel* {
             auto* identification = dynamic_cast<MorivaOctetString*>(r.references.getPart(0));
             auto* name = dynamic_cast<MorivaOctetString*>(r.references.getPart(1));
             auto* mark = dynamic_cast<MorivaUInt16*>(r.references.getPart(2));
             MorivaObject* object = r.references.getObject(0);
             if (!identification || !name || !mark || !object)
                 return nullptr;
             return new IdERegisterModel(identification, name, mark, object, r.specification);
         }},
        {"IdStringModel",
         [](const FirstGenRecord& r) -> NodeModel* {
             MorivaPart* part = r.references.getPart(0);
             if (auto* octets = dynamic_cast<MorivaOctetString*>(part))
                 return new IdStringModel(octets, r.specification);
             if (auto* text = dynamic_cast<MorivaVisibleString*>(part))
                 return new IdStringModel(text, r.specification);
             return nullptr;
         }},
        {"SeparatorModel", [](const FirstGenRecord&) -> NodeModel* { return new SeparatorModel; }},
        {"EnumUInt16Model", onFirstPart<MorivaUInt16>([](MorivaUInt16* part, const FirstGenRecord& r) -> NodeModel* {
             return new EnumUInt16Model(part, r.specification, extraToken(r, 0));
         })},
        {"ChannelSelectModel", onFirstPart<MorivaUInt8>([](MorivaUInt8* part, const FirstGenRecord& r) -> NodeModel* {
             return new ChannelSelectModel(part, r.specification, extraToken(r, 0));
         })},
        {"PhaseConfigModel", onFirstPart<MorivaUInt16>([](MorivaUInt16* part, const FirstGenRecord& r) -> NodeModel* {
             return new PhaseConfigModel(part, r.specification, extraToken(r, 0), extraToken(r, 1));
         })},
        {"QuadrantConfigModel", onFirstPart<MorivaUInt16>([](MorivaUInt16* part, const FirstGenRecord& r)
                                                              -> NodeModel* {
             return new QuadrantConfigModel(part, r.specification, extraToken(r, 0), extraToken(r, 1));
         })},
        {"ResolutionModel", onFirstPart<MorivaUInt8>([](MorivaUInt8* part, const FirstGenRecord& r) -> NodeModel* {
             return new ResolutionModel(part, r.specification, extraToken(r, 0), extraToken(r, 1));
         })},
        {"BitModifyModel", bitField<BitModifyModel, MorivaUInt8>(readMask8)},
        {"BitModify16Model", bitField<BitModify16Model, MorivaUInt16>(readMask16)},
        {"MultiBitModify16Model", createMultiBitModify16},
        {"ExTarifAssignModel", tarifAssign<ExTarifAssignModel, MorivaUInt16>(readMask16)},
        {"RegisterTarifAssignModel", tarifAssign<RegisterTarifAssignModel, MorivaUInt32>(readMask32)},
        {"TarifsignalModel", createTarifsignal},
        {"TariffControlModel", plain<TariffControlModel, MorivaOctetString>()},
        {"DayTableModel", plain<DayTableModel, MorivaOctetString>()},
        {"WeekTableModel", plain<WeekTableModel, MorivaOctetString>()},
        {"SeasonTableModel", plain<SeasonTableModel, MorivaOctetString>()},
        {"SpecialDayTableModel", plain<SpecialDayTableModel, MorivaOctetString>()},
        {"RStringModel",
         [](const FirstGenRecord& r) -> NodeModel* { return new RStringModel(r.references, r.specification); }},
        {"RWStringModel",
         [](const FirstGenRecord& r) -> NodeModel* { return new RWStringModel(r.references, r.specification); }},
        {"DateTimeModel",
         [](const FirstGenRecord& r) -> NodeModel* { return new DateTimeModel(r.references, r.specification); }},
        {"CommunicationTimeModel",
         [](const FirstGenRecord& r) -> NodeModel* {
             auto* model = new CommunicationTimeModel(r.references, r.specification);
             // Preparation stores the window the unit can take.
             if (r.root)
                 r.root->addToPrepareGroup4(model);
             return model;
         }},
        {"GSMInstallationMonitorModel",
         [](const FirstGenRecord& r) -> NodeModel* {
             return new GSMInstallationMonitorModel(r.references, r.specification);
         }},
        {"PINModel", [](const FirstGenRecord& r) -> NodeModel* { return new PINModel(r.references, r.specification); }},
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
    if (auto* p = dynamic_cast<MorivaBitString*>(part))
        return new BitStringModel(p, title);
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
    if (auto* p = dynamic_cast<MorivaUnitENUM*>(part))
        return new UnitEnumModel(p, title);
    if (auto* p = dynamic_cast<MorivaEnum*>(part))
        return new MorivaEnumModel(p, title);
    return nullptr;
}
