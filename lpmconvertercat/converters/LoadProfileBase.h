#pragma once
// Base of the DLMS load-profile converters: member access to the logical
// profile buffer (the value of left attribute 0), the capture-object lists
// of the right side and the physical buffer (the value of right attribute
// 0). Each failure is traced and answered with null.
#include <cstdint>

#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class MorivaComposite;
class MorivaPart;

class LoadProfileBase : public ConversionPartStrategy {
public:
    // ok means handled: true with a null result at the end of the list.
    MorivaPart* getHeaderElement(const CString& name, int i, bool& ok, bool append);
    MorivaPart* getCaptureObjectElement(int i, bool& ok, const CString& name, std::uint8_t n);
    MorivaPart* getBufferElement(const CString& name);
    MorivaComposite* getPhysicalBuffer();

    // The value of attribute 0 of strategy n of the list, or null.
    static MorivaPart* attributeValue(const TByValueList<ElementAccessStrategy>& list, int n);
};
