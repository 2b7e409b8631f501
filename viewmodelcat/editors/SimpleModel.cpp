#include "viewmodelcat/editors/SimpleModel.h"

#include <cmath>
#include <memory>
#include <vector>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_CUConfigAnalyzer.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/TreeRebuildRequest.h"

namespace {

struct TypeWord {
    const char* word;
    SimpleModel::Type type;
};

constexpr TypeWord kTypeWords[] = {
    {"NOMINALVOLTAGE", SimpleModel::Type::NominalVoltage},
    {"POWERFACTORTHRESHOLD", SimpleModel::Type::PowerFactorThreshold},
    {"PAR", SimpleModel::Type::Par},
    {"LAY", SimpleModel::Type::Lay},
    {"PLD", SimpleModel::Type::Pld},
    {"PASSWORD", SimpleModel::Type::Password},
    {"IEC_IDENT", SimpleModel::Type::IecIdent},
    {"IDN", SimpleModel::Type::Idn},
    {"ERR_CORRECTION", SimpleModel::Type::ErrCorrection},
    {"CHECK_MODEM", SimpleModel::Type::CheckModem},
    {"ANSWER_MODEM", SimpleModel::Type::AnswerModem},
    {"DLMS_RESPONSE", SimpleModel::Type::DlmsResponse},
    {"RESET_MODEM", SimpleModel::Type::ResetModem},
    {"RESET_TCP", SimpleModel::Type::ResetTcp},
    {"ALIVE_INTERVAL", SimpleModel::Type::AliveInterval},
    {"TCP_APN", SimpleModel::Type::TcpApn},
    {"TCP_USERNAME", SimpleModel::Type::TcpUsername},
    {"TCP_PASSWORD", SimpleModel::Type::TcpPassword},
    {"LOSSESINSCRIPTION", SimpleModel::Type::LossesInscription},
    {"IP_ADDRESS", SimpleModel::Type::IpAddress},
};

constexpr const char* kKindWords[] = {"TEXT", "INT", "INTRANGE", "REAL", "PASSWD", "PASSWD_CHECK"};

constexpr const char* kIecIdentDefault = "KVNx\\2";

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

bool isSignedPart(const MorivaNumValue* part)
{
    return dynamic_cast<const MorivaInt8*>(part) || dynamic_cast<const MorivaInt16*>(part) ||
           dynamic_cast<const MorivaInt32*>(part) || dynamic_cast<const MorivaInt64*>(part);
}

CString numberText(const MorivaNumValue* part)
{
    CString text;
    if (isSignedPart(part))
        text.Format("%lld", static_cast<long long>(part->getValue64()));
    else
        text.Format("%llu", static_cast<unsigned long long>(part->getValue64()));
    return text;
}

CString unsignedText(const MorivaNumValue* part)
{
    CString text;
    text.Format("%llu", static_cast<unsigned long long>(part->getValue64()));
    return text;
}

// "\n" markers (backslash, n) of a title.
CString markersTo(CString text, const char* with)
{
    text.Replace("\\n", with);
    return text;
}

// "%f" cut one digit after the point.
CString cutAfterFirstDecimal(const CString& text)
{
    const int point = text.Find('.');
    return point < 0 ? text : text.Left(point + 2);
}

// The run of upper-case hex digits at the start.
int upperHexRun(const CString& text)
{
    int n = 0;
    while (n < text.GetLength()) {
        const char c = text[n];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            break;
        ++n;
    }
    return n;
}

} // namespace

