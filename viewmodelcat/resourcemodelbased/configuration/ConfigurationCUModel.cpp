/*
 * Decodes a communication unit's configuration id into board, channels and modem settings and
 * writes the parts that depend on them. Board data come from the shared CommunicationUnitTables;
 * without these the model is unavailable. The two channels and the pulse input flag live in
 * members, which onPrepare fills from the decoded id and applyValueString from the value text, and
 * setChannelParameters, the check and the print text read them from there. Both paths store the
 * board first and set the channel parameters afterwards, because those depend on it.
 */
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationCUModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/CommunicationUnitTables.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTexts.h"

namespace {

using CU = ConfigurationCUModel;

// Indexed by Part up to Cst02Num3, so the order must follow the enum. The numbers after ".Num.0"
// have gaps: the entry after ".Num.0.2" is ".Num.0.4".
constexpr const char* kSuffixes[] = {
    ".BoardType.0", ".ExternalModemSupport.0", ".HardwareId.0", ".FirmwareVersion.0", ".ConfigurationId.0",
    ".SoftwareVersion.0", ".Modemtype.0", ".CommunicationProtocols.0", ".Num.0.0", ".Num.0.1", ".Num.0.2",
    ".Num.0.4", ".Num.0.5", ".Num.0.6", ".Num.0.10", ".Num.0.11", ".Num.0.14", ".Num.0.17",
    ".DefValTypeOnFacePlate.0",
};
// Belongs to another object and is therefore resolved by its full path, not by a suffix.
constexpr const char* kCst02Part = "CST02.Num.0.3";

// checkRules selects a group here by the first group number of the board's family. The groups are
// counted by position, so one inserted in the middle would change the meaning of the numbers after
// it. The two channel lists below work the same way with the second and third number.
constexpr const char* kClassGroups =
    "0|1|2|3|4~3|4~5|6~1|2|3|4~1|2|3|4~4~8~4~5|6~8~7|10~3|4~0|1|2|3|4|5|6|7|8|10~9|11~0|1|2|3|4|5|6|7|8|9|11|10~12~5";
constexpr const char* kChannel1Groups = "0|1~2~3~4~5~6~7~8~1~9~10";
constexpr const char* kChannel2Groups = "0|1~2~0~0|4|5~0|2|3~0|2~1~2~2|3~4";
// The place of a text is the number stored in Modemtype: "V22bis" is 0 and "V90" is 3. The last
// two, 4 and 5, are the ones written for LTE.
constexpr const char* kModemTypes = "V22bis~V22bis FCC~V34bis~V90~TELIT~QUECTEL";
constexpr const char* kFamilyGroups =
    "0|1|2|3|4|5|6|7|9|11|12|13|14|15|18|19~0|1|2|3|4|5|6|7|9|10|12|13|14|15|16|17|18|19|20|21|22";
// Must match the push order of the tables in the constructor.
constexpr int kModemTypeTable = 3;
constexpr int kDeviceTypeLength = 12;
constexpr int kFieldCount = 8;

// Print texts.
enum : unsigned {
    kFirmwareVersion = 14682, kBaseType = 29600, kExternalPulseInputs = 29601, kSupported = 29602,
    kNotSupported = 29603, kChannel1Settings = 29604, kChannel1 = 29605, kExternalModem = 29606, kModemType = 29607,
    kProtocols = 29608, kDlmsAndIec = 29609, kIecOnly = 29610, kChannel2 = 29611, kHardwareId = 29612,
    kConfigId = 29613, kDeviceType = 29614,
};

// GSM is deliberately not included; setChannelParameters gives it a RadioKind of its own.
bool isRadio(const CString& kind)
{
    return kind == "GPRS" || kind == "UMTS" || kind == "LTE";
}

} // namespace

