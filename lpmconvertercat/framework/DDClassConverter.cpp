#include "lpmconvertercat/framework/DDClassConverter.h"

#include <sstream>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "lpmconvertercat/framework/LPMTracer.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

namespace {

constexpr const char* kClassSetSource = "lpmconvertercat\\ddclassconverter";

std::string nameKey(const CString& name)
{
    CString key = name;
    key.Trim();
    key.MakeUpper();
    return key.str();
}

CString formatNumber(const char* format, unsigned number)
{
    CString text;
    text.Format(format, number);
    return text;
}

} // namespace

bool DDClassConverter::readDefinitionFile(const CString& name, ConverterProgress* progress)
{
    const CString path = converterFilePath(name, "cvd");
    m_fileInfo.setFileName(path);
    if (path.IsEmpty() || !m_fileInfo.openForReadingDefault()) {
        m_fileInfo.close();
        return false;
    }
    setHeaderLineCount(m_fileInfo.countHeaderLines());
    CString* value = nullptr;
    if (progress && m_fileInfo.getDeclarations().lookup(StringKey("ConvDefCount"), value) && value) {
        const int count = stringToInt(*value);
        if (count != 0)
            progress->setProgressRange(0, count, 5, false);
    }
    value = nullptr;
    getGroupTable().defineGroups(
        m_fileInfo.getDeclarations().lookup(StringKey("DEFINE_GROUPS"), value) && value ? *value : CString());
    if (std::istream* body = m_fileInfo.getInputStream())
        readClassConverters(*body);
    m_fileInfo.close();
    return true;
}

bool DDClassConverter::insertByKey(KeyMap& map, std::unique_ptr<ClassConverter> converter, bool physical,
                                   int readerLine)
{
    const ConverterClassKey key = physical ? converter->getPhysicalKey() : converter->getLogicalKey();
    const unsigned number = converter->getInfo().getNumber();
    if (map.count(key) != 0) {
        LPMTracer::traceWarningAtLine(
            formatNumber(physical ? "DDClassConverter: class converter %u not added into the physical class key map "
                                    "since there is already one with that key\n"
                                  : "DDClassConverter: class converter %u not added into the logical class key map "
                                    "since there is already one with that key\n",
                         number),
            readerLine);
        return false;
    }
    LPMTracer::traceInfoAtLine(
        formatNumber(physical ? "class converter number %u added to CC map (by physical class key) successfuly\n"
                              : "class converter number %u added to CC map (by logical class key) successfuly\n",
                     number),
        converter->getInfo().getLineNumber());
    converter->getInfo().setOwner(this);
    map.emplace(key, std::move(converter));
    return true;
}

void DDClassConverter::readClassConverters(std::istream& body)
{
    StreamReader reader(body, false);
    reader.addSeparator(' ');
    reader.addSeparator('\n');
    reader.setCountLines(true);
    reader.addToLineNumber(static_cast<int>(getHeaderLineCount()));
    int failed = 0;
    int succeeded = 0;
    CString text = reader.getTokenUpTo("EndCC");
    while (!reader.isEof()) {
        notify();
        const int line = reader.getLineNumber();
        bool hasKeys = false;
        std::unique_ptr<ClassConverter> converter(ClassConverter::create(text, this, line, hasKeys));
        if (!converter) {
            LPMTracer::traceErrorAtLine("converter command faild.\n", line);
            ++failed;
            addFailedInstantiation();
        } else if (hasKeys) {
            if (insertByKey(m_physicalKeys, std::move(converter), true, reader.getLineNumber()))
                ++succeeded;
            bool again = false;
            std::unique_ptr<ClassConverter> second(ClassConverter::create(text, this, line, again));
            if (second && insertByKey(m_logicalKeys, std::move(second), false, reader.getLineNumber()))
                ++succeeded;
        } else {
            LPMTracer::traceInfoAtLine(
                formatNumber("class converter number %u added to CC list (by name, without phys. klass key) "
                             "successfuly\n",
                             converter->getInfo().getNumber()),
                converter->getInfo().getLineNumber());
            converter->getInfo().setOwner(this);
            // A later class converter of the same name takes its place.
            m_names[nameKey(converter->getName())] = std::move(converter);
            ++succeeded;
        }
        text = reader.getTokenUpTo("EndCC");
    }
    strategyTrace::info(kClassSetSource, __LINE__, "***** class converters instanciation summary  *****");
    strategyTrace::info(kClassSetSource, __LINE__, "%s", CString('-', 51).GetString());
    strategyTrace::info(kClassSetSource, __LINE__, "***** %d class converters failed to instanciate *****", failed);
    strategyTrace::info(kClassSetSource, __LINE__, "***** %d class converters successfully instanciated *****\n",
                        succeeded);
}

ClassConverter* DDClassConverter::findByName(const CString& name) const
{
    const auto found = m_names.find(nameKey(name));
    return found == m_names.end() ? nullptr : found->second.get();
}

ClassConverter* DDClassConverter::findByPhysicalKey(const ConverterClassKey& key) const
{
    const auto found = m_physicalKeys.find(key);
    return found == m_physicalKeys.end() ? nullptr : found->second.get();
}

ClassConverter* DDClassConverter::findByLogicalKey(const ConverterClassKey& key) const
{
    const auto found = m_logicalKeys.find(key);
    return found == m_logicalKeys.end() ? nullptr : found->second.get();
}

void DDClassConverter::expandPhysicalObjects()
{
    expandObjects(true);
}

void DDClassConverter::expandLogicalObjects()
{
    expandObjects(false);
}

void DDClassConverter::expandObjects(bool physical)
{
    DeviceDescription* description = physical ? getPhysicalDescription() : getLogicalDescription();
    if (!description)
        return;
    const char* side = physical ? "physical" : "logical";
    for (int i = 0; i < description->getObjectCount(); ++i) {
        notify();
        MorivaObject* object = description->getObject(i);
        if (!object)
            continue;
        std::unique_ptr<ConverterClassKey> key = ConverterClassKey::fromObject(*object);
        ClassConverter* converter = key ? (physical ? findByPhysicalKey(*key) : findByLogicalKey(*key)) : nullptr;
        std::ostringstream lines;
        lines << "\n";
        if (converter) {
            if (physical)
                converter->instantiateForPhysicalObject(*object, lines);
            else
                converter->instantiateForLogicalObject(*object, lines);
            strategyTrace::info(kClassSetSource, __LINE__, "class converter %u used to convert %s object number %d\n",
                                static_cast<unsigned>(converter->getInfo().getNumber()), side, i);
        } else {
            strategyTrace::warning(kClassSetSource, __LINE__, "no class converter found for %s object number %d\n",
                                   side, i);
        }
        strategyTrace::info(kClassSetSource, __LINE__,
                            "***** expanded the following converters out of the class converters and %s model *****\n",
                            side);
        const std::string text = lines.str();
        strategyTrace::info(kClassSetSource, __LINE__, "%s", text.c_str());
        strategyTrace::info(kClassSetSource, __LINE__, "***** processing converter instanciation  *****\n");
        std::istringstream input(text);
        instanciateConverters(input);
    }
    description->rebuildIndex();
}
