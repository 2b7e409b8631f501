#pragma once
// The converter set generated from a class-converter file (".cvd"): it
// reads class converters (templates for whole meta-model classes), then,
// for every object of one description whose class has one, creates the
// twin object in the other description and instantiates the template's
// converter lines for the pair like the lines of a definition file.
#include <memory>
#include <string>
#include <unordered_map>

#include "lpmconvertercat/framework/ClassConverter.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/framework/DDConverterFileInfo.h"

class DDClassConverterFileInfo : public DDConverterFileInfo {};

class DDClassConverter : public DDConverterBase {
public:
    DDClassConverter() = default;

    // False only when the file cannot be opened.
    virtual bool readDefinitionFile(const CString& name, ConverterProgress* progress = nullptr);
    virtual void readClassConverters(std::istream& body);
    // Trimmed and compared without case; null when none has that name.
    ClassConverter* findByName(const CString& name) const;
    void expandPhysicalObjects();
    void expandLogicalObjects();

    ClassConverter* findByPhysicalKey(const ConverterClassKey& key) const;
    ClassConverter* findByLogicalKey(const ConverterClassKey& key) const;
    DDClassConverterFileInfo& getFileInfo() { return m_fileInfo; }

private:
    using KeyMap = std::unordered_map<ConverterClassKey, std::unique_ptr<ClassConverter>, ConverterClassKey::Hash>;
    // Inserts unless the key is taken; traces either way. True when added.
    bool insertByKey(KeyMap& map, std::unique_ptr<ClassConverter> converter, bool physical, int readerLine);
    void expandObjects(bool physical);

    DDClassConverterFileInfo m_fileInfo;
    KeyMap m_physicalKeys;
    KeyMap m_logicalKeys;
    // Upper-cased names.
    std::unordered_map<std::string, std::unique_ptr<ClassConverter>> m_names;
};
