#include "viewmodelcat/framework/ViewMaskObjectInfo.h"

ViewMaskObjectInfo::ViewMaskObjectInfo(const CString& name, BYTE kind) : ObjectInfo(name, kind, false) {}

ViewMaskObjectInfo::ViewMaskObjectInfo(bool owns) : ObjectInfo(CString(), 0, owns) {}