// Binds the parts by name if there is a CFG02 object, and otherwise by their order in the
// references.
ConfigurationCUModel::ConfigurationCUModel(const ModelInfo& references, const CString& specification,
                                           RootViewModel* root)
    : Res2ndGenModel(references, specification, false), m_root(root), m_tables(CommunicationUnitTables::get())
{
    ModelInfo* info = getModelInfo();
    // If several names contain "CFG02", the last one is taken, as the loop runs to the end.
    for (int i = 0; info && i < info->getObjectCount(); ++i) {
        const MorivaObject* object = info->getObject(i);
        if (object && object->getName().Find("CFG02") >= 0)
            m_objectName = object->getName();
    }
    DeviceDescription* description = getDescription();
    if (!m_objectName.IsEmpty()) {
        for (int i = 0; i < Cst02Num3; ++i)
            m_parts[i] = resolveConfigurationPart(description, m_objectName + kSuffixes[i]);
        m_parts[Cst02Num3] = resolveConfigurationPart(description, kCst02Part);
    } else if (info) {
        // Without a CFG02 object the references must list the parts in Part order. Parts beyond
        // the end of that list stay null, and m_objectName stays empty.
        for (int i = 0; i < PartCount && i < info->getPartCount(); ++i)
            m_parts[i] = info->getPart(i);
    }

    // Missing tables give empty lists here and make evaluateAvailable false later, so construction
    // still completes.
    const CString classes = m_tables ? m_tables->classValues() : CString();
    const CString families = m_tables ? m_tables->familyValues() : CString();
    // The push order is the index used elsewhere: 0 to 2 in checkRules and 3 as kModemTypeTable.
    m_groupSpecs.push_back(std::make_unique<GroupSpec>(classes, kClassGroups));
    m_groupSpecs.push_back(std::make_unique<GroupSpec>(CommunicationUnitTables::kChannel1Kinds, kChannel1Groups));
    m_groupSpecs.push_back(std::make_unique<GroupSpec>(CommunicationUnitTables::kChannel2Kinds, kChannel2Groups));
    m_groupSpecs.push_back(std::make_unique<GroupSpec>(kModemTypes, "0|1|2|3|4|5"));
    m_groupSpecs.push_back(std::make_unique<GroupSpec>(families, kFamilyGroups));
    for (auto& spec : m_groupSpecs)
        addGroupSpec(spec.get());
    getPrintShape().labelColumnCount = 2;
}

ConfigurationCUModel::~ConfigurationCUModel() = default;

bool ConfigurationCUModel::hasRequiredParts() const
{
    // Num.0.0, .0.2, .0.5 and CST02.Num.0.3 are bound but not used.
    for (int i = 0; i < PartCount; ++i)
        if (!m_parts[i] && i != Num0 && i != Num2 && i != Num5 && i != Cst02Num3)
            return false;
    return true;
}

// The tables are tested here, so methods that return early on this result can use m_tables without
// a test of their own.
bool ConfigurationCUModel::evaluateAvailable() const
{
    return m_tables && hasRequiredParts() && Res2ndGenModel::evaluateAvailable();
}

bool ConfigurationCUModel::isVisible(bool, int, int) const
{
    return evaluateAvailable();
}

bool ConfigurationCUModel::isVisibleInTree(bool) const
{
    return evaluateAvailable();
}

// --- the configuration id

CString ConfigurationCUModel::getModemSuffix(const CString& modemType)
{
    // Each suffix is six characters long, trailing blanks included, so whatever follows it starts
    // at the same place. Any type not named here gets the "/V22b " form.
    if (modemType == "V90")
        return "/V90  ";
    if (modemType == "V22bis FCC")
        return "/V22bF";
    if (modemType == "V34bis")
        return "/V34b ";
    return "/V22b ";
}

// Appends the parts of the type in a fixed order. A prefix and code of 4 characters with PSTN and
// "V90" make 10 characters and get two blanks to reach 12. The external modem matters for RS232
// only, the modem type for PSTN only.
CString ConfigurationCUModel::composeDeviceType(const CommunicationUnitTables& tables, const CString& deviceCode,
                                                const CString& channel1, const CString& modemType,
                                                bool externalModem, bool secondGeneration)
{
    CString device = tables.getProductPrefix() + deviceCode;
    if (channel1 == "PSTN")
        device += getModemSuffix(modemType);
    else if (channel1 == "RS232" && externalModem)
        device += " /+";
    if (secondGeneration)
        device += " S2";
    // Pads short types only; one that is already longer than twelve characters is not cut.
    while (device.GetLength() < kDeviceTypeLength)
        device += ' ';
    return device;
}

CString ConfigurationCUModel::getModemTypeText() const
{
    const std::int64_t type = number(Modemtype);
    // 0 and numbers beyond the table both read as "V22bis".
    return type >= 1 && type <= 5 ? m_groupSpecs[kModemTypeTable]->getValueText(static_cast<int>(type))
                                  : CString("V22bis");
}

// Reads position 4 of the id, as in "xx12MD". An id of five characters or fewer counts as having
// no external modem, even if it ends in "M".
bool ConfigurationCUModel::hasExternalModem() const
{
    const CString id = text(ConfigurationId);
    return id.GetLength() >= 6 && id[4] == 'M';
}