SimpleModel::SimpleModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    for (const TypeWord& entry : kTypeWords)
        if (getTypeKeyword() == entry.word)
            m_type = entry.type;
    m_hasFormat = hasSpecKey("FORMAT");
    m_hasScaler = hasSpecKey("SCALER");
    m_formatByEnumValues = m_hasFormat && hasSpecKey("ENUMVALUES");
    m_hex = hasSpecKey("HEX");
    for (const CString& entry : splitKeepingEmpty(specTail(), '|')) {
        const int at = entry.Find("FORMAT");
        if (at >= 0)
            m_formatPattern = entry.Mid(at + 7);
    }

    refreshAutoFlag();
    if (m_hasScaler && m_hasFormat) {
        m_hasFormat = false;
    } else if (m_type != Type::PowerFactorThreshold) {
        if (hasSpecKey("TEXTO"))
            m_hexText = true;
        else if (m_type == Type::AliveInterval) {
            if (getModelInfo() && getModelInfo()->getPartCount() >= 2)
                addWatchedSubject(part(1), true);
            refreshFamilyRange();
        }
    } else if (getModelInfo() && getModelInfo()->getPartCount() > 2) {
        addWatchedSubject(part(2), true);
    }
    readValueKinds();

    const DD_Helper* helper = getDDHelper();
    switch (m_type) {
    case Type::TcpApn:
        refreshFamilyRange();
        m_hexText = true;
        break;
    case Type::TcpUsername:
    case Type::TcpPassword:
        refreshFamilyRange();
        watchElement("CFG02.ConfigurationId.0", true);
        break;
    case Type::Password:
        addWatchedSubject(part(1), true);
        break;
    case Type::Par:
        if (isVersionRPositive())
            watchElement("CFG02.ConfigurationId.0", true);
        break;
    case Type::DlmsResponse:
        if (helper && helper->isCuConfigD())
            watchElement("CFG01.MeterConfiguration.0", true);
        break;
    case Type::IecIdent:
        if (helper && helper->versions().isVersionH03To89())
            watchElement("CFG01.SoftConfigType.0", true);
        break;
    default:
        break;
    }
    if (getExtType() == "TAB")
        getPrintShape().set(7, "0.75|0.25", true, CString());
    if (isSendToMeter() && getSendToMeterPart())
        addWatchedSubject(getSendToMeterPart(), true);
}

SimpleModel::~SimpleModel() = default;

MorivaPart* SimpleModel::part(int i) const
{
    const ModelInfo* info = getModelInfo();
    return info && i < info->getPartCount() ? info->getPart(i) : nullptr;
}

// Only an entry whose key is a kind word counts, so that a title or a type
// that happens to contain one ("ALIVE_INTERVAL") is not taken for a range.
void SimpleModel::readValueKinds()
{
    for (CString entry : splitKeepingEmpty(specTail(), '|')) {
        if (entry.Find("TEXTO") >= 0)
            entry.Replace("TEXTO", "TEXT");
        const std::vector<CString> fields = splitKeepingEmpty(entry, '=');
        if (fields.size() < 2)
            continue;
        bool known = false;
        for (const char* word : kKindWords)
            known = known || fields[0] == word;
        if (!known)
            continue;
        m_kindWord = fields[0];
        m_rangeText = fields[1];
        if (m_type == Type::DlmsResponse && m_kindWord == "INT")
            m_defaultResponseRange = m_rangeText;
    }
}

bool SimpleModel::isVersionRPositive() const
{
    const DD_Helper* helper = getDDHelper();
    const CString version = helper ? helper->getSoftwareVersion() : CString();
    return version.GetLength() == 3 && version[0] == 'R' && stringToInt(version.Mid(1)) > 0;
}

void SimpleModel::refreshFamilyRange() const
{
    const DD_Helper* helper = getDDHelper();
    const bool extended = helper && helper->isCuConfigD() && helper->versions().isCuVersionD72To89();
    int maximum = -1;
    switch (m_type) {
    case Type::AliveInterval:
        if (helper && helper->versions().isCuVersionD71To89()) {
            m_kindWord = "INT";
            m_rangeText = "0;119";
        } else {
            m_kindWord = "INTRANGE";
            m_rangeText = "0..240;1092";
        }
        return;
    case Type::TcpApn:
        maximum = extended ? 97 : 57;
        break;
    case Type::TcpUsername:
        maximum = extended ? 62 : 19;
        break;
    case Type::TcpPassword:
        maximum = extended ? 129 : 19;
        break;
    default:
        return;
    }
    m_kindWord = "TEXT";
    m_rangeText.Format("0;%i", maximum);
    const_cast<SimpleModel*>(this)->setSpecTail(m_kindWord + "=" + m_rangeText, 0);
}

