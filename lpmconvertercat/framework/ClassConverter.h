#pragma once
// A conversion template for a whole meta-model class: every object of one
// class has a twin of another class in the other description, and the
// template's commands, with object names as "$parameter$" placeholders,
// become the converter lines of each such pair.
#include <cstdint>
#include <ostream>
#include <vector>

#include "lpmconvertercat/framework/ConverterClassKey.h"
#include "platform/CString.h"

class DDClassConverter;
class DeviceDescription;
class MorivaObject;

class CCInfo {
public:
    std::uint32_t getNumber() const { return m_number; }
    void setNumber(std::uint32_t number) { m_number = number; }
    int getLineNumber() const { return m_lineNumber; }
    void setLineNumber(int line) { m_lineNumber = line; }
    DDClassConverter* getOwner() const { return m_owner; }
    void setOwner(DDClassConverter* owner) { m_owner = owner; }

private:
    std::uint32_t m_number = 0;
    int m_lineNumber = 0;
    DDClassConverter* m_owner = nullptr;
};

class ClassConverter {
public:
    ClassConverter() = default;
    virtual ~ClassConverter() = default;
    ClassConverter(const ClassConverter&) = delete;
    ClassConverter& operator=(const ClassConverter&) = delete;

    // One definition (the text before its "EndCC"); null (traced) when it
    // does not parse. hasKeys tells whether it named a class-key pair.
    static ClassConverter* create(const CString& definition, DDClassConverter* owner, int lineNumber, bool& hasKeys);

    ConverterClassKey getPhysicalKey() const { return m_physicalKey; }
    ConverterClassKey getLogicalKey() const { return m_logicalKey; }
    CString getName() const { return m_name; }
    CCInfo& getInfo() { return m_info; }
    const std::vector<CString>& getCommands() const { return m_commands; }
    const std::vector<CString>& getLogicalParameters() const { return m_logicalParameters; }
    const std::vector<CString>& getPhysicalParameters() const { return m_physicalParameters; }

    // Makes the twin of the object in the other description and writes the
    // converter lines of the pair.
    void instantiateForPhysicalObject(MorivaObject& physical, std::ostream& out);
    void instantiateForLogicalObject(MorivaObject& logical, std::ostream& out);
    // The converter lines with physicalName for the physical placeholder and
    // "Generic" + physicalName for the logical one.
    void expandCommands(std::ostream& out, const CString& physicalName);

private:
    // The object's twin of the key's class, named so, into the target.
    bool addTwin(const MorivaObject& original, const ConverterClassKey& key, const CString& name,
                 DeviceDescription* target, const char* side);
    bool parseKeys(const CString& text);
    bool parseParameters(const CString& text);
    bool parseItems(class LPMstreamReader& reader);
    // The fields of one side with its placeholders replaced; false at the
    // first placeholder that names another parameter.
    bool replacePlaceholders(const CString& side, const CString& parameter, const CString& name, int command,
                             CString& line);

    CCInfo m_info;
    std::vector<CString> m_commands;
    ConverterClassKey m_physicalKey;
    ConverterClassKey m_logicalKey;
    CString m_name;
    std::vector<CString> m_physicalParameters;
    std::vector<CString> m_logicalParameters;
};
