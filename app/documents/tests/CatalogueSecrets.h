#pragma once
// The secrets of the shared model catalogue, listed by hand from its class
// descriptions (never found by the rule under test), each filled with a
// value that no text meant to be read may show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/CString.h"

namespace documentsTest {

struct CatalogueSecret {
    const char* object;
    const char* member;
    // The path of the secret inside the member's value, by entry names
    // (as part references write it after ".0."); empty for the whole value.
    const char* path;
    const char* why;
};

inline const CatalogueSecret kCatalogueSecrets[] = {
    {"ULV01", "Password", "", "password type"},
    {"ULV02", "Password", "", "password type"},
    {"ULV03", "Password", "", "password type"},
    {"ALN01", "Secret", "", "password type"},
    {"ALN01", "change_HLS_secret", "", "a new secret as argument"},
    {"IEC01", "WriteW5", "Data.Password", "the IEC write's password, a visible string"},
    {"IEC01", "WriteW5Profile", "Data.Password", "the IEC write's password, a visible string"},
    {"PPP01", "PppAuthentication", "password", "password type inside the authentication"},
    {"GPR01", "PinCode", "", "the modem's PIN, a number"},
    {"GSM01", "Pin", "PIN", "the SIM's PIN, a visible string beside the SIM's state"},
    {"FCP01", "AMRPW", "", "the formatted commands' password, a visible string"},
    {"ULV06", "Password", "", "password type"},
    {"ULV08", "Password", "", "password type"},
    {"ULV13", "Password", "", "password type"},
    {"ULV14", "Password", "", "password type"},
    {"ULV15", "Password", "", "password type"},
    {"ULV17", "Password", "", "password type"},
    {"ULV18", "Password", "", "password type"},
    {"ULV19", "Password", "", "password type"},
    {"FCD01", "AMRPW", "", "the AMR password of the security step, a visible string"},
};

inline std::string secretName(const CatalogueSecret& secret)
{
    std::string name = std::string(secret.object) + "." + secret.member;
    if (*secret.path != '\0')
        name += std::string(".") + secret.path;
    return name;
}

// The value each kind of part takes, and every form a text could show it in.
constexpr const char* kSecretOctetsText = "5E5A3E4711A7";
constexpr const char* kSecretText = "Sesam4711";
constexpr unsigned kSecretNumber = 27183;
inline const std::vector<std::string> kSecretForms = {kSecretOctetsText, "5E 5A 3E 47", "5e5a3e47", kSecretText,
                                                      "27183", "6A2F"};

// The first form of the value that the text shows; empty when none.
inline std::string shownSecret(const std::string& text)
{
    for (const std::string& form : kSecretForms)
        if (text.find(form) != std::string::npos)
            return form;
    return std::string();
}

inline MorivaPart* secretPart(DeviceDescription& description, const CatalogueSecret& secret)
{
    MorivaMember* member = description.findMember(secret.object, secret.member);
    MorivaPart* value = member != nullptr ? member->getValuePart() : nullptr;
    return value != nullptr && *secret.path != '\0' ? value->findByPath(secret.path) : value;
}

// Fills every listed secret; fails when one is missing or of a kind that
// takes none of the values.
inline void fillSecrets(DeviceDescription& description)
{
    for (const CatalogueSecret& secret : kCatalogueSecrets) {
        MorivaPart* part = secretPart(description, secret);
        ASSERT_NE(part, nullptr) << secretName(secret);
        if (auto* octets = dynamic_cast<MorivaOctetString*>(part))
            octets->setValue({0x5E, 0x5A, 0x3E, 0x47, 0x11, 0xA7});
        else if (auto* text = dynamic_cast<MorivaVisibleString*>(part))
            text->setValue(kSecretText);
        else if (auto* number = dynamic_cast<MorivaNumValue*>(part))
            number->setValue64(kSecretNumber);
        else
            FAIL() << secretName(secret) << " takes no secret value";
        ASSERT_FALSE(shownSecret(part->getTextValue(0).GetString()).empty())
            << secretName(secret) << ": the value's text form changed";
    }
}

} // namespace documentsTest