void SimpleModel::refreshResponseRange() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    if (helper->isFamilyPQR())
        m_rangeText = helper->designation().hasComBoardKind4() ? CString("30;255") : m_defaultResponseRange;
    else if (helper->isCuConfigD())
        m_rangeText = helper->versions().isCuVersionD81To89() ? CString("0;10000") : m_defaultResponseRange;
}

std::int64_t SimpleModel::getPasswordType() const
{
    if (m_type != Type::Password || m_kindWord == "PASSWD_CHECK")
        return 0;
    const auto* second = dynamic_cast<const MorivaNumValue*>(part(1));
    return second ? second->getValue64() : 0;
}

CString SimpleModel::getRangeText() const
{
    return m_rangeText;
}

CString SimpleModel::getKindWord() const
{
    return m_kindWord;
}

CString SimpleModel::getRangeSpecText() const
{
    refreshFamilyRange();
    return m_kindWord + "=" + m_rangeText;
}

// --- values

CString SimpleModel::getCurrentText() const
{
    const MorivaPart* first = part(0);
    if (const auto* text = dynamic_cast<const MorivaVisibleString*>(first))
        return text->getValue();
    if (const auto* number = dynamic_cast<const MorivaNumValue*>(first))
        return unsignedText(number);
    return CString();
}

CString SimpleModel::valueFromPart() const
{
    const MorivaPart* first = part(0);
    if (const auto* number = dynamic_cast<const MorivaNumValue*>(first))
        return numberText(number);
    if (const auto* text = dynamic_cast<const MorivaVisibleString*>(first)) {
        const CString value = text->getValue();
        if (!m_hexText || value.IsEmpty() || value.GetLength() % 2 != 0)
            return value;
        for (int i = 0; i < value.GetLength(); ++i)
            if (!isHexDigit(value[i]))
                return value;
        CString decoded;
        for (int i = 0; i + 1 < value.GetLength(); i += 2)
            decoded += static_cast<char>(hexValue(value[i]) * 16 + hexValue(value[i + 1]));
        return decoded;
    }
    if (const auto* octets = dynamic_cast<const MorivaOctetString*>(first)) {
        CString value;
        for (BYTE b : octets->getValue())
            value += static_cast<char>(b);
        return value;
    }
    if (!first && getModelInfo() && getModelInfo()->getObjectCount() > 0) {
        MorivaObject* object = getModelInfo()->getObject(0);
        if (auto* name = dynamic_cast<MorivaVisibleString*>(object ? object->findPart("DynamicName.0") : nullptr))
            return name->getValue();
    }
    return CString();
}

CString SimpleModel::formatValue() const
{
    const ModelInfo* info = getModelInfo();
    const MorivaPart* second = info && info->getPartCount() >= 2 && m_kindWord != "PASSWD_CHECK" ? part(1) : nullptr;
    CString out;
    if (const auto* number = dynamic_cast<const MorivaNumValue*>(second)) {
        const auto n = static_cast<unsigned long long>(number->getValue64());
        if (m_formatByEnumValues) {
            const std::vector<CString> items = splitKeepingEmpty(getEnumValues(), ',');
            return n < items.size() ? items[static_cast<size_t>(n)] : CString();
        }
        textFormat::format(out, m_formatPattern, {n});
        return out;
    }
    if (const auto* text = dynamic_cast<const MorivaVisibleString*>(second)) {
        textFormat::format(out, m_formatPattern, {text->getValue()});
        return out;
    }
    return "ERROR: FORMAT supports MorivaNumValue or MorivaVisibleString";
}

