#include "viewmodelcat/resourcemodelbased/communication/ShortMessageModel.h"

#include <vector>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

constexpr unsigned kFormatTextId = 15279;
constexpr unsigned kThirdFormatTextId = 15280;
constexpr unsigned kSimpleFormatTextId = 15302;
constexpr unsigned kFixFormatTextId = 15303;
constexpr unsigned kFixDelimiterTextId = 15307;
constexpr unsigned kCallingLineTextId = 14578;
constexpr unsigned kInitialLineTextId = 14579;
constexpr unsigned kRepetitionsLineTextId = 14580;
constexpr unsigned kIntervalLineTextId = 14581;

// The text after "CMGS=", which must not open the string.
bool afterCommand(const CString& callingString, CString& rest)
{
    const int at = callingString.Find("CMGS=");
    if (at <= 0)
        return false;
    rest = callingString.Mid(at + 5);
    return true;
}

// The text before the first "<"; empty when there is none or it comes first.
CString beforeEscape(const CString& text)
{
    const int lt = text.Find('<');
    return lt > 0 ? text.Left(lt) : CString();
}

CString formattedLine(unsigned id, const textFormat::Arg& value)
{
    CString line;
    ResourceMgmt::formatString(line, id, {value});
    return line;
}

} // namespace

ShortMessageModel::ShortMessageModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_repetitions(std::make_unique<RangeSpec>("INT=0;4")), m_interval(std::make_unique<RangeSpec>("INT=1;255"))
{
    ModelInfo* info = getModelInfo();
    const CString r = getResourceName();
    if (info && !r.IsEmpty()) {
        m_modem = dynamic_cast<MorivaNumValue*>(info->getPart(0));
        const char* names[] = {"InitialString", "CallingString", "NrOfRepetitions", "TimeBetweenMsg", "PhoneNumber",
                               "MessageText",   "ChainInit",     "MessageType",     "MessageDelimiter"};
        CString paths;
        for (const char* name : names)
            paths += r + "." + name + ".0!";
        info->setReferences(paths, false, false);
        const auto textAt = [info](int i) { return dynamic_cast<MorivaVisibleString*>(info->getPart(i)); };
        const auto numberAt = [info](int i) { return dynamic_cast<MorivaNumValue*>(info->getPart(i)); };
        m_texts = {textAt(0), textAt(1), textAt(4), textAt(5), textAt(8)};
        m_numbers = {numberAt(2), numberAt(3), numberAt(6), numberAt(7)};
    }
    addRangeSpec(m_repetitions.get());
    addRangeSpec(m_interval.get());
    watchMeterConfiguration(1);
    getPrintShape().labelColumnCount = 1;
}

ShortMessageModel::~ShortMessageModel() = default;

CString ShortMessageModel::text(Text t) const
{
    const MorivaVisibleString* part = m_texts[static_cast<size_t>(t)];
    return part ? part->getValue() : CString();
}

void ShortMessageModel::setText(Text t, const CString& value)
{
    MorivaVisibleString* part = m_texts[static_cast<size_t>(t)];
    if (part && part->getValue() != value)
        part->setValue(value);
}

std::int64_t ShortMessageModel::number(Number n) const
{
    const MorivaNumValue* part = m_numbers[static_cast<size_t>(n)];
    return part ? part->getValue64() : 0;
}

void ShortMessageModel::setNumber(Number n, std::int64_t value)
{
    MorivaNumValue* part = m_numbers[static_cast<size_t>(n)];
    if (part && part->getValue64() != value)
        part->setValue64(value);
}

bool ShortMessageModel::isPFirmware() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && (helper->versions().isVersionP05Plus() || helper->versions().isVersionP50Plus());
}

bool ShortMessageModel::omitsInitialString() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->designation().isVariantLetterF() && !isPFirmware() &&
           helper->fields().getComBoardCode() == "1";
}

CString ShortMessageModel::getStandardInitialString() const
{
    const DD_Helper* helper = getDDHelper();
    CString standard =
        helper && helper->designation().hasIntegratedCom() ? kIntegratedInitialString : kPlainInitialString;
    if (m_modem && isPFirmware()) {
        const std::int64_t modem = m_modem->getValue64();
        if (modem == 4 || modem == 5)
            standard = kPlainInitialString;
    }
    return standard;
}

CString ShortMessageModel::extractPhoneNumber(const CString& callingString)
{
    CString rest;
    return afterCommand(callingString, rest) ? beforeEscape(rest) : CString();
}

CString ShortMessageModel::extractMessageText(const CString& callingString)
{
    CString rest;
    if (!afterCommand(callingString, rest))
        return CString();
    const int gt = rest.Find('>');
    return gt < 0 ? CString() : beforeEscape(rest.Mid(gt + 1));
}

int ShortMessageModel::escapedLength(const CString& text)
{
    CString copy = text;
    copy.Replace("<0D>", "\r");
    copy.Replace("<1A>", "\x1A");
    return copy.GetLength();
}

