#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityQJModel.h"

#include <cstring>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"
#include "viewmodelcat/resourcemodelbased/measurement/QuantityBinding.h"

namespace {

constexpr const char* kTables[][2] = {
    {"1~2~3~4", "0|1~0|1|2~0|1|3~0|1|2|3~0~1~3"},
    {"1|15|1~2|15|2~2|1|0~2|2|0~2|4|0~2|8|0~1|9|0~1|6|0~3|9|0~3|6|0~3|1|0~3|2|0~3|4|0~3|8|0~2|3|0~2|12|0~2|9|0~2|"
     "6|0~10|15|0~11|15|0~6|15|0~8|15|0~9|15|0~7|15|0~12|9|0~12|6|0~13|3|0~13|12|0~15|0|0~15|0|1~15|0|2~15|0|3~15|"
     "0|4~15|0|5~14|9|0~14|6|0~1|15|1~2|15|2",
     "6|7~2|3|4|5|14|15|16|17~8|9~8|9|10|11|12|13~20|21~20|21|22|23|24|25|26|27~0~1~14|15|16|17~28~29~30~31~32~33~"
     "34~35~18|19~36|37"},
    {"1~2~3~4", "0|1|2|3~3~3~3"},
};

constexpr const char* kTableReports[] = {"Processing Out of Range", "Measured Quantity Out of Range",
                                         "Phases Out of Range"};

// The quantities of the losses object, in the order of the quadrant
// operation that selects them, with the member each is kept in.
constexpr const char* kLossesObjectTypes = "TLA,TLR,PCA,NCA,PCR,NCR";
constexpr const char* kLossesMembers[] = {"TotalLossesActive.0",  "TotalLossesReactive.0", "PositiveNetActive.0",
                                          "NegativeNetActive.0",  "PositiveNetReactive.0", "NegativeNetReactive.0"};
constexpr const char* kBruttoNettoMembers[] = {".BruttoNetto.0", ".BruttoNettoACTPCA.0", ".BruttoNettoACTNCA.0",
                                               ".BruttoNettoREAPCR.0", ".BruttoNettoREANCR.0"};
// Types whose register is in the meter whatever its object says.
constexpr const char* kAlwaysRegistered = "EFA,EFR,NLA,OLA";

struct TypeDefault {
    const char* type;
    const char* definition;
};

constexpr TypeDefault kTypeDefaults[] = {
    {"+A", "1|9|0|4"},     {"-A", "1|6|0|4"},     {"+R", "2|3|0|4"},      {"-R", "2|12|0|4"},
    {"+RI", "2|1|0|4"},    {"+RC", "2|2|0|4"},    {"-RI", "2|4|0|4"},     {"-RC", "2|8|0|4"},
    {"+S", "3|9|0|4"},     {"-S", "3|6|0|4"},     {"+SI", "3|1|0|4"},     {"+SC", "3|2|0|4"},
    {"-SI", "3|4|0|4"},    {"-SC", "3|8|0|4"},    {"CU", "10|15|0|4"},    {"FE", "11|15|0|4"},
    {"EFA", "1|15|1|4"},   {"EFR", "2|15|2|4"},   {"NLA", "8|15|0|4"},    {"OLA", "6|15|0|4"},
    {"NLR", "9|15|0|4"},   {"OLR", "7|15|0|4"},   {"+TLA", "12|9|0|4"},   {"-TLA", "12|6|0|4"},
    {"+TLR", "13|3|0|4"},  {"-TLR", "13|12|0|4"}, {"TLA", "15|0|0|4"},    {"TLR", "15|0|1|4"},
    {"PCA", "15|0|2|4"},   {"NCA", "15|0|3|4"},   {"PCR", "15|0|4|4"},    {"NCR", "15|0|5|4"},
    {"+THD", "14|9|0|4"},  {"-THD", "14|6|0|4"},  {"+A--A", "1|15|1|4"},  {"+R--R", "2|15|2|4"},
};

// MV numbers of a typed definition without one: with and without quadrant
// split.
struct TypeMvNumber {
    const char* type;
    int split;
    int plain;
};

constexpr TypeMvNumber kMvNumbers[] = {
    {"+A", 1, 1},  {"-A", 2, 2},  {"+R", 11, 3}, {"-R", 12, 4},  {"+RI", 3, 0},  {"-RI", 4, 0},
    {"+RC", 5, 0}, {"-RC", 6, 0}, {"NLA", 7, 5}, {"OLA", 8, 6},  {"+TLA", 9, 7}, {"-TLA", 10, 8},
};

std::vector<CString> nonEmptyEntries(const CString& list)
{
    std::vector<CString> entries;
    for (const CString& entry : splitKeepingEmpty(list, ','))
        if (!entry.IsEmpty())
            entries.push_back(entry);
    return entries;
}

} // namespace