CString SimpleModel::scalerValue() const
{
    const auto* number = dynamic_cast<const MorivaNumValue*>(part(1));
    const double product = static_cast<double>(number ? number->getValue64() : 0) * stringToDouble(getScaler());
    CString pattern = m_formatPattern;
    CString out;
    if (pattern.Find('%') < 0) {
        pattern = "%.4f";
    } else if (pattern.Find('d') >= 0 || pattern.Find('i') >= 0) {
        textFormat::format(out, pattern, {static_cast<long long>(product)});
        return out;
    } else if (pattern.Find('f') < 0 && pattern.Find('g') < 0) {
        pattern = "%.4f";
    }
    textFormat::format(out, pattern, {product});
    return out;
}

CString SimpleModel::nominalVoltageValue() const
{
    const DD_Helper* helper = getDDHelper();
    const auto* number = dynamic_cast<const MorivaNumValue*>(part(1));
    const auto v = static_cast<int>(number ? number->getValue64() : 0);
    CString out;
    if (!helper)
        return out;
    if (helper->network().isFourWire()) {
        static constexpr struct {
            int v;
            const char* text;
        } kFixed[] = {{58, "3x58/100 V"},   {64, "3x64/110 V"},   {69, "3x69/120 V"},
                      {115, "3x115/200 V"}, {127, "3x127/220 V"}, {133, "3x133/230 V"},
                      {220, "3x220/380 V"}, {230, "3x230/400 V"}, {240, "3x240/415 V"}};
        for (const auto& entry : kFixed)
            if (entry.v == v)
                return entry.text;
        out.Format("3x%i/%i V", v, static_cast<int>(std::trunc(std::sqrt(3.0) * v + 0.5)));
    } else if (helper->network().isThreeWire()) {
        out.Format("3x%i V", v);
    } else if (helper->network().isTwoWire()) {
        out.Format("%i V", v);
    }
    return out;
}

// The stored maximum primary power, which the primary-value models keep up
// to date; reading it here writes nothing.
double SimpleModel::thresholdMaximum() const
{
    DD_Helper* helper = getDDHelper();
    const DeviceDescription* description = getDescription();
    if (!helper || !description || !getModelInfo())
        return 0.0;
    ModelInfo info(getModelInfo()->getDeviceDescription());
    if (!info.setReferences("PRV01.MaxPrimaryPower.0", false, false))
        return 0.0;
    const auto* power = dynamic_cast<const MorivaNumValue*>(info.getPart(0));
    double p = power ? static_cast<double>(static_cast<std::uint64_t>(power->getValue64())) : 0.0;
    if (helper->ratings().isMeasurementScalerOne())
        p /= 1000.0;
    return p;
}

std::int64_t SimpleModel::thresholdToRaw(const CString& value) const
{
    const DD_Helper* helper = getDDHelper();
    const bool b40 = helper && helper->versions().isVersionB40Plus();
    const double d = b40 ? 1000.0 : 65536.0;
    auto raw = static_cast<std::int64_t>(std::trunc(d * stringToDouble(value) / 1000.0));
    return b40 ? raw : raw + 1;
}

CString SimpleModel::rawToThreshold(std::int64_t raw) const
{
    const DD_Helper* helper = getDDHelper();
    const double d = helper && helper->versions().isVersionB40Plus() ? 1000.0 : 65536.0;
    CString text;
    text.Format("%f", static_cast<double>(raw) * 1000.0 / d);
    return cutAfterFirstDecimal(text);
}

CString SimpleModel::getAutomaticValue() const
{
    if (m_hasScaler)
        return scalerValue();
    if (m_hasFormat)
        return formatValue();
    switch (m_type) {
    case Type::NominalVoltage:
        return nominalVoltageValue();
    case Type::PowerFactorThreshold: {
        CString out;
        out.Format("%.1f", thresholdMaximum() * 0.1);
        return out;
    }
    case Type::Par:
    case Type::Lay:
        return "_";
    case Type::Pld: {
        if (!getModelInfo() || getModelInfo()->getPartCount() < 3)
            return CString();
        const auto textOf = [this](int i) {
            const auto* text = dynamic_cast<const MorivaVisibleString*>(part(i));
            return text ? text->getValue() : CString();
        };
        return textOf(1) + "_" + textOf(2) + textOf(3);
    }
    case Type::CheckModem:
        return "ATE0Q0";
    case Type::AnswerModem:
        return "OK";
    default:
        return CString();
    }
}