// Reads the character after the modem mark, under the same minimum length of six.
bool ConfigurationCUModel::supportsDlms() const
{
    const CString id = text(ConfigurationId);
    return id.GetLength() >= 6 && id[5] == 'D';
}

// BoardType holds an index into the hardware table, written by setBoardFromConfigurationId, so the
// result is only as current as the last call of that method.
CString ConfigurationCUModel::getHardwareIdText() const
{
    return m_tables ? m_tables->hardwarePrefixAt(number(BoardType)) : CString();
}

// Relies on the LTE board being the first entry of the second generation list, which must not be
// empty.
bool ConfigurationCUModel::isSecondGenerationLte() const
{
    return m_tables && getHardwareIdText() == m_tables->getSecondGeneration().front();
}

bool ConfigurationCUModel::isSecondGeneration() const
{
    if (!m_tables)
        return false;
    for (const CString& prefix : m_tables->getSecondGeneration())
        if (getHardwareIdText() == prefix)
            return true;
    return false;
}

// Finds the board by the two characters at positions 2 and 3. A "T" at position 6 turns a GSM
// board into its GPRS counterpart; the second channel and the pulse inputs stay those of the GSM
// board.
bool ConfigurationCUModel::decodeConfigurationId(const CString& id, Decoded& decoded) const
{
    // Cleared first, so a failed decode leaves default values and not those of an earlier id.
    decoded = Decoded();
    const CommunicationUnitTables::Board* board = m_tables && id.GetLength() >= 4 ? m_tables->findBoard(id.Mid(2, 2))
                                                                                  : nullptr;
    if (!board)
        return false;
    decoded.channel1 = board->channel1;
    decoded.channel2 = board->channel2;
    decoded.pulseInputs = board->pulseInputs;
    decoded.boardCode = board->deviceCode;
    if (id.GetLength() > 6 && id[6] == 'T' && decoded.channel1 == "GSM") {
        decoded.channel1 = "GPRS";
        decoded.boardCode = m_tables->toGprsBoard(decoded.boardCode);
    }
    return true;
}

// Applies the same GSM to GPRS change as the decoding, so that the family matches the channel. If
// no board is found, before or after that change, the first character of the board code serves as
// the family.
CString ConfigurationCUModel::getBoardFamily(const CString& id) const
{
    CString code = id.Mid(2, 2);
    if (!m_tables)
        return code.Left(1);
    const CommunicationUnitTables::Board* board = m_tables->findBoard(code);
    if (board && id.GetLength() > 6 && id[6] == 'T' && board->channel1 == "GSM")
        board = m_tables->findBoard(m_tables->toGprsBoard(code));
    return board ? board->family : code.Left(1);
}

CString ConfigurationCUModel::getBoardCode() const
{
    const CString id = text(ConfigurationId);
    Decoded decoded;
    if (!decodeConfigurationId(id, decoded))
        return CString();
    // A "1" at position 7 selects the alternative form of the board, which shows only in the
    // suffix of the code.
    if (id.GetLength() > 7 && id[7] == '1')
        decoded.boardCode += m_tables->getAlternativeSuffix();
    return decoded.boardCode;
}

CString ConfigurationCUModel::getBoardDescription() const
{
    return m_tables ? m_tables->describe(getBoardCode()) : CString();
}

void ConfigurationCUModel::setBoardFromConfigurationId()
{
    // Compares the first four characters, that is the board code together with the two before it.
    // For an unknown board both parts keep their old index.
    const int position = m_tables ? m_tables->hardwareIndexOf(text(ConfigurationId).Left(4)) : -1;
    if (position < 0)
        return;
    setNumber(BoardType, position);
    setNumber(HardwareId, position);
}