MeasuredQuantityQJModel::MeasuredQuantityQJModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_mvAddressRange(std::make_unique<RangeSpec>("INT=1;255", false, true))
{
    for (const auto& table : kTables)
        m_tables.push_back(std::make_unique<GroupSpec>(table[0], table[1]));
    quantityBinding::takeRoleNames(getModelInfo(), {{"MQT", &m_quantityName},
                                                    {"ERT", &m_registerName},
                                                    {"MMS", &m_lossesName},
                                                    {"CAD", &m_currentDemandName},
                                                    {"LAD", &m_lastDemandName}});
    m_demandPair = !m_currentDemandName.IsEmpty() && !m_lastDemandName.IsEmpty();
    if (m_quantityName.IsEmpty() || m_registerName.IsEmpty())
        return;
    const CString& q = m_quantityName;
    const CString& r = m_registerName;
    std::vector<CString> paths = {q + ".Processing.0", q + ".Phase.0",           q + ".Quadrants.0",
                                  q + ".QuadrantOperation.0", r + ".MeasuredQuantity1.0", r + ".MVAddress.0"};
    // Without both demand registers there is nothing of theirs to bind.
    if (m_demandPair) {
        paths.push_back(m_currentDemandName + ".MeasuredQuantity1.0");
        paths.push_back(m_lastDemandName + ".MeasuredQuantity1.0");
    }
    ModelInfo* info = getModelInfo();
    std::vector<MorivaPart*> parts = quantityBinding::resolveEach(info ? info->getDeviceDescription() : nullptr, paths);
    bool resolved = true;
    for (MorivaPart* part : parts)
        resolved = resolved && part;
    setEnabled(resolved);
    parts.resize(8, nullptr);
    m_processing = dynamic_cast<MorivaNumValue*>(parts[0]);
    m_phase = dynamic_cast<MorivaNumValue*>(parts[1]);
    m_quadrants = dynamic_cast<MorivaNumValue*>(parts[2]);
    m_operation = dynamic_cast<MorivaNumValue*>(parts[3]);
    m_registerInput = dynamic_cast<MorivaVisibleString*>(parts[4]);
    m_mvAddress = dynamic_cast<MorivaNumValue*>(parts[5]);
    m_currentDemandInput = dynamic_cast<MorivaVisibleString*>(parts[6]);
    m_lastDemandInput = dynamic_cast<MorivaVisibleString*>(parts[7]);
    for (const auto& table : m_tables)
        addGroupSpec(table.get());
    addRangeSpec(m_mvAddressRange.get());
    setObservedObject(m_registerInput);
    watchDynamicName(m_registerName);
    watchElement("CFG01.UserConfiguration.0", true);
    watchElement("ERC01", true);
    if (!m_lossesName.IsEmpty()) {
        const std::vector<CString> types = splitKeepingEmpty(kLossesObjectTypes, ',');
        for (size_t i = 0; i < types.size(); ++i) {
            if (getTypeKeyword().CompareNoCase(types[i]) != 0)
                continue;
            watchElement(m_lossesName + "." + kLossesMembers[i], true);
            for (const char* member : kBruttoNettoMembers)
                watchElement(m_lossesName + member, true);
        }
    }
    const DD_Helper* helper = getDDHelper();
    if (getTypeKeyword() == "-THD" && helper && helper->versions().isVersionH03To89())
        watchElement(getLink(), true);
}