CString SimpleModel::getValueString() const
{
    CString value = valueFromPart();
    CString automatic = getAutomaticValue();
    if (m_type == Type::PowerFactorThreshold) {
        if (const auto* number = dynamic_cast<const MorivaNumValue*>(part(0)))
            value = rawToThreshold(number->getValue64());
        automatic = value;
    }
    const bool textPart = dynamic_cast<const MorivaVisibleString*>(part(0)) != nullptr;
    const bool modem = m_type == Type::CheckModem || m_type == Type::AnswerModem;
    if (m_automatic && textPart && (modem || m_type != Type::ErrCorrection))
        value = automatic;
    bool passwordCheck = m_passwordCheck;
    if (getModelInfo() && getModelInfo()->getPartCount() == 2 && m_kindWord == "PASSWD_CHECK") {
        const auto* second = dynamic_cast<const MorivaNumValue*>(part(1));
        passwordCheck = second && second->getValue64() != 0;
    }
    return value + "|" + (m_automatic ? "1" : "0") + "|" + automatic + "|" + (passwordCheck ? "1" : "0");
}

void SimpleModel::refreshAutoFlag()
{
    const CString current = getCurrentText();
    if (m_hasScaler && m_hasFormat) {
        const DD_Helper* helper = getDDHelper();
        m_automatic = current == scalerValue() || (helper && helper->isClassicFamily() && current.IsEmpty());
        m_hasFormat = false;
        return;
    }
    if (m_hasFormat) {
        if (m_type != Type::ErrCorrection)
            m_automatic = current == formatValue();
        return;
    }
    switch (m_type) {
    case Type::NominalVoltage:
    case Type::Par:
    case Type::Pld:
    case Type::Lay:
        m_automatic = current == getAutomaticValue();
        break;
    case Type::PowerFactorThreshold:
        if (const auto* number = dynamic_cast<const MorivaNumValue*>(part(0)))
            m_automatic = thresholdToRaw(getAutomaticValue()) == number->getValue64();
        break;
    default:
        break;
    }
}

void SimpleModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = splitKeepingEmpty(text, '|');
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    CString value = field(0);
    const bool automaticOn = field(1) == "1";
    m_passwordCheck = field(3) == "1";

    if (m_hasFormat || m_hasScaler || m_type == Type::NominalVoltage || m_type == Type::Par ||
        m_type == Type::Pld || m_type == Type::Lay || m_type == Type::CheckModem || m_type == Type::AnswerModem) {
        if (automaticOn)
            value = getAutomaticValue();
        m_automatic = automaticOn;
    } else if (m_type == Type::PowerFactorThreshold) {
        if (automaticOn) {
            value = getAutomaticValue();
        } else {
            const double maximum = thresholdMaximum();
            const double entered = stringToDouble(value);
            if (entered > maximum) {
                value.Format("%f", maximum);
                notify();
            } else if (entered <= 0.0) {
                value.Format("%f", maximum * 0.001);
                notify();
            }
            value = cutAfterFirstDecimal(value);
        }
        m_automatic = automaticOn;
    }
    writeValue(value);
    if (getModelInfo() && getModelInfo()->getPartCount() == 2 && m_kindWord == "PASSWD_CHECK")
        if (auto* second = dynamic_cast<MorivaNumValue*>(part(1)))
            second->setValue64(m_passwordCheck ? 1 : 0);
}

