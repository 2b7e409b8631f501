#pragma once
// The kinds of tree a service document shows (0 to 17): the title and
// status texts of each, the session kind it needs, the file kind it saves
// and the tree-kind name of the file header.
#include "platform/CString.h"
#include "platform/Types.h"

namespace serviceTreeMode {

enum : int {
    DlmsTree = 0,
    DlmsTreeCu = 1,
    Billing = 2,
    IecTree = 3,
    IecTreeCu = 4,
    Empty = 5,
    ServiceTree = 6,
    ServiceTreeCu = 7,
    GsmInstall = 8,
    ParamTree = 9,
    ParamTreeCu = 10,
    ServiceTree2 = 11,
    ServiceTree2Cu = 12,
    ParamTree2 = 13,
    ParamTree2Cu = 14,
    Compare = 15,
    CompareCu = 16,
    Connecting = 17,
    Count = 18,
};

struct Entry {
    UINT titleId;        // 0: none
    const char* title;   // the text without a string table
    UINT statusId;
    const char* status;
    int sessionKind;     // 1 DLMS, 2 IEC, 0 none
    const char* extension;
    const char* treeName; // "ServiceTreeType"; empty: none
};

// The entry of a mode; modes out of range answer the empty tree's.
const Entry& entry(int mode);
bool isValid(int mode);
// The saved extension; ".ldd" in the second-generation parametrisation
// modes when the description carries the production flag.
CString extension(int mode, bool productionFlag);
// The mode named by a header's "ServiceTreeType"; -1 for none.
int fromTreeName(const CString& name);
// The title text (18763 "Factory Tree" in mode 13 with the production flag).
CString titleText(int mode, bool productionFlag);
CString statusText(int mode);

} // namespace serviceTreeMode

// The extension of a path without its dot; empty without one.
CString pathExtension(const CString& path);