MeasuredQuantityQJModel::~MeasuredQuantityQJModel() = default;

bool MeasuredQuantityQJModel::typeIs(const char* list) const
{
    return quantityBinding::isOneOf(getTypeKeyword(), list);
}

bool MeasuredQuantityQJModel::isLossesObjectType() const
{
    return typeIs(kLossesObjectTypes);
}

CString MeasuredQuantityQJModel::getTypeDefaultText() const
{
    for (const TypeDefault& entry : kTypeDefaults)
        if (getTypeKeyword() == entry.type)
            return entry.definition;
    return CString();
}

int MeasuredQuantityQJModel::getProcessingIndex() const
{
    if (!m_processing)
        return 0;
    if (typeIs("+THD,-THD"))
        return 1;
    const std::int64_t value = m_processing->getValue64();
    return value > 3 ? 4 : static_cast<int>(value);
}

CString MeasuredQuantityQJModel::getValueString() const
{
    return quantityBinding::numberFields({configurationNumber(m_processing), configurationNumber(m_quadrants),
                                          configurationNumber(m_operation), configurationNumber(m_phase),
                                          configurationNumber(m_mvAddress)});
}

bool MeasuredQuantityQJModel::keepsMvAddress() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->configuration().hasStom() && !typeIs("EFA,EFR");
}

void MeasuredQuantityQJModel::clearMvAddressWhereUnused()
{
    // The MV number counts only where the meter has one for this quantity.
    if (isAvailable() && !keepsMvAddress())
        setConfigurationNumber(m_mvAddress, 0);
}

void MeasuredQuantityQJModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < kFieldCount)
        return;
    MorivaNumValue* parts[] = {m_processing, m_quadrants, m_operation, m_phase, m_mvAddress};
    for (size_t i = 0; i < kFieldCount; ++i)
        setConfigurationNumber(parts[i], static_cast<std::uint32_t>(stringToLong(fields[i])));
    if (DD_Helper* helper = getDDHelper())
        helper->ratings().applyRegisterResolution(m_registerName, false);
    clearMvAddressWhereUnused();
}

bool MeasuredQuantityQJModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !Res2ndGenModel::evaluateAvailable())
        return false;
    bool feature = true;
    const CString& type = getTypeKeyword();
    if (isLossesObjectType()) {
        const bool perType[] = {helper->network().hasTotalLossesActive(),  helper->network().hasTotalLossesReactive(),
                                helper->network().hasPositiveNetActive(),  helper->network().hasNegativeNetActive(),
                                helper->network().hasPositiveNetReactive(), helper->network().hasNegativeNetReactive()};
        const std::vector<CString> types = splitKeepingEmpty(kLossesObjectTypes, ',');
        for (size_t i = 0; i < types.size(); ++i)
            if (type == types[i])
                feature = helper->network().hasLosses() && perType[i];
    } else if (typeIs("+S,-S")) {
        feature = helper->configuration().isApparent();
    } else if (typeIs("+R,-R,+RI,-RI,+RC,-RC")) {
        feature = helper->hasReactive();
    } else if (typeIs("NLA,OLA,NLR,OLR,+TLA,-TLA,+TLR,-TLR,CU,FE")) {
        feature = helper->network().hasLosses();
    }
    return feature && helper->objects().isObjectSupported(m_quantityName);
}

bool MeasuredQuantityQJModel::isPowerFactorQuantity() const
{
    const DD_Helper* helper = getDDHelper();
    return getExtType() == "POWERFACTOR" && helper && helper->hasPowerFactor();
}

