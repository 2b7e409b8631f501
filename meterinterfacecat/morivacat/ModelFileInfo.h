#pragma once
// The file info of one kind of model file: a typed data file whose header
// names the kind's format.
#include "base/GeneralFileInfo.h"
#include "platform/CString.h"

class ModelFileInfo : public GeneralFileInfo {
public:
    ~ModelFileInfo() override = default;

protected:
    explicit ModelFileInfo(const char* formatName) : m_version(formatName) { setFormatName(m_version); }

private:
    CString m_version;
};
