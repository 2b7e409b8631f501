/*
 * Writes a device description to a stream or file with the values of secret attributes emptied.
 * The description is serialised into memory, read back into a private copy, blanked there and
 * written out from the copy. Attributes are chosen by their names alone.
 */
#include "app/documents/DescriptionReport.h"

#include <fstream>
#include <sstream>

#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/SetOldStyleStore.h"

namespace description_report {

// A substring test that ignores case, so "MasterKey" matches through "key" and "Mapping" through
// "pin".
bool isSecretAttributeName(const CString& name)
{
    CString lower = name;
    lower.MakeLower();
    for (const char* word : {"password", "passwd", "secret", "key", "pin"})
        if (lower.Find(word) >= 0)
            return true;
    return false;
}

namespace {

void blankSecrets(DeviceDescription& copy)
{
    for (int i = 0; i < copy.getObjectCount(); ++i) {
        MorivaObject* object = copy.getObject(i);
        for (int a = 0; object != nullptr && a < object->getAttributeCount(); ++a) {
            MorivaAttribute* attribute = object->getAttribute(a);
            if (attribute == nullptr || !isSecretAttributeName(attribute->getName()))
                continue;
            MorivaPart* value = attribute->getValuePart();
            // Only the value is emptied; the attribute itself stays, so the text keeps the
            // description's structure.
            if (auto* text = dynamic_cast<MorivaVisibleString*>(value))
                text->setValue(CString());
            else if (auto* octets = dynamic_cast<MorivaOctetString*>(value))
                octets->setValue(ByteArray());
        }
    }
}

} // namespace

bool writeWithoutSecrets(DeviceDescription& description, std::ostream& out)
{
    // Lives until the function returns and so spans both writes, the one into memory and the final
    // one.
    SetOldStyleStore newStyle(false, false);
    std::stringstream body;
    description.writeToStream(body);
    // A copy of our own: nobody observes it, so blanking it tells no view.
    DeviceDescription copy;
    copy.readFromStream(body, true);
    // A copy with, say, 11 of 12 objects would make a report that looks complete. It is refused
    // before anything reaches out.
    if (copy.hasError() || copy.getObjectCount() != description.getObjectCount())
        return false;
    blankSecrets(copy);
    copy.writeToStream(out);
    return static_cast<bool>(out);
}

bool writeFileWithoutSecrets(DeviceDescription& description, const CString& path)
{
    // The file is created or truncated before the copy is attempted, so a false result can leave
    // an empty file behind.
    std::ofstream out(path.GetString(), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    return writeWithoutSecrets(description, out);
}

} // namespace description_report