bool MeasuredQuantityQJModel::isAvailable() const
{
    if (!evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    return isPowerFactorQuantity() || helper->objects().isObjectAvailable(m_registerName) || typeIs(kAlwaysRegistered);
}

bool MeasuredQuantityQJModel::hasDemandRegisters() const
{
    const DD_Helper* helper = getDDHelper();
    return m_demandPair && helper && helper->hasDemand() && helper->objects().isObjectAvailable(m_currentDemandName) &&
           helper->objects().isObjectAvailable(m_lastDemandName);
}

CString MeasuredQuantityQJModel::getParameterList() const
{
    const DD_Helper* helper = getDDHelper();
    if (m_demandPair && helper && helper->objects().isObjectAvailable(m_currentDemandName) &&
        helper->objects().isObjectAvailable(m_lastDemandName))
        return m_registerName + "|" + m_currentDemandName + "|" + m_lastDemandName;
    return m_registerName;
}

int MeasuredQuantityQJModel::getProcessingGroup() const
{
    if (isLossesObjectType())
        return 3;
    if (typeIs("EFA,+THD,-THD"))
        return 4;
    if (typeIs("EFR"))
        return 5;
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->versions().isVersionH01Plus())
        return 0;
    return (helper->network().hasLosses() ? 2 : 0) + (helper->configuration().isApparent() ? 1 : 0);
}

int MeasuredQuantityQJModel::getQuantityGroup(const CString& processing) const
{
    const DD_Helper* helper = getDDHelper();
    const bool h01 = helper && helper->versions().isVersionH01Plus();
    const int index = processing.IsEmpty() ? getProcessingIndex() : stringToInt(processing);
    int group = 0;
    switch (index) {
    case 1:
        group = typeIs("EFA") ? 6 : (typeIs("+A--A") ? 18 : 0);
        break;
    case 2:
        if (typeIs("EFR"))
            group = 7;
        else if (typeIs("+R--R"))
            group = 18;
        else
            group = (h01 ? helper->configuration().hasQuadrantSplit() : getExtType() == "H00") ? 1 : 8;
        break;
    case 3:
        group = !(helper && helper->configuration().isApparent()) ? 0 : (h01 ? 3 : 2);
        break;
    case 4:
        group = !(helper && helper->network().hasLosses()) ? 0 : (h01 ? 5 : 4);
        break;
    default:
        break;
    }
    const std::vector<CString> types = splitKeepingEmpty(kLossesObjectTypes, ',');
    for (size_t i = 0; i < types.size(); ++i)
        if (getTypeKeyword() == types[i])
            return 9 + static_cast<int>(i);
    if (typeIs("+THD"))
        return 15;
    if (typeIs("-THD"))
        return 16;
    if (typeIs("CU,FE"))
        return 17;
    return group;
}

int MeasuredQuantityQJModel::getPhaseGroup() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->configuration().hasUserConfigS4() || isLossesObjectType())
        return 3;
    const std::int64_t processing = configurationNumber(m_processing);
    if (helper->network().isFourWire() &&
        (helper->configuration().isConfigClass8() || helper->configuration().isConfigClass7()) && processing != 10 &&
        processing != 11)
        return 0;
    return 1;
}

bool MeasuredQuantityQJModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    if (!isAvailable()) {
        // An available linked object forbids an unavailable definition.
        return getLink().IsEmpty() || isLossesObjectType() || !helper ||
               !helper->objects().isObjectAvailable(getLink());
    }
    bool valid = true;
    if (isLossesObjectType()) {
        valid = checkUniqueLogicalName(m_registerName, false, true);
        const std::vector<CString> links = nonEmptyEntries(getLink());
        for (size_t i = 0; i < links.size() && i < 2; ++i)
            valid = helper->objects().isObjectAvailable(links[i]) && valid;
    } else {
        const std::vector<CString> f = valueText::split(getValueString());
        valid = m_tables[ProcessingTable]->isInGroup(getProcessingGroup(), int32ToString(getProcessingIndex()), true);
        valid = m_tables[QuantityTable]->isInGroup(getQuantityGroup(CString()), f[0] + "|" + f[1] + "|" + f[2],
                                                  true) &&
                valid;
        valid = m_tables[PhaseTable]->isInGroup(getPhaseGroup(), f[3], true) && valid;
        valid = checkUniqueLogicalName(m_registerName, false, true) && valid;
    }
    if (keepsMvAddress())
        valid = m_mvAddress && m_mvAddressRange->isValidPart(*m_mvAddress) && valid;
    return valid;
}