void SimpleModel::writeValue(const CString& value)
{
    MorivaPart* first = part(0);
    if (auto* number = dynamic_cast<MorivaNumValue*>(first)) {
        number->setValue64(m_type == Type::PowerFactorThreshold ? thresholdToRaw(value) : stringToInt64(value));
    } else if (auto* text = dynamic_cast<MorivaVisibleString*>(first)) {
        const bool wasEmpty = text->getValue().IsEmpty();
        CString stored = value;
        if (m_hexText) {
            stored.Empty();
            for (int i = 0; i < value.GetLength(); ++i)
                stored.AppendFormat("%02X", static_cast<unsigned char>(value[i]));
        }
        text->setValue(stored);
        if (wasEmpty != stored.IsEmpty())
            requestTreeRebuild();
    } else if (auto* octets = dynamic_cast<MorivaOctetString*>(first)) {
        ByteArray bytes;
        for (int i = 0; i < value.GetLength(); ++i)
            bytes.push_back(static_cast<BYTE>(value[i]));
        octets->setValue(bytes);
    } else if (!first && getModelInfo() && getModelInfo()->getObjectCount() > 0) {
        MorivaObject* object = getModelInfo()->getObject(0);
        if (auto* name = dynamic_cast<MorivaVisibleString*>(object ? object->findPart("DynamicName.0") : nullptr))
            name->setValue(value);
        if (auto* state = dynamic_cast<MorivaNumValue*>(object ? object->findPart("State.0") : nullptr))
            state->setValue64(value.IsEmpty() ? 0 : 1);
        requestTreeRebuild();
    }
}

// --- checks

bool SimpleModel::isValid() const
{
    const bool base = Res2ndGenModel::isValid();
    if (!base || !isAvailable() || !getModelInfo())
        return base;
    const CString value = splitKeepingEmpty(getValueString(), '|')[0];
    if (m_kindWord == "INT") {
        const std::vector<CString> bounds = splitKeepingEmpty(m_rangeText, ';');
        if (bounds.size() < 2)
            return false;
        const std::int64_t v = stringToInt64(value);
        if (stringToInt64(bounds[0]) <= v && v <= stringToInt64(bounds[1]))
            return true;
        return bounds.size() > 2 && v == stringToInt64(bounds[2]);
    }
    if (m_kindWord == "REAL") {
        const std::vector<CString> bounds = splitKeepingEmpty(m_rangeText, ';');
        if (bounds.size() < 2)
            return false;
        const double v = stringToDouble(value);
        return stringToDouble(bounds[0]) <= v && v <= stringToDouble(bounds[1]);
    }
    if (m_kindWord == "PASSWD" || m_kindWord == "PASSWD_CHECK") {
        if (m_rangeText.IsEmpty())
            return false;
        return value.IsEmpty() || value.GetLength() == stringToInt(m_rangeText);
    }
    if (m_type == Type::ErrCorrection) {
        const DD_Helper* helper = getDDHelper();
        const MorivaPart* first = part(0);
        const MorivaAttribute* attribute = first ? first->getAttribute() : nullptr;
        const MorivaObject* object = attribute ? attribute->getObject() : nullptr;
        if (!helper || !object || !helper->objects().isObjectAvailable(object->getName()))
            return true;
        return getCurrentText() == formatValue();
    }
    if (m_type == Type::CheckModem || m_type == Type::AnswerModem) {
        const auto* text = dynamic_cast<const MorivaVisibleString*>(part(0));
        const auto* second = dynamic_cast<const MorivaNumValue*>(part(1));
        if (text && second && second->getValue64() > 1)
            return !text->getValue().IsEmpty();
    }
    return true;
}

bool SimpleModel::checkRules() const
{
    if (!evaluateAvailable())
        return true;
    const bool base = Res2ndGenModel::checkRules();
    const CString value = splitKeepingEmpty(getValueString(), '|')[0];
    switch (m_type) {
    case Type::Password:
        switch (getPasswordType()) {
        case 0:
            return value.IsEmpty();
        case 1:
            return value.IsEmpty() || upperHexRun(value) == 8;
        case 2:
            return value.IsEmpty() || upperHexRun(value) == 7;
        default:
            return base;
        }
    case Type::IecIdent:
        if (m_kindWord == "TEXT")
            return RangeSpec(m_kindWord + "=" + m_rangeText).isValidText(value);
        return base;
    case Type::DlmsResponse:
        refreshResponseRange();
        return RangeSpec(m_kindWord + "=" + m_rangeText).isValidText(value);
    case Type::AliveInterval:
        refreshFamilyRange();
        return RangeSpec(m_kindWord + "=" + m_rangeText).isInRange(stringToInt(value));
    case Type::TcpApn:
    case Type::TcpUsername:
    case Type::TcpPassword:
        return RangeSpec(getRangeSpecText()).isValidText(value);
    default:
        return base;
    }
}

