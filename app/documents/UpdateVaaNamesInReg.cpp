/*
 * Copies the value texts of listed tree nodes into the settings, one entry for each level. A
 * single pass cuts the list at the bars, and the position of a field alone decides which level it
 * is written to.
 */
#include "app/documents/UpdateVaaNamesInReg.h"

#include <cstdint>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/RootViewModel.h"

UpdateVaaNamesInReg::UpdateVaaNamesInReg(const CString& section, const CString& nodeKeys)
    : m_section(section), m_nodeKeys(nodeKeys)
{
}

CString UpdateVaaNamesInReg::levelKey(const CString& section, int level)
{
    // The stored entries are numbered from 0.
    CString key;
    key.Format("%s\\VAA%d", section.GetString(), level - 1);
    return key;
}

int UpdateVaaNamesInReg::visit(ApplicationObject* /*application*/, ApplicationInfo* info)
{
    RootViewModel* root = info != nullptr ? info->getRootViewModel() : nullptr;
    if (root == nullptr)
        return -1;
    CAppRegistry registry;
    int position = 0;
    int start = 0;
    for (;;) {
        // Tokenize would skip an empty field and shift the levels after it.
        const int bar = m_nodeKeys.Find('|', start);
        CString field = bar < 0 ? m_nodeKeys.Mid(start) : m_nodeKeys.Mid(start, bar - start);
        // Counted before the field is judged, so a field without a usable key still takes up its
        // level: "100|x|102" can write VAA0 and VAA2 but leaves VAA1 as it was.
        ++position;
        bool ok = false;
        const std::uint32_t key = convertToUInt32(field.Trim(), ok);
        if (NodeModel* node = ok ? root->findByKey(key) : nullptr)
            registry.writeString(levelKey(m_section, position), "Description", node->getValueString());
        if (bar < 0)
            break;
        start = bar + 1;
    }
    return 0;
}
