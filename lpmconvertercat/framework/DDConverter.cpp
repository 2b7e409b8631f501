#include "lpmconvertercat/framework/DDConverter.h"

#include "devicedescriptioncat/DeviceDescription.h"
#include "lpmconvertercat/framework/FP_Group.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kConverterFileSource = "lpmconvertercat\\ddconverter";
}

DDConverter::DDConverter() = default;

DDConverter::~DDConverter()
{
    m_fieldParamGroups.reset();
    setPhysicalDescription(nullptr);
}

bool DDConverter::readConverters(const CString& name)
{
    const CString path = converterFilePath(name, "lpc");
    m_fileInfo.setFileName(path);
    if (path.IsEmpty() || !m_fileInfo.openForReadingDefault()) {
        m_fileInfo.close();
        resetError();
        setError(ERR_LOAD_FILE, 0, path.IsEmpty() ? name : path);
        return false;
    }
    setHeaderLineCount(m_fileInfo.countHeaderLines());
    CString* groups = nullptr;
    getGroupTable().defineGroups(m_fileInfo.getDeclarations().lookup(StringKey("DEFINE_GROUPS"), groups) && groups
                                     ? *groups
                                     : CString());
    if (std::istream* body = m_fileInfo.getInputStream())
        instanciateConverters(*body, m_fileInfo.getEndMarker());
    return true;
}

bool DDConverter::readDefinitionFile(const CString& name)
{
    const bool result = readConverters(name);
    m_fileInfo.close();
    return result;
}

bool DDConverter::createPhysicalDescription(const CString& modelName, int)
{
    strategyTrace::info(kConverterFileSource, __LINE__, "Creating physical DD...");
    auto description = std::make_unique<DeviceDescription>();
    if (!description->createFromPhysicalModel(modelName)) {
        setPhysicalDescription(nullptr);
        resetError();
        setError(ERR_CREATE_PHYSICAL_DD, 0, CString(), description->getError());
        return false;
    }
    DeviceDescription* built = description.release();
    setPhysicalDescription(built);
    if (built->hasError()) {
        resetError();
        setError(ERR_CREATE_PHYSICAL_DD, 0, CString(), built->getError());
    }
    return true;
}

bool DDConverter::readFieldParamDefinition(const CString& baseName, const CString& modelName, const CString& suffix,
                                           int kind)
{
    if (!createPhysicalDescription(modelName, kind))
        return false;
    const bool result = readConverters(baseName + "_" + modelName + suffix);
    if (result && !m_fieldParamGroups) {
        m_fieldParamGroups = std::make_unique<FP_Group>(CString(), 255);
        m_fieldParamGroups->load(&m_fileInfo);
    }
    m_fileInfo.close();
    return result;
}

CString DDConverter::getFieldParamGroupText(const CString& groups)
{
    if (!m_fieldParamGroups)
        return CString();
    m_fieldParamGroups->selectByKeys(groups, 1);
    return m_fieldParamGroups->getSelectedKeys();
}