bool SimpleModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    switch (m_type) {
    case Type::Password:
        return getPasswordType() != 0;
    case Type::ErrCorrection:
        return getCurrentText() != formatValue() || m_automatic;
    case Type::IecIdent:
        return helper && (helper->configuration().isConfigClass4() || helper->configuration().isConfigClass6() ||
                          helper->configuration().isConfigClass8());
    default:
        return true;
    }
}

bool SimpleModel::isReadWrite(bool nodeOnly, int first, int last, bool force) const
{
    return NodeModel::isReadWrite(nodeOnly, first, last, force);
}

bool SimpleModel::isVisibleInTree(bool nodeOnly) const
{
    const bool base = Res2ndGenModel::isVisibleInTree(nodeOnly);
    if (!base || (m_type != Type::ResetModem && m_type != Type::ResetTcp))
        return base;
    const DD_Helper* helper = getDDHelper();
    const DD_CUConfigAnalyzer* analyzer = helper ? helper->getCuConfigAnalyzer() : nullptr;
    if (!analyzer)
        return base;
    const int id = analyzer->getHardwareIdValue();
    const bool tcp = id >= 27 && id <= 29;
    return m_type == Type::ResetTcp ? tcp : !tcp;
}

bool SimpleModel::isEqualTo(NodeModel* other)
{
    if (m_type == Type::ErrCorrection)
        return true;
    if (m_type == Type::LossesInscription) {
        const DD_Helper* helper = getDDHelper();
        if (helper && helper->isClassicFamily() && !helper->designation().hasExtPowerQuality())
            return true;
    }
    return Res2ndGenModel::isEqualTo(other);
}

// --- what the queries leave to be written

void SimpleModel::enforceParts()
{
    if (m_enforcing)
        return;
    m_enforcing = true;
    DD_Helper* helper = getDDHelper();
    auto* text = dynamic_cast<MorivaVisibleString*>(part(0));
    if (!Res2ndGenModel::evaluateAvailable()) {
        if (m_hasFormat && m_type != Type::ErrCorrection && text && getModelInfo()->getPartCount() >= 2)
            text->setValue(CString());
    } else if (m_type == Type::Password && getPasswordType() == 0) {
        applyValueString("|0");
    }
    const bool modem = m_type == Type::CheckModem || m_type == Type::AnswerModem;
    if (m_automatic && text && (modem || m_type != Type::ErrCorrection)) {
        const CString automatic = getAutomaticValue();
        if (text->getValue() != automatic)
            writeValue(automatic);
    }
    if (m_type == Type::Idn && helper && evaluateAvailable() && getModelInfo() &&
        getModelInfo()->getObjectCount() > 0) {
        MorivaObject* object = getModelInfo()->getObject(0);
        const CString code = object ? helper->objects().getObisCode(object->getName(), false, false) : CString();
        MorivaVisibleString* name = nullptr;
        if (object && getDynamicNameText(object) != code && getDynamicNamePart(object, name))
            name->setValue(code);
    }
    if (m_type == Type::DlmsResponse && helper && !helper->isFamilyPQR() && helper->isCuConfigD() &&
        !helper->versions().isCuVersionD81To89() && helper->versions().isCuVersion45To89()) {
        refreshResponseRange();
        const DD_CUConfigAnalyzer* analyzer = helper->getCuConfigAnalyzer();
        const int kind = analyzer ? analyzer->getCuKind(2) : 1;
        auto* number = dynamic_cast<MorivaNumValue*>(part(0));
        const RangeSpec range(m_kindWord + "=" + m_rangeText);
        const std::vector<CString> bounds = splitKeepingEmpty(m_rangeText, ';');
        if (analyzer && kind != 1 && kind != 2 && kind != 7 && kind != 8 && kind != 9 && number &&
            bounds.size() >= 2 && !range.isValidText(numberText(number)) &&
            number->getValue64() > stringToInt64(bounds[1]))
            number->setValue64(stringToInt64(bounds[1]));
    }
    m_enforcing = false;
}

