#include "lpmconvertercat/framework/ClassConverter.h"

#include <memory>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "lpmconvertercat/framework/DDClassConverter.h"
#include "lpmconvertercat/framework/LPMTracer.h"
#include "lpmconvertercat/framework/LPMstreamReader.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

namespace {

constexpr const char* kClassConverterSource = "lpmconvertercat\\classconverter";
constexpr const char* kGenericPrefix = "Generic";

// One key text: five "|"-separated values in the order class id,
// manufacturer flag, subtype, version, own class version.
bool parseKey(const CString& text, ConverterClassKey& key)
{
    const StringList fields(text, "|", true);
    if (fields.getCount() != 5) {
        strategyTrace::error(kClassConverterSource, __LINE__,
                             "class converter: a class key must consist out of 5 values (ex.: 30052|1|2|3|4)");
        return false;
    }
    WORD values[5] = {};
    for (int i = 0; i < 5; ++i) {
        CString field = fields.getAt(i);
        field.Trim();
        bool ok = false;
        values[i] = convertToUInt16(field, ok);
        if (!ok) {
            strategyTrace::error(kClassConverterSource, __LINE__,
                                 "class converter: couldn't get one or more class key values");
            return false;
        }
    }
    key = ConverterClassKey(values[0], values[2], values[3], values[1] != 0, values[4]);
    return true;
}

// The two sides of a "left vs. right" text.
bool splitPair(const CString& text, CString& left, CString& right)
{
    if (text.Find("vs.") < 0)
        return false;
    LPMstreamReader reader(text, true);
    left = reader.getTokenUpTo("vs.");
    right = reader.readToken();
    return true;
}

std::vector<CString> parameterList(const CString& text)
{
    const StringList fields(text, "; ", true);
    std::vector<CString> list;
    for (int i = 0; i < fields.getCount(); ++i)
        list.push_back(fields.getAt(i));
    return list;
}

} // namespace

bool ClassConverter::parseKeys(const CString& text)
{
    CString logical;
    CString physical;
    splitPair(text, logical, physical);
    // Both keys are read, each reporting its own fault.
    const bool logicalOk = parseKey(logical, m_logicalKey);
    const bool physicalOk = parseKey(physical, m_physicalKey);
    return logicalOk && physicalOk;
}

bool ClassConverter::parseParameters(const CString& text)
{
    CString logical;
    CString physical;
    if (!splitPair(text, logical, physical)) {
        strategyTrace::error(kClassConverterSource, __LINE__, "class converter: couldn't get the parameter list");
        return false;
    }
    m_logicalParameters = parameterList(logical);
    m_physicalParameters = parameterList(physical);
    if (m_logicalParameters.empty() && m_physicalParameters.empty()) {
        strategyTrace::error(kClassConverterSource, __LINE__,
                             "class converter: a class converter with not at least one parameter doesn't make sense");
        return false;
    }
    return true;
}

bool ClassConverter::parseItems(LPMstreamReader& reader)
{
    while (!reader.isEof()) {
        CString item = reader.getTokenUpTo(" end");
        if (item.Find("vs.") >= 0) {
            m_commands.push_back(item);
            continue;
        }
        item.Trim();
        if (item.IsEmpty())
            continue;
        ClassConverter* super = m_info.getOwner() ? m_info.getOwner()->findByName(item) : nullptr;
        if (!super) {
            strategyTrace::error(kClassConverterSource, __LINE__,
                                 "class converter: couldn't find a \"vs.\" in the converter command or couldn't "
                                 "identify a super class converter");
            return false;
        }
        m_commands.insert(m_commands.end(), super->m_commands.begin(), super->m_commands.end());
    }
    return true;
}

