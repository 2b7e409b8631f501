#pragma once
// The request that names a type-description file; its name is the file's
// full path. The application recognises type-description stores by it.
#include "meterinterfacecat/morivacat/ObjectInfo.h"

class MorivaObjectInfo : public ObjectInfo {
public:
    MorivaObjectInfo(const CString& name, BYTE kind) : ObjectInfo(name, kind, false) {}
    ~MorivaObjectInfo() override = default;
};
