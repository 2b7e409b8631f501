#pragma once
// The converter set read from a converter definition file (".lpc"): builds
// the physical description of the meter type, declares the file's groups,
// creates its converters and, for field parametrisation, keeps the file's
// field-parametrisation groups.
#include <memory>

#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/framework/DDConverterFileInfo.h"

class FP_Group;

class DDConverter : public DDConverterBase {
public:
    DDConverter();
    ~DDConverter() override;

    // True when the file could be opened, whatever happened to single
    // converters (those are error 3 with their line numbers).
    virtual bool readDefinitionFile(const CString& name);
    // The kind is the description's own business and passed through.
    virtual bool createPhysicalDescription(const CString& modelName, int kind);
    bool readFieldParamDefinition(const CString& baseName, const CString& modelName, const CString& suffix, int kind);
    // Selects exactly the named groups ("|"-separated) and answers the
    // selected keys; empty without field-parametrisation groups.
    CString getFieldParamGroupText(const CString& groups);

    DDConverterFileInfo& getFileInfo() { return m_fileInfo; }
    FP_Group* getFieldParamGroups() const { return m_fieldParamGroups.get(); }

private:
    // Opens, declares the groups and creates the converters; the file stays
    // open. False (error 2) when it cannot be opened.
    bool readConverters(const CString& name);

    DDConverterFileInfo m_fileInfo;
    std::unique_ptr<FP_Group> m_fieldParamGroups;
};
