#include "viewmodelcat/framework/ViewModelMaskInfo.h"

#include "base/Conversion.h"

namespace {

// A key that is absent is no error of the header: the mask reads on.
bool readKey(ViewModelMaskInfo& header, const char* key, CString& value)
{
    CString* found = nullptr;
    if (!header.getDeclarations().lookup(StringKey(key), found) || !found)
        return false;
    value = *found;
    return true;
}

} // namespace

ViewModelMaskInfo::ViewModelMaskInfo()
{
    setFormatName(kFormatName);
}

std::uint16_t ViewModelMaskInfo::getFileVersionNr()
{
    CString text;
    bool ok = false;
    const std::uint16_t number = readKey(*this, kFileVersionKey, text) ? convertToUInt16(text, ok) : 0;
    return ok && !text.IsEmpty() ? number : 0;
}

void ViewModelMaskInfo::setFileVersionNr(std::uint16_t number)
{
    setValue(kFileVersionKey, uint16ToString(number));
}

bool ViewModelMaskInfo::getLockLevel(std::uint8_t& level)
{
    CString text;
    bool ok = false;
    const std::uint8_t read = readKey(*this, kLockLevelKey, text) ? convertToUInt8(text, ok) : 0;
    if (!ok || text.IsEmpty())
        return false;
    level = read;
    return true;
}

void ViewModelMaskInfo::setLockLevel(std::uint8_t level)
{
    setValue(kLockLevelKey, uint8ToString(level));
}
