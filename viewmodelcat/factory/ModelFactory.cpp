#include "viewmodelcat/factory/ModelFactory.h"

#include <cstring>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "base/Conversion.h"
#include "base/FileTokenReader.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaBitString.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "viewmodelcat/generic/DisplayListModels.h"
#include "viewmodelcat/generic/DisplayReadoutModel.h"
#include "viewmodelcat/generic/CosemTimeModel.h"
#include "viewmodelcat/generic/EmptyAnyModel.h"
#include "viewmodelcat/generic/EnumModels.h"
#include "viewmodelcat/factory/FirstGenKinds.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "viewmodelcat/framework/VisualisationInfo.h"
#include "viewmodelcat/generic/IdStringModels.h"
#include "viewmodelcat/framework/ResourceViewModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/generic/TableModels.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

namespace {

// The second-generation kinds in comparison order. Their classes belong to
// later parts of the program; until they register, a record of these kinds
// is read whole and stands as an error folder.
constexpr const char* kSecondGenKinds[] = {
    "CaptureObjectList", "DemandMonitor", "DisplayList", "EnergyRegister", "DemandRegister", "ExternalInput",
    "MeasuredQuantity", "OperatingTime", "VoltageMonitor", "CurrentMonitor", "MinPowerFactor",
    "PowerFactorMonitor", "Terminal", "ControlMatrix", "TOU", "MeterReset", "DaylightSaving", "Simple", "Bit",
    "RefEnum", "ValueEnum", "DisplayFormat", "Lorne", "Configuration", "PrimaryValues", "ClockSynch",
    "PowerMonitor", "FrequencyMonitor", "MissingCurrent", "CurrentMonitorQJ", "MissingVoltage", "ShortMessage",
    "IntegrationPeriod", "ExternalReset", "ActiveControlSources", "DisplayResolution", "PrimaryValuesQJ",
    "TerminalFunctionality", "HardwareConfigQJ", "SoftwareConfigQJ", "MeasuredQuantityOKA", "MeasuredQuantityQJ",
    "MeasuredQuantityLedOKAModel", "ConfigurationOKA", "CommunicationSetup", "IDFormat", "DateTime", "SMSTest",
    "RegisterValue", "RegisterModel", "BigDisplayResolution", "LossesRes", "CustomerMagnitudeAdjustment",
    "CTVTErrorCorrection", "CurrentHour", "MeasuredQuantityTAV", "ConfigurationTAV", "GeneralMonitor", "Event",
    "VoltageQualityMonitor", "EventTitle", "PowerFactorConfig", "TerminalTestModeConfig", "DailyReset",
    "PassWordInhibition", "SimpleValue", "ConfigurationBelmora", "LinkedEnumModelEx", "ConfigurationPlyma",
    "ConfigurationCU", "MBUSQuantity", "MBUSAddress", "MBUSConfiguration", "MultiActionScheduler",
    "CoincidentalDemandRegister", "FieldDetectionSignal", "SecondChannelMedium", "GprsCsdSwitching", "TimeWindow",
    "EnergyPulseCountRegister", "DisplayListPlyma", "FormatedCommand", "MeasuredQuantitySummation", "Losses",
    "StartingLoad", "ResetStartTime", "CommunicationSetupCU", "ControlInputAlert", "UnbalanceMonitor",
    "AstronomicalClock", "PredefinedModemSettings", "SignalStrengthProfile", "GPRSRandomization", "APNStruct",
    "TemperatureMonitor", "SealingForLife", "VoltageMonitorEx",
};

// The first-generation element kinds with the number of extra tokens of
// their records.
struct ElementKind {
    const char* name;
    int extraTokens;
};
constexpr ElementKind kElementKinds[] = {
    {"ResEnumModel", 1}, {"TextOctetStringModel", 0}, {"OctetStringModel", 0}, {"DayTableModel", 0},
    {"WeekTableModel", 0}, {"SeasonTableModel", 0}, {"SpecialDayTableModel", 0}, {"IdERegisterModel", 0},
    {"IdStringModel", 0}, {"TariffControlModel", 0}, {"RegisterTarifAssignModel", 3},
    {"GenericAttributeViewModel", 0}, {"ExTarifAssignModel", 3}, {"QuadrantConfigModel", 2},
    {"PhaseConfigModel", 2}, {"ChannelSelectModel", 1}, {"BitModifyModel", 3}, {"BitModify16Model", 3},
    {"MultiBitModify16Model", 3}, {"EnumUInt16Model", 1}, {"FolderModel", 0}, {"VisibleStringModel", 0},
    {"HugeText", 0}, {"LogicalNameStringModel", 0}, {"VisibleStringHexModel", 0}, {"EnumCheckBox", 0},
    {"HelpIdEnumModel", 1}, {"LinkedEnumModel", 1}, {"Int8Model", 0}, {"Int16Model", 0}, {"Int32Model", 0},
    {"Int64Model", 0}, {"UInt8Model", 0}, {"UInt16Model", 0}, {"OSBitViewModel", 0}, {"UInt8BitViewModel", 0},
    {"UInt16BitViewModel", 0}, {"UInt32BitViewModel", 0}, {"UInt64BitViewModel", 0}, {"UInt32Model", 0},
    {"UInt64Model", 0}, {"NumValueModel", 0}, {"ResolutionModel", 2}, {"TarifsignalModel", 3},
    {"BitViewerModel", 3}, {"SeparatorModel", 0}, {"ArrowModel", 0}, {"CurrentValueModel", 0},
    {"UnitScaleModel", 0}, {"DateModel", 0}, {"GenericProfileModel", 0}, {"LoadProfileModel", 0},
    {"IECProfileModel", 0}, {"IECProfileModelB", 0}, {"ServiceModel", 0}, {"TimeSecondModel", 0},
    {"TimeMinuteModel", 0}, {"BoolEnumModel", 0}, {"ResourceViewModel", 0}, {"GSMInstallationMonitorModel", 0},
    {"RStringModel", 0}, {"RWStringModel", 0}, {"PINModel", 0}, {"CommunicationTimeModel", 0},
    {"DateTimeModel", 0},
};

constexpr int kSecondGenCommentLimit = 300;
constexpr int kLineSkipLimit = 2000;

template <class T, size_t N>
const T* findKind(const T (&table)[N], const CString& kind, const char* (*nameOf)(const T&))
{
    for (const T& row : table)
        if (kind == nameOf(row))
            return &row;
    return nullptr;
}

const char* plainName(const char* const& name)
{
    return name;
}

const char* elementName(const ElementKind& row)
{
    return row.name;
}

void skipRestOfLine(std::istream& in, int limit)
{
    for (int i = 0; i < limit; ++i) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof() || c == '\n')
            return;
    }
}