void MeasuredQuantityQJModel::onPrepare(bool flag)
{
    Tracer* tracer = NodeModel::getTracer();
    for (size_t i = 0; i < m_tables.size(); ++i)
        m_tables[i]->setReporter(tracer, kTableReports[i], static_cast<int>(getNodeKey()));
    const DD_Helper* helper = getDDHelper();
    const bool split = helper && helper->configuration().hasQuadrantSplit();
    if (!flag && helper && helper->configuration().hasStom() && split != m_lastQuadrantSplit)
        setConfigurationNumber(m_mvAddress, 0);
    m_lastQuadrantSplit = split;
    clearMvAddressWhereUnused();
}

void MeasuredQuantityQJModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // The notice sent below comes back here.
    if (m_updating)
        return;
    m_updating = true;
    auto* object = dynamic_cast<MorivaObject*>(source);
    DD_Helper* helper = getDDHelper();
    if (object && helper && getTypeKeyword() == "-THD" && getLink() == object->getName() &&
        helper->objects().isObjectAvailable(object->getName()) && !isAvailable()) {
        writeDefaultValues(true);
        object->notify(this, nullptr);
    }
    if (helper && !m_registerName.IsEmpty())
        helper->ratings().applyRegisterResolution(m_registerName, false);
    m_updating = false;
    Res2ndGenModel::updateWithHint(source, hint);
}

CString MeasuredQuantityQJModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    CString mv;
    if (const std::int64_t address = configurationNumber(m_mvAddress); address != 0)
        ResourceMgmt::formatString(mv, kMvNumberTextId, {static_cast<int>(static_cast<std::int32_t>(address))});
    CString text = helper->texts().getDisplayListText(m_quantityName) + "\t" +
                   helper->texts().getObjectDetailText(m_quantityName) + "\n\t" +
                   helper->texts().getObjectDetailText(m_registerName);
    if (hasDemandRegisters())
        text += "\n\t" + helper->texts().getObjectDetailText(m_currentDemandName) + "\n\t" +
                helper->texts().getObjectDetailText(m_lastDemandName);
    return text + "\n\t" + mv;
}

// --- defaults

std::int64_t MeasuredQuantityQJModel::mvNumberOfType() const
{
    const DD_Helper* helper = getDDHelper();
    const bool split = helper && helper->configuration().hasQuadrantSplit();
    for (const TypeMvNumber& entry : kMvNumbers)
        if (getTypeKeyword() == entry.type)
            return split ? entry.split : entry.plain;
    return 0;
}

void MeasuredQuantityQJModel::writeDemandObjects(bool cadOn, bool ladOn)
{
    if (!m_demandPair)
        return;
    setObjectsState(m_currentDemandName, cadOn);
    setObjectsState(m_lastDemandName, ladOn);
    writeDefaultValue(m_currentDemandName + ".IdString.0", "IDSTRING", CString(), CString(), cadOn, CString());
    writeDefaultValue(m_lastDemandName + ".IdString.0", "IDSTRING", CString(), CString(), ladOn, CString());
}

void MeasuredQuantityQJModel::writePlainDefaults(bool force)
{
    const CString q = configurationNumber(m_processing) <= 3 ? "1" : "0";
    writeDefaultValue("Processing.0", "NUM", "1", "0", force, CString());
    writeDefaultValue("Phase.0", "NUM", "4", "0", force, CString());
    writeDefaultValue("Quadrants.0", "NUM", q, "0", force, CString());
    writeDefaultValue("QuadrantOperation.0", "NUM", "0", "0", force, CString());
    writeDefaultValue(m_registerName + ".MeasuredQuantity1.0", "REFERENCE", m_quantityName, CString(), force,
                      CString());
    writeDefaultValue(m_registerName + ".MeasuredQuantity2.0", "REFERENCE", m_quantityName, CString(), force,
                      CString());
    setObjectsState(m_quantityName, force);
    setObjectsState(m_registerName, force);
    writeDefaultValue(m_registerName + ".IdString.0", "IDSTRING", CString(), CString(), force, CString());
    writeDefaultValue(m_registerName + ".MVAddress.0", "NUM", "0", "0", force, CString());
}

