#pragma once
// Secret attributes of a description filled with a value that a dump must
// never show, and that value's text as a description writes it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace documentsTest {

constexpr const char* kSecretText = "5E5A3E4711A7";

// Fails the test when the description has no secret octet string or when
// the text form of the value changed (the dumps' checks would pass then).
inline void fillSecrets(DeviceDescription& description)
{
    int secrets = 0;
    for (int i = 0; i < description.getObjectCount(); ++i) {
        MorivaObject* object = description.getObject(i);
        for (int a = 0; a < object->getAttributeCount(); ++a) {
            MorivaAttribute* attribute = object->getAttribute(a);
            auto* octets = attribute != nullptr ? dynamic_cast<MorivaOctetString*>(attribute->getValuePart()) : nullptr;
            if (octets != nullptr && attribute->isSecret()) {
                octets->setValue({0x5E, 0x5A, 0x3E, 0x47, 0x11, 0xA7});
                ++secrets;
            }
        }
    }
    ASSERT_GT(secrets, 0);
    std::ostringstream plain;
    description.writeToStream(plain);
    ASSERT_NE(plain.str().find(kSecretText), std::string::npos) << "the secret's text form changed";
}

} // namespace documentsTest