// A quoted comment behind a second-generation record.
void skipTrailingComment(std::istream& in)
{
    for (;;) {
        const int c = in.peek();
        if (c == ' ' || c == '\t') {
            in.get();
            continue;
        }
        if (c == '"')
            skipRestOfLine(in, kSecondGenCommentLimit);
        return;
    }
}

void skipTokens(std::istream& in, int count)
{
    for (int i = 0; i < count; ++i)
        readFileToken(in);
}

CString translatedTitle(const CString& title, const CString& defaultTitle)
{
    CString text = title.IsEmpty() ? defaultTitle : title;
    if (LinkedResourceMgmt* library = LinkedResourceMgmt::peekInstance())
        library->translate(text);
    return text;
}

} // namespace

void readNodeTail(std::istream& in, NodeModel* node, LORNEMap& lorneMap, RootViewModel* root)
{
    node->readLinkFields(in);
    if (root && &lorneMap == &root->getLorneMap())
        root->registerLorneNumber(in, node);
    else
        lorneMap.registerFromStream(in, node);
}

namespace {

// A count larger than the records must not read the file's end line as a
// node: the loader checks that line after the tree.
bool atEndMarker(std::istream& in)
{
    static const std::string marker = std::string(ViewModelInfo::kFormatName) + "_end";
    const auto at = in.tellg();
    std::string word;
    in >> word;
    in.clear();
    in.seekg(at);
    return word == marker;
}

} // namespace

void readChildRecords(std::istream& in, std::uint16_t count, LORNEMap& lorneMap, DeviceDescription* description,
                      RootViewModel* root, const std::function<void(NodeModel*)>& take)
{
    const bool tooDeep = root && root->enterRecord() > RootViewModel::kMaxRecordDepth;
    for (std::uint16_t i = 0; i < count; ++i) {
        // A file cut short announces children it does not hold.
        in >> std::ws;
        if (!in || in.peek() == std::char_traits<char>::eof() || tooDeep || atEndMarker(in))
            break;
        take(createModelFromStream(in, lorneMap, "G", description, root));
    }
    if (root)
        root->leaveRecord();
}