CString ShortMessageModel::getValueString() const
{
    CString out;
    out.Format("%s|%s|%i|%i|%s|%s|%i|%i|%s", text(Initial).GetString(), text(Calling).GetString(),
               static_cast<std::int32_t>(number(Repetitions)), static_cast<std::int32_t>(number(Interval)),
               text(Phone).GetString(), text(Message).GetString(), static_cast<std::int32_t>(number(ChainInit)),
               static_cast<std::int32_t>(number(MessageType)), text(Delimiter).GetString());
    return out;
}

void ShortMessageModel::followCallingString()
{
    const CString calling = text(Calling);
    setText(Phone, extractPhoneNumber(calling));
    setText(Message, extractMessageText(calling));
}

void ShortMessageModel::applyValueString(const CString& value)
{
    const std::vector<CString> fields = valueText::split(value);
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    setText(Initial, field(0));
    setText(Calling, field(1));
    setNumber(Repetitions, stringToInt(field(2)));
    setNumber(Interval, stringToInt(field(3)));
    followCallingString();
    setNumber(ChainInit, field(0) == getStandardInitialString() ? 1 : 0);
    setNumber(MessageType, stringToInt(field(7)));
    setText(Delimiter, field(8));
    storeCorrections();
}

bool ShortMessageModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    return helper && helper->designation().hasShortMessageSystem();
}

std::int64_t ShortMessageModel::correctedMessageType() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->designation().hasExtendedAlarms())
        return 0;
    const std::int64_t type = number(MessageType);
    return type == 2 && !helper->designation().hasComBoard() ? 0 : type;
}

void ShortMessageModel::storeCorrections()
{
    const DD_Helper* helper = getDDHelper();
    setNumber(MessageType, correctedMessageType());
    if (helper && !helper->designation().hasExtendedAlarms())
        setText(Delimiter, CString());
}

bool ShortMessageModel::checkRules() const
{
    bool passes = escapedLength(text(Calling)) <= kMaxCallingLength &&
                  escapedLength(text(Initial)) <= kMaxInitialLength &&
                  m_repetitions->isInRange(static_cast<std::int32_t>(number(Repetitions))) &&
                  m_interval->isInRange(static_cast<std::int32_t>(number(Interval)));
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->designation().hasExtendedAlarms())
        passes = passes && text(Delimiter).GetLength() < 4 && correctedMessageType() <= 2;
    return passes;
}

void ShortMessageModel::writeDefaultValues(bool force)
{
    CString initial = kDefaultInitialString;
    CString chain = "0";
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->designation().isVariantLetterF()) {
        if (isPFirmware())
            initial = getStandardInitialString();
        else if (helper->fields().getComBoardCode() == "1")
            initial.Empty();
    } else if (helper && helper->versions().isVersionB21Plus()) {
        initial = getStandardInitialString();
        chain = "1";
    }
    const CString none;
    writeDefaultValue("TimeBetweenMsg.0", "NUM", "60", "0", true, none);
    writeDefaultValue("InitialString.0", "STRING", initial, none, force, none);
    writeDefaultValue("CallingString.0", "STRING", kDefaultCallingString, none, force, none);
    writeDefaultValue("NrOfRepetitions.0", "NUM", "0", "0", force, none);
    writeDefaultValue("TimeBetweenMsg.0", "NUM", "60", "60", force, none);
    writeDefaultValue("PhoneNumber.0", "STRING", none, none, force, none);
    writeDefaultValue("MessageText.0", "STRING", none, none, force, none);
    writeDefaultValue("ChainInit.0", "NUM", chain, "0", force, none);
    writeDefaultValue("MessageType.0", "NUM", "0", "0", force, none);
    writeDefaultValue("MessageDelimiter.0", "STRING", "/", "/", force, none);
    setObjectsState(getResourceName(), force);
}

void ShortMessageModel::onPrepare(bool /*flag*/)
{
    setNumber(ChainInit, text(Initial) == getStandardInitialString() ? 1 : 0);
    followCallingString();
    if (isAvailable() && number(ChainInit) != 0)
        setText(Initial, getStandardInitialString());
    storeCorrections();
}

void ShortMessageModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (m_modem && source == m_modem && isAvailable() && number(ChainInit) != 0)
        setText(Initial, getStandardInitialString());
    Res2ndGenModel::updateWithHint(source, hint);
    if (omitsInitialString())
        setText(Initial, CString());
}

CString ShortMessageModel::printText() const
{
    CString out = getTitleText() + "\t\n";
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->designation().hasExtendedAlarms()) {
        const std::int64_t type = number(MessageType);
        const unsigned format = type == 1 ? kFixFormatTextId : type == 2 ? kThirdFormatTextId : kSimpleFormatTextId;
        out += "\t" + getResourceText(kFormatTextId) + "\t" + getResourceText(format) + "\n";
        if (type == 1)
            out += "\t" + getResourceText(kFixDelimiterTextId) + "\t" + text(Delimiter) + "\n";
    }
    out += "\t" + formattedLine(kCallingLineTextId, text(Calling));
    if (!omitsInitialString())
        out += "\t" + formattedLine(kInitialLineTextId, text(Initial));
    out += "\t" + formattedLine(kRepetitionsLineTextId, static_cast<int>(number(Repetitions)));
    out += "\t" + formattedLine(kIntervalLineTextId, static_cast<int>(number(Interval)));
    return out;
}