// Derives the channel parts from m_channel1 and from parts the caller must have written before:
// ConfigurationId, BoardType, Modemtype and FirmwareVersion. classDigits is read only when
// fromApply is true.
void ConfigurationCUModel::setChannelParameters(bool fromApply, int classDigits)
{
    // A built-in channel gets mode 2. For RS232 both parts follow the modem mark in the id: 1 with
    // an external modem, 0 without.
    if (m_channel1 != "RS232") {
        setNumber(Channel1Mode, 2);
        setNumber(Channel1ModemMode, m_channel1 == "PSTN" ? 2 : 0);
    } else {
        const int mode = hasExternalModem() ? 1 : 0;
        setNumber(Channel1Mode, mode);
        setNumber(Channel1ModemMode, mode);
    }
    // PSTN passes its modem type on. LTE gets 4 or 5 only when a value text is applied; during
    // preparation it takes the last branch like the other channels and gets 10.
    if (m_channel1 == "PSTN") {
        setNumber(ModemSelection, number(Modemtype));
    } else if (fromApply && m_channel1 == "LTE") {
        const int lte = isSecondGenerationLte() ? 5 : 4;
        setNumber(ModemSelection, lte);
        setNumber(Modemtype, lte);
    } else {
        setNumber(ModemSelection, 10);
    }
    // Packet channels give 1 and 2, GSM gives 0 and 1, and everything else gives 0 and 0.
    if (isRadio(m_channel1)) {
        setNumber(PacketRadio, 1);
        setNumber(RadioKind, 2);
    } else {
        setNumber(PacketRadio, 0);
        setNumber(RadioKind, m_channel1 == "GSM" ? 1 : 0);
    }
    // An applied text is judged by the digits of its version, so "D50" on a packet channel gives 1
    // and "D51" gives 0. Preparation has no such digits and uses the stored class number instead,
    // with 6 as the last that gives 1.
    if (fromApply)
        setNumber(PacketRadioClass, isRadio(m_channel1) && classDigits < 51 ? 1 : 0);
    else
        setNumber(PacketRadioClass, isRadio(m_channel1) && number(FirmwareVersion) <= 6 ? 1 : 0);
}

// --- the value text

CString ConfigurationCUModel::getValueString() const
{
    if (!evaluateAvailable())
        return CString();
    const CString id = text(ConfigurationId);
    // applyValueString reads these eight fields by position. The family in field 3 is not read
    // back, since it follows from the id.
    return valueText::join({id, text(SoftwareVersion), getModemTypeText(), getBoardFamily(id), m_channel1, m_channel2,
                            m_pulseInputs, text(DefValTypeOnFacePlate)});
}

void ConfigurationCUModel::applyValueString(const CString& value)
{
    if (value.IsEmpty() || !evaluateAvailable())
        return;
    const std::vector<CString> f = valueText::split(value);
    // The number of fields is tested first because the other tests index into f. The version must
    // be "D" and two more characters. On refusal nothing has been written.
    if (static_cast<int>(f.size()) < kFieldCount || f[0].GetLength() <= 5 || f[1].GetLength() != 3 || f[1][0] != 'D')
        return;
    ConfigurationChangeScope change(m_root, false);
    // The id goes first, as the next three steps read it back from its part.
    setText(ConfigurationId, f[0]);
    setNumber(ExternalModemSupport, hasExternalModem() ? 1 : 0);
    // The coding is inverted: 0 stands for an id with DLMS support and 1 for one without.
    setNumber(CommunicationProtocols, supportsDlms() ? 0 : 1);
    setBoardFromConfigurationId();
    setText(SoftwareVersion, f[1]);
    setNumber(FirmwareVersion, m_tables->classNumberOf(f[1]));
    const int classDigits = stringToInt(f[1].Mid(1, 2));
    // An unknown modem text is not refused; it is stored as 0, "V22bis".
    const int modem = m_groupSpecs[kModemTypeTable]->indexOfValue(f[2]);
    setNumber(Modemtype, modem >= 0 ? modem : 0);
    m_channel1 = f[4];
    m_channel2 = f[5];
    m_pulseInputs = f[6];
    setText(DefValTypeOnFacePlate, f[7]);
    // Must follow the channel members, the board and the modem type, all of which it reads. For
    // LTE it also overwrites the Modemtype stored above.
    setChannelParameters(true, classDigits);
    // This is the index just stored for the board. Boards 35 to 37 get a fixed 2; for the others
    // the digit at position 7 of the id counts, or 0 if the id is shorter than eight characters.
    const std::int64_t hardware = number(HardwareId);
    if (hardware == 35 || hardware == 36 || hardware == 37)
        setNumber(Num17, 2);
    else
        setNumber(Num17, f[0].GetLength() >= 8 ? stringToInt(f[0].Mid(7, 1)) : 0);
}

// --- preparation and the check

