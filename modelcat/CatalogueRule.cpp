#include "modelcat/CatalogueRule.h"

#include <ostream>

#include "base/Conversion.h"
#include "base/StreamReader.h"

namespace modelcat {

namespace {

struct ClassKeys {
    const char* className;
    std::vector<std::pair<const char*, CatalogueRule::Form>> keys;
};

using F = CatalogueRule::Form;

const std::vector<ClassKeys>& knownClasses()
{
    static const std::vector<ClassKeys> classes = {
        {"RangeRule", {{"Range", F::Quoted}}},
        {"StringFormatRule", {{"EmptyAllowed", F::Number}}},
        {"MaxDifferenceRule", {{"MaxDifference", F::Number}}},
        {"MinMaxSizeRule", {{"MinSize", F::Number}, {"MaxSize", F::Number}, {"EmptyAllowed", F::Number}}},
        {"CharSetRule", {{"CharSet", F::Bracketed}}},
        {"EnumDependenciesRule", {{"Range1", F::Quoted}, {"Range2", F::Quoted}, {"Link", F::Quoted}}},
    };
    return classes;
}

std::ostream& operator<<(std::ostream& out, const CString& text)
{
    return out.write(text.GetString(), text.GetLength());
}

void writeTabs(std::ostream& out, int count)
{
    for (int i = 0; i < count; ++i)
        out << '\t';
}

bool readFlag(StreamReader& reader)
{
    reader.getToken(); // the key, taken by position
    return stringToInt(reader.getToken()) != 0;
}

} // namespace

std::unique_ptr<CatalogueRule> CatalogueRule::create(const CString& className)
{
    for (const ClassKeys& known : knownClasses()) {
        if (className.CompareNoCase(known.className) != 0)
            continue;
        auto rule = std::make_unique<CatalogueRule>();
        rule->m_className = known.className;
        for (const auto& [name, form] : known.keys)
            rule->m_keys.push_back({name, form, CString()});
        return rule;
    }
    return nullptr;
}

void CatalogueRule::read(StreamReader& reader)
{
    setNumber(stringToInt(reader.getToken()));
    m_updateRule = readFlag(reader);
    m_observer = readFlag(reader);
    reader.getToken();
    m_partRefs = reader.getToken();
    for (Key& key : m_keys) {
        reader.getToken();
        key.value = reader.getToken();
    }
}

void CatalogueRule::writeText(std::ostream& out, int indent)
{
    writeTabs(out, indent);
    out << "class " << m_className << ' ' << static_cast<unsigned>(getNumber()) << " \n";
    writeTabs(out, indent + 1);
    out << "UpdateRule " << (m_updateRule ? 1 : 0) << " \n";
    writeTabs(out, indent + 1);
    out << "Observer " << (m_observer ? 1 : 0) << " \n";
    writeTabs(out, indent + 1);
    out << "PartRefs \"" << m_partRefs << "\" \n";
    for (const Key& key : m_keys) {
        writeTabs(out, indent + 1);
        out << key.name << ' ';
        switch (key.form) {
        case Form::Number: out << key.value; break;
        case Form::Quoted: out << '"' << key.value << '"'; break;
        case Form::Bracketed: out << '(' << key.value << ')'; break;
        }
        out << " \n";
    }
}

RuleBase* CatalogueRuleFactory::createRule(StreamReader& reader)
{
    CString token;
    do {
        token = reader.getToken();
        if (token.IsEmpty() && (reader.isEof() || reader.isTooLong()))
            return nullptr;
    } while (token != "class");
    std::unique_ptr<CatalogueRule> rule = CatalogueRule::create(reader.getToken());
    if (!rule)
        return nullptr;
    rule->read(reader);
    return rule.release();
}

std::unique_ptr<RuleFactoryBase> CatalogueRuleFactory::make()
{
    return std::make_unique<CatalogueRuleFactory>();
}

} // namespace modelcat