ClassConverter* ClassConverter::create(const CString& definition, DDClassConverter* owner, int lineNumber,
                                       bool& hasKeys)
{
    LPMstreamReader reader(definition, false);
    for (char c : {' ', '\n', '\t', '\f', '\r'})
        reader.addSeparator(c);
    reader.addQuotePair('(', ')');
    const CString numberToken = reader.readToken();
    bool numberOk = false;
    const std::uint32_t number = convertToUInt32(numberToken, numberOk);
    if (!numberOk) {
        strategyTrace::error(kClassConverterSource, __LINE__,
                             "couldn't get a class converter instance number out of this: %s", numberToken.GetString());
        return nullptr;
    }
    auto converter = std::make_unique<ClassConverter>();
    converter->m_info.setOwner(owner);
    bool ok = true;
    CString token = reader.readToken();
    if (token.Find("vs.") >= 0) {
        hasKeys = true;
        const bool keysOk = converter->parseKeys(token);
        token = reader.readToken();
        const bool nameOk = !token.IsEmpty() && token.Find("vs.") < 0;
        if (!nameOk)
            strategyTrace::error(kClassConverterSource, __LINE__, "class converter: couldn't get a class converter name");
        ok = keysOk && nameOk;
    } else if (token.IsEmpty()) {
        strategyTrace::error(kClassConverterSource, __LINE__, "class converter: couldn't get a class converter name");
        ok = false;
    }
    converter->m_name = token;
    ok = ok && converter->parseParameters(reader.readToken()) && converter->parseItems(reader);
    if (!ok) {
        strategyTrace::error(kClassConverterSource, __LINE__, "class converter instance command: syntax error");
        return nullptr;
    }
    converter->m_info.setNumber(number);
    converter->m_info.setLineNumber(lineNumber);
    return converter.release();
}

bool ClassConverter::replacePlaceholders(const CString& side, const CString& parameter, const CString& name,
                                         int command, CString& line)
{
    const StringList fields(side, "$", false);
    for (int i = 0; i < fields.getCount(); ++i) {
        const CString field = fields.getAt(i);
        if (i % 2 == 0) {
            line += field;
        } else if (field == parameter) {
            line += name;
        } else {
            CString text;
            text.Format("class converter %u: error in conversion conversion command %d ",
                        static_cast<unsigned>(m_info.getNumber()), command);
            LPMTracer::traceErrorAtLine(text, m_info.getLineNumber());
            text.Format("couldn't replace string \"%s\"\n", field.GetString());
            LPMTracer::traceErrorAtLine(text, m_info.getLineNumber());
            return false;
        }
    }
    return true;
}

void ClassConverter::expandCommands(std::ostream& out, const CString& physicalName)
{
    const CString logicalName = kGenericPrefix + physicalName;
    const CString logicalParameter = m_logicalParameters.empty() ? CString() : m_logicalParameters.front();
    const CString physicalParameter = m_physicalParameters.empty() ? CString() : m_physicalParameters.front();
    for (size_t i = 0; i < m_commands.size(); ++i) {
        const CString& command = m_commands[i];
        const int divider = command.Find("vs.");
        if (divider <= 0) {
            CString text;
            text.Format("class converter %u: couldn't read conversion command %d (syntax error)",
                        static_cast<unsigned>(m_info.getNumber()), static_cast<int>(i));
            LPMTracer::traceErrorAtLine(text, m_info.getLineNumber());
            continue;
        }
        // The number stands apart from the keyword that the command begins with.
        CString line;
        line.Format("%u ", static_cast<unsigned>(m_info.getNumber()));
        if (!replacePlaceholders(command.Left(divider - 1), logicalParameter, logicalName, static_cast<int>(i), line))
            continue;
        line += " vs. ";
        if (!replacePlaceholders(command.Mid(divider + 3), physicalParameter, physicalName, static_cast<int>(i), line))
            continue;
        line += " end\n";
        out << line.GetString();
    }
}

bool ClassConverter::addTwin(const MorivaObject& original, const ConverterClassKey& key, const CString& name,
                             DeviceDescription* target, const char* side)
{
    if (!MorivaFactory::classExists(key)) {
        CString text;
        text.Format("class converter %u: no class with the specified (%s) class key found in type description",
                    static_cast<unsigned>(m_info.getNumber()), side);
        LPMTracer::traceErrorAtLine(text, m_info.getLineNumber());
        return false;
    }
    std::unique_ptr<MorivaObject> twin(MorivaFactory::createObjectForKey(original.getShortName(), key));
    if (!twin || !target)
        return false;
    twin->setName(name);
    target->addObject(twin.release());
    return true;
}

void ClassConverter::instantiateForPhysicalObject(MorivaObject& physical, std::ostream& out)
{
    DDClassConverter* owner = m_info.getOwner();
    if (addTwin(physical, m_logicalKey, kGenericPrefix + physical.getName(),
                owner ? owner->getLogicalDescription() : nullptr, "logical"))
        expandCommands(out, physical.getName());
}

void ClassConverter::instantiateForLogicalObject(MorivaObject& logical, std::ostream& out)
{
    DDClassConverter* owner = m_info.getOwner();
    CString name = logical.getName();
    name.Replace(kGenericPrefix, "");
    if (addTwin(logical, m_physicalKey, name, owner ? owner->getPhysicalDescription() : nullptr, "physical"))
        expandCommands(out, name);
}