void ConfigurationCUModel::onPrepare(bool flag)
{
    DD_Helper* helper = getDDHelper();
    if (!helper || !evaluateAvailable())
        return;
    // Decoding happens only when the flag is set and the article is a communication unit. The
    // default for Num.0.18 at the end is written in either case.
    if (flag && helper->configuration().isCuArticle()) {
        CString id = text(ConfigurationId);
        Decoded decoded;
        const bool known = id.GetLength() >= 6 && decodeConfigurationId(id, decoded);
        if (known) {
            m_channel1 = decoded.channel1;
            m_channel2 = decoded.channel2;
            // Held as text because the value text carries it that way and printText compares it
            // with "1".
            m_pulseInputs = decoded.pulseInputs ? "1" : "0";
            if (m_channel1 == "LTE")
                setNumber(Modemtype, isSecondGenerationLte() ? 5 : 4);
            // Composed after the LTE modem type is written, because getModemTypeText reads that
            // part.
            setText(DefValTypeOnFacePlate,
                    composeDeviceType(*m_tables, decoded.boardCode, m_channel1, getModemTypeText(),
                                      number(ExternalModemSupport) == 1, isSecondGeneration()));
        }
        // Also runs for an id whose board is unknown; the channel members then still hold their
        // earlier values.
        if (id.GetLength() > 5) {
            // An Ethernet board must carry the external modem mark, so a missing "M" is put into
            // the id and the matching part is set along with it.
            if (m_channel1 == "Ethernet" && id[4] != 'M') {
                id.SetAt(4, 'M');
                setText(ConfigurationId, id);
                setNumber(ExternalModemSupport, 1);
            }
            setBoardFromConfigurationId();
            setChannelParameters(false, 0);
        }
    }
    writeDefaultValue("Num.0.18", "NUM", CString(), helper->isVariantOne() ? "1" : "0", false, m_objectName);
}

// The board's family names one allowed group each for the software version and the two channels,
// and all three must match. An id whose family is not in the tables fails.
bool ConfigurationCUModel::checkRules() const
{
    if (!evaluateAvailable())
        return false;
    const CommunicationUnitTables::Family* family = m_tables->findFamily(getBoardFamily(text(ConfigurationId)));
    if (!family)
        return false;
    return m_groupSpecs[0]->isInGroup(family->groups[0], text(SoftwareVersion), false) &&
           m_groupSpecs[1]->isInGroup(family->groups[1], m_channel1, false) &&
           m_groupSpecs[2]->isInGroup(family->groups[2], m_channel2, false);
}

// --- the print text

CString ConfigurationCUModel::printLine(unsigned labelId, const CString& value) const
{
    return configText::tabbedLine(getResourceText(labelId), value, 1, 2);
}

CString ConfigurationCUModel::printLineWithText(unsigned labelId, unsigned valueId) const
{
    return printLine(labelId, getResourceText(valueId));
}

CString ConfigurationCUModel::printSubLine(unsigned labelId, const CString& value) const
{
    return configText::tabbedLine(getResourceText(labelId), value, 2, 1);
}

CString ConfigurationCUModel::printSubLineWithText(unsigned labelId, unsigned valueId) const
{
    return printSubLine(labelId, getResourceText(valueId));
}

// The channels and the pulse inputs are printed from the members, while modem and protocol support
// are read from the id again.
CString ConfigurationCUModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !evaluateAvailable())
        return CString();
    CString out = text(DefValTypeOnFacePlate) + "\t\t\t" + text(ConfigurationId) + "\n";
    out += printLine(kBaseType, getBoardDescription());
    CString firmware;
    helper->configuration().getCuSoftwareVersion(firmware);
    out += printLine(kFirmwareVersion, firmware);
    out += printLineWithText(kExternalPulseInputs, m_pulseInputs == "1" ? kSupported : kNotSupported);
    out += printLine(kChannel1Settings, CString());
    out += printSubLine(kChannel1, m_channel1);
    // The external modem line appears for RS232 only and the modem type line for PSTN only, in
    // line with what composeDeviceType puts into the type.
    if (m_channel1 == "RS232")
        out += printSubLineWithText(kExternalModem, hasExternalModem() ? kSupported : kNotSupported);
    if (m_channel1 == "PSTN")
        out += printSubLine(kModemType, getModemTypeText());
    out += printSubLineWithText(kProtocols, supportsDlms() ? kDlmsAndIec : kIecOnly);
    out += printLine(kChannel2, m_channel2);
    out += printLine(kHardwareId, getHardwareIdText());
    out += printLine(kConfigId, helper->getCuConfigurationId());
    out += printLine(kDeviceType, text(DefValTypeOnFacePlate));
    return out;
}

CString ConfigurationCUModel::getOneLineText() const
{
    return text(ConfigurationId);
}
