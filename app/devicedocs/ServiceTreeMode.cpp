#include "app/devicedocs/ServiceTreeMode.h"

#include <filesystem>

#include "base/ResourceMgmt.h"

namespace serviceTreeMode {
namespace {

const Entry kEntries[Count] = {
    {18744, "DLMS Tree", 15620, "dlms UA Tree", 1, "ddu", "DLMSTree"},
    {18745, "DLMS Tree CU", 15620, "dlms UA Tree", 1, "ddu", "DLMSTreeCu"},
    {18746, "Profile & Billing Values", 15620, "dlms UA Tree", 1, "ddp", "DLMSBillingTree"},
    {18747, "IEC Service Tree", 15622, "IEC-Tree", 2, "ddi", "IECTree"},
    {18748, "IEC Service Tree CU", 15622, "IEC-Tree", 2, "ddi", "IECTreeCu"},
    {0, "", 15624, "Empty Tree", 0, "dds", ""},
    {18749, "Service Tree", 15648, "dlms Service Tree", 1, "dds", "ServiceTree"},
    {18750, "Service Tree CU", 15648, "dlms Service Tree", 1, "dds", "ServiceTreeCu"},
    {18751, "GSM Installation Tree", 15782, "GSM Installation Tree", 1, "ddg", "GSMInstallTree"},
    {18752, "Parameterisation Tree", 15786, "Parameterisation Tree", 1, "ddr", "ParametrisationTree"},
    {18753, "Parameterisation Tree CU", 15786, "Parameterisation Tree", 1, "ddr", "ParametrisationTreeCu"},
    {18749, "Service Tree", 15648, "dlms Service Tree", 1, "prd", ""},
    {18750, "Service Tree CU", 15648, "dlms Service Tree", 1, "prd", ""},
    {18752, "Parameterisation Tree", 15786, "Parameterisation Tree", 1, "prd", ""},
    {18753, "Parameterisation Tree CU", 15786, "Parameterisation Tree", 1, "prd", ""},
    {18757, "Compare Tree", 15796, "Compare Tree", 1, "ddc", "CompareParaTree"},
    {18757, "Compare Tree", 15796, "Compare Tree", 1, "ddc", "CompareParaTreeCu"},
    {0, "", 15624, "Empty Tree", 0, "dds", ""},
};


} // namespace

bool isValid(int mode)
{
    return mode >= 0 && mode < Count;
}

const Entry& entry(int mode)
{
    return kEntries[isValid(mode) ? mode : Empty];
}

CString extension(int mode, bool productionFlag)
{
    if ((mode == ParamTree2 || mode == ParamTree2Cu) && productionFlag)
        return ".ldd";
    return entry(mode).extension;
}

int fromTreeName(const CString& name)
{
    if (name.IsEmpty())
        return -1;
    for (int mode = 0; mode < Count; ++mode)
        if (name == kEntries[mode].treeName)
            return mode;
    return -1;
}

CString titleText(int mode, bool productionFlag)
{
    if (mode == ParamTree2 && productionFlag)
        return ResourceMgmt::loadStringOr(18763, "Factory Tree");
    const Entry& e = entry(mode);
    return ResourceMgmt::loadStringOr(e.titleId, e.title);
}

CString statusText(int mode)
{
    const Entry& e = entry(mode);
    return ResourceMgmt::loadStringOr(e.statusId, e.status);
}

} // namespace serviceTreeMode

CString pathExtension(const CString& path)
{
    const std::string ext = std::filesystem::path(std::string(path)).extension().string();
    return CString(ext.empty() ? "" : ext.substr(1).c_str());
}
