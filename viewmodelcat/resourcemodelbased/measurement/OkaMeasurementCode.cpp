#include "viewmodelcat/resourcemodelbased/measurement/OkaMeasurementCode.h"

#include <vector>

#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/measurement/QuantityBinding.h"

namespace okaMeasurementCode {

CString codeOf(std::int64_t mask, std::int64_t operation, std::int64_t reverseStop)
{
    if (mask == 15) {
        if (operation == 0)
            return "IE1";
        if (operation == 1)
            return "I1";
    } else if (mask == 9) {
        if (reverseStop == 0)
            return "I2";
        if (reverseStop == 1)
            return "I3";
        if (reverseStop == 2)
            return "IE2";
    } else if (mask == 6) {
        if (reverseStop == 0)
            return "E2";
        if (reverseStop == 1)
            return "E3";
    }
    return CString();
}

CString codeOfQuantity(DeviceDescriptionBase* description, const CString& name, const CString& ownName,
                       const MorivaNumValue* mask, const MorivaNumValue* operation, const MorivaNumValue* reverseStop)
{
    if (name.IsEmpty())
        return CString();
    if (name == ownName)
        return mask && operation && reverseStop
                   ? codeOf(mask->getValue64(), operation->getValue64(), reverseStop->getValue64())
                   : CString();
    const std::vector<MorivaPart*> parts = quantityBinding::resolveEach(
        description, {name + ".Quadrants.0", name + ".QuadrantOperation.0", name + ".ReverseStop.0"});
    std::int64_t values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const auto* number = dynamic_cast<const MorivaNumValue*>(parts[static_cast<size_t>(i)]);
        if (!number)
            return CString();
        values[i] = number->getValue64();
    }
    return codeOf(values[0], values[1], values[2]);
}

CString ledLineText(const CString& ledText, const CString& oneLineText)
{
    const std::vector<CString> words = splitSkippingEmpty(oneLineText, ' ');
    return ledText + " " + (words.size() > 1 ? words[1] : CString());
}

int firstNumber(const CString& code)
{
    return code == "I1" ? 1 : 0;
}

int secondNumber(const CString& code)
{
    if (code == "I1" || code == "I2" || code == "E2" || code == "IE1")
        return 3;
    if (code == "I3")
        return 5;
    if (code == "E3")
        return 6;
    if (code == "IE2")
        return 4;
    return 0;
}

int reverseStopFor(std::int64_t mask, std::int64_t secondNumber)
{
    if (mask == 9 && secondNumber == 3)
        return 0;
    if (mask == 9 && secondNumber == 5)
        return 1;
    if (mask == 6 && secondNumber == 3)
        return 0;
    if (mask == 6 && secondNumber == 6)
        return 1;
    return 2;
}

int operationFor(const CString& code)
{
    if (code == "I1")
        return 1;
    if (code == "IE2")
        return 4;
    return 0;
}

} // namespace okaMeasurementCode