void MeasuredQuantityQJModel::writeDefaultValues(bool force)
{
    DD_Helper* helper = getDDHelper();
    const CString typeText = getTypeDefaultText();
    const bool demand = helper && helper->hasDemand();
    const bool stom = helper && helper->configuration().hasStom();
    const bool extOk =
        getExtType().IsEmpty() || (helper && helper->parameters().evaluateFeatureExpression(getExtType()));
    const bool cadAvailable = demand && helper->objects().isObjectAvailable(m_currentDemandName);
    const bool ladAvailable = demand && helper->objects().isObjectAvailable(m_lastDemandName);
    CString mvText = uint64ToString(m_mvAddress ? m_mvAddress->getValue64() : 0);
    const CString off = "0|0|0|0|0|";

    if (typeText.IsEmpty() || !evaluateAvailable()) {
        writePlainDefaults(force);
        writeDemandObjects(cadAvailable && force, ladAvailable && force);
    } else {
        if (!getTypeKeyword().IsEmpty() && configurationNumber(m_mvAddress) == 0 && force && stom)
            mvText = int64ToString(mvNumberOfType());
        const CString definition = typeText + "|" + mvText;
        bool enabled = force;
        bool enabledCopy = force;
        if (checkEnableChange(enabled, enabledCopy) && extOk) {
            applyValueString(enabledCopy ? definition : off);
            setObjectsState(m_quantityName, enabledCopy);
            writeDefaultValue(m_registerName + ".MeasuredQuantity1.0", "REFERENCE", m_quantityName, CString(),
                              enabledCopy, CString());
            setObjectsState(m_registerName, enabledCopy);
            writeDefaultValue(m_registerName + ".IdString.0", "IDSTRING", CString(), CString(), enabledCopy,
                              CString());
            writeDemandObjects(cadAvailable && force, ladAvailable && force);
        } else if (!getEnableSpec().IsEmpty() && extOk) {
            if (force != isAvailable() || typeIs(kAlwaysRegistered))
                applyValueString(force ? definition : off);
            setObjectsState(m_quantityName, force);
            writeDefaultValue(m_registerName + ".MeasuredQuantity1.0", "REFERENCE", m_quantityName, CString(), force,
                              CString());
            setObjectsState(m_registerName, force);
            writeDefaultValue(m_registerName + ".IdString.0", "IDSTRING", CString(), CString(), force, CString());
            writeDefaultValue(m_registerName + ".MVAddress.0", "NUM", mvText, "0", force && stom, CString());
            writeDemandObjects(cadAvailable && force, ladAvailable && force);
        } else {
            writeDefaultValue(m_registerName + ".MeasuredQuantity1.0", "REFERENCE", CString(), m_quantityName, false,
                              CString());
            const std::vector<CString> links = nonEmptyEntries(getLink());
            if (isLossesObjectType() && links.size() >= 2 && links[0].GetLength() == 5 &&
                links[1].GetLength() == 5) {
                writeDefaultValue(m_registerName + ".MeasuredQuantity2.0", "REFERENCE", CString(), links[0], false,
                                  CString());
                writeDefaultValue(m_registerName + ".MeasuredQuantity3.0", "REFERENCE", CString(), links[1], false,
                                  CString());
            }
            applyValueString(definition);
            setObjectsState(m_quantityName, true);
            setObjectsState(m_registerName, true);
            writeDefaultValue(m_registerName + ".IdString.0", "IDSTRING", CString(), CString(), true, CString());
            writeDemandObjects(cadAvailable, ladAvailable);
        }
    }
    if (force && hasDemandRegisters())
        for (const CString& name : {m_currentDemandName, m_lastDemandName})
            writeDefaultValue(name + ".MeasuredQuantity1.0", "REFERENCE", CString(), m_quantityName, false,
                              CString());
}
