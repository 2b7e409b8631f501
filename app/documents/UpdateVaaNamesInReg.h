#pragma once
// Before the user is asked for a higher access level, the names of the
// levels are refreshed from the description's tree: the value text of the
// n-th listed node becomes the "Description" of level n+1 in the user's
// settings, where the security dialog reads it. The tree is the GUI
// thread's, so the visit runs there.
#include "app/documents/AppVisitor.h"
#include "platform/CString.h"

class UpdateVaaNamesInReg : public AppVisitor {
public:
    // nodeKeys: node keys separated by "|", decimal or with "0x".
    UpdateVaaNamesInReg(const CString& section, const CString& nodeKeys);

    // 0, or -1 without a tree.
    int visit(ApplicationObject* application, ApplicationInfo* info) override;

    // The settings key of level n (1 to 16): "<section>\VAA<n-1>".
    static CString levelKey(const CString& section, int level);

private:
    CString m_section;
    CString m_nodeKeys;
};