void SimpleModel::onPrepare(bool afterLoad)
{
    const DD_Helper* helper = getDDHelper();
    if (afterLoad) {
        if (m_type == Type::IecIdent && helper && helper->versions().isVersionH03To89() &&
            !helper->configuration().isConfigClass7())
            if (auto* text = dynamic_cast<MorivaVisibleString*>(part(0)); text && text->getValue().IsEmpty())
                text->setValue(kIecIdentDefault);
        if (m_type == Type::AliveInterval && getModelInfo() && getModelInfo()->getPartCount() >= 2)
            if (const auto* second = dynamic_cast<const MorivaNumValue*>(part(1)))
                m_lastEnableValue = second->getValue64();
    }
    enforceParts();
}

void SimpleModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    const bool valueChanged = hint && hint->getId() == kHintValueChanged;
    const int parts = getModelInfo() ? getModelInfo()->getPartCount() : 0;
    if (m_type == Type::PowerFactorThreshold && parts > 1 && m_kindWord != "PASSWD_CHECK") {
        if ((source == part(2) || (source == part(1) && valueChanged)) && m_automatic) {
            if (auto* number = dynamic_cast<MorivaNumValue*>(part(0)))
                number->setValue64(thresholdToRaw(getAutomaticValue()));
            notify();
        }
    } else if (m_type == Type::NominalVoltage) {
        notify();
    } else if (m_type == Type::Par && isVersionRPositive() && m_automatic) {
        const CString automatic = getAutomaticValue();
        const CString wanted = automatic + "|1|" + automatic;
        if (splitKeepingEmpty(getValueString(), '|')[0] != automatic)
            setValueString(wanted);
        refreshAutoFlag();
        Res2ndGenModel::updateWithHint(source, hint);
        return;
    } else if (m_type == Type::AliveInterval && source == part(1)) {
        const DD_Helper* helper = getDDHelper();
        const auto* second = dynamic_cast<const MorivaNumValue*>(part(1));
        auto* first = dynamic_cast<MorivaNumValue*>(part(0));
        if (helper && helper->versions().isCuVersionD71To89() && second) {
            if (m_lastEnableValue == 0 && second->getValue64() == 1 && first && first->getValue64() == 0)
                first->setValue64(30);
            m_lastEnableValue = second->getValue64();
        }
    }
    refreshAutoFlag();
    enforceParts();
    Res2ndGenModel::updateWithHint(source, hint);
}

// --- texts

CString SimpleModel::renderedValue() const
{
    const CString value = splitKeepingEmpty(getValueString(), '|')[0];
    CString out;
    if (m_type == Type::IpAddress) {
        const auto n = static_cast<std::uint32_t>(stringToInt64(value));
        out.Format("%u.%u.%u.%u", n >> 24, (n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF);
        return out;
    }
    if (m_hex) {
        const auto n = static_cast<std::uint64_t>(stringToInt64(value));
        if (n == 0)
            return "0x0";
        out.Format("%llX", static_cast<unsigned long long>(n));
        if (out.GetLength() % 2 != 0)
            out = "0" + out;
        return "0x" + out;
    }
    return value;
}

CString SimpleModel::getCaptionText() const
{
    return helpText() + markersTo(getTitleText(), " ");
}

CString SimpleModel::printText() const
{
    const CString title = getTitleText();
    const int marker = title.Find("\\n");
    if (marker < 0)
        return title + "\t" + renderedValue();
    return title.Left(marker) + "\t" + renderedValue() + "\n" + markersTo(title.Mid(marker + 2), "\n");
}

CString SimpleModel::getOneLineText() const
{
    return markersTo(getTitleText(), " ") + " = " + renderedValue();
}