FolderModel* createErrorFolder(const CString& kind)
{
    auto* folder = new FolderModel(static_cast<NodeModel*>(nullptr), "new Folder");
    folder->setTitle(" *** @@ *** " + kind + " *** @@ *** ");
    return folder;
}

bool isErrorFolder(const NodeModel* node)
{
    if (!dynamic_cast<const FolderModel*>(node))
        return false;
    const CString title = node->title();
    return title.Left(12) == " *** @@ *** " && title.Right(12) == " *** @@ *** " && node->childCount() == 0;
}

NodeModel* createSecondGenModelFromStream(std::istream& in, const CString&, DeviceDescription* description,
                                          RootViewModel* root)
{
    const std::streampos start = in.tellg();
    const CString kind = readFileToken(in);
    if (!findKind(kSecondGenKinds, kind, plainName)) {
        in.clear();
        in.seekg(start);
        return nullptr;
    }
    if (!isSecondGenKindBuilt(kind)) {
        // Key, references and specification, then an optional comment.
        skipTokens(in, 3);
        skipTrailingComment(in);
        return createErrorFolder(kind);
    }
    const CString key = readFileToken(in);
    ModelInfo info(description);
    const bool resolved = info.readReferences(in, false);
    const CString specification = readFileToken(in);
    if (!resolved) {
        // The first-generation factory reads it again and ends it.
        in.clear();
        in.seekg(start);
        return nullptr;
    }
    Res2ndGenModel* model = createSecondGenModel(kind, info, specification, root);
    model->setNodeKey(static_cast<std::uint32_t>(stringToLong(key)));
    model->setEnabled(true);
    skipTrailingComment(in);
    return model;
}

NodeModel* createModelFromStream(std::istream& in, LORNEMap& lorneMap, const CString& defaultTitle,
                                 DeviceDescription* description, RootViewModel* root)
{
    if (root)
        root->stepLoadProgress();
    if (NodeModel* model = createSecondGenModelFromStream(in, defaultTitle, description, root))
        return model;

    const CString kind = readFileToken(in);
    if (kind == "ViewModel" || kind == "FolderModelCU") {
        ViewModel* folder = kind == "ViewModel" ? new ViewModel(in, lorneMap, description, root, defaultTitle)
                                                : new FolderModelCU(in, lorneMap, description, root, defaultTitle);
        if (root)
            root->registerModel(folder);
        return folder;
    }
    if (kind == "GroupViewModel") {
        auto* group = new GroupViewModel(in, lorneMap, description, root, defaultTitle);
        if (root)
            root->registerModel(group);
        return group;
    }
    if (kind == "DisplayReadoutFolderModel") {
        auto* folder = new DisplayReadoutFolderModel(in, lorneMap, description, root, defaultTitle);
        if (root)
            root->registerModel(folder);
        return folder;
    }
    if (kind == "DisplayReadoutModel") {
        auto* folder = new DisplayReadoutModel(in, lorneMap, description, root, defaultTitle);
        if (root)
            root->registerModel(folder);
        return folder;
    }
    if (kind == "IEC_MMI_Model") {
        auto* entry = new IEC_MMI_Model(in, lorneMap, description, root, defaultTitle);
        if (!entry->isBound()) {
            delete entry;
            return createErrorFolder(kind);
        }
        if (root)
            root->registerModel(entry);
        return entry;
    }

    const CString key = readFileToken(in);
    const CString references = readFileToken(in);
    const CString title = translatedTitle(readFileToken(in), defaultTitle);
    const ElementKind* row = findKind(kElementKinds, kind, elementName);
    if (!row) {
        skipRestOfLine(in, kLineSkipLimit);
        return createErrorFolder(kind);
    }
    ModelInfo info(description);
    const bool resolved = info.setReferences(references, true, true);
    std::vector<CString> extraTokens;
    for (int i = 0; i < row->extraTokens; ++i)
        extraTokens.push_back(readFileToken(in));

    NodeModel* model = nullptr;
    if (resolved && kind == "FolderModel") {
        if (MorivaObject* object = info.getObject(0))
            model = new FolderModel(object, title);
    } else if (resolved && kind == "ResourceViewModel") {
        model = new ResourceViewModel(info, title, true, 0);
    } else if (resolved) {
        model = createFirstGenModel({kind, info, title, extraTokens, description, &key, root});
    }
    if (!model) {
        // Link fields and Lorne number belong to the failed record too.
        skipTokens(in, 3);
        return createErrorFolder(kind);
    }
    model->setNodeKey(static_cast<std::uint32_t>(stringToLong(key)));
    if (root)
        root->registerModel(model);
    readNodeTail(in, model, lorneMap, root);
    return model;
}

namespace {

// The model kind that a part of this type gets, tested in table order.
const char* defaultKindOf(const MorivaPart* part)
{
    if (dynamic_cast<const MorivaBool*>(part))
        return "BoolEnumModel";
    if (dynamic_cast<const MorivaOctetString*>(part))
        return "OctetStringModel";
    if (dynamic_cast<const MorivaVisibleString*>(part))
        return "VisibleStringModel";
    if (dynamic_cast<const MorivaBitString*>(part))
        return "BitStringModel";
    if (dynamic_cast<const MorivaInt64*>(part))
        return "Int64Model";
    if (dynamic_cast<const MorivaInt32*>(part))
        return "Int32Model";
    if (dynamic_cast<const MorivaInt16*>(part))
        return "Int16Model";
    if (dynamic_cast<const MorivaInt8*>(part))
        return "Int8Model";
    if (dynamic_cast<const MorivaUInt64*>(part))
        return "UInt64Model";
    if (dynamic_cast<const MorivaUInt32*>(part))
        return "UInt32Model";
    if (dynamic_cast<const MorivaUInt16*>(part))
        return "UInt16Model";
    if (dynamic_cast<const MorivaUInt8*>(part))
        return "UInt8Model";
    if (dynamic_cast<const MorivaEnum*>(part))
        return "MorivaEnumModel";
    return nullptr;
}

} // namespace

NodeModel* createDefaultModel(MorivaPart* part, const CString& title)
{
    // Which of the roads below a class of part takes is found once per
    // class: a long buffer's rows would each fail the whole row of casts.
    enum class Road { Typed, Error, Structure, Array, Any, None };
    thread_local std::unordered_map<std::type_index, Road> roads;
    Road road = Road::None;
    if (part) {
        const auto known = roads.find(typeid(*part));
        if (known != roads.end()) {
            road = known->second;
        } else {
            NodeModel* model = createTypedDefaultModel(part, title);
            road = model                                      ? Road::Typed
                   : defaultKindOf(part)                      ? Road::Error
                   : dynamic_cast<MorivaStructure*>(part)     ? Road::Structure
                   : dynamic_cast<MorivaArray*>(part)         ? Road::Array
                   : dynamic_cast<MorivaAny*>(part)           ? Road::Any
                                                              : Road::None;
            roads.emplace(typeid(*part), road);
            if (model)
                return model;
        }
    }
    switch (road) {
    case Road::Typed:
        return createTypedDefaultModel(part, title);
    case Road::Error:
        // A kind whose class is not built shows as the error folder of its kind.
        return createErrorFolder(defaultKindOf(part));
    case Road::Structure:
        return new FolderModel(static_cast<MorivaStructure*>(part), title);
    case Road::Array:
        return new FolderModel(static_cast<MorivaArray*>(part), title);
    case Road::Any:
        if (MorivaPart* held = static_cast<MorivaAny*>(part)->getValuePart())
            return createDefaultModel(held, title);
        return new EmptyAnyModel(static_cast<MorivaAny*>(part), title);
    case Road::None:
        break;
    }
    return new FolderModel(static_cast<NodeModel*>(nullptr), "new Folder");
}

NodeModel* createDefaultModel(MorivaPart* part, const CString& title, const CString& owner, const CString& member,
                              const MorivaTypeDescr* type)
{
    cosemTime::Kind kind = cosemTime::Kind::DateTime;
    if (type && CosemTimeModel::kindOfType(type, kind))
        if (auto* octets = dynamic_cast<MorivaOctetString*>(part))
            return new CosemTimeModel(octets, title, kind);
    auto* enumeration = dynamic_cast<MorivaEnum*>(part);
    if (enumeration && !dynamic_cast<MorivaUnitENUM*>(part))
        if (const VisualisationInfo* texts = StandardEnumModel::textsOf(owner, member))
            return new StandardEnumModel(enumeration, title, *texts);
    return createDefaultModel(part, title);
}

NodeModel* createDefaultModelForMember(MorivaMember* member, const CString& title)
{
    MorivaObject* object = member ? member->getObject() : nullptr;
    const MorivaClassDescr* descr = object ? object->getClassDescr() : nullptr;
    return createDefaultModel(member ? member->getValuePart() : nullptr, title, descr ? descr->getName() : CString(),
                              title, member ? member->getTypeDescr() : nullptr);
}
