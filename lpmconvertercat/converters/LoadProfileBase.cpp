#include "lpmconvertercat/converters/LoadProfileBase.h"

#include "lpmconvertercat/strategies/ElementAccessStrategy.h"
#include "lpmconvertercat/converters/IECProfileAccess.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {
constexpr const char* kLoadProfileBaseSource = "lpmconvertercat\\loadprofilebase";
} // namespace

MorivaPart* LoadProfileBase::attributeValue(const TByValueList<ElementAccessStrategy>& list, int n)
{
    ElementAccessStrategy* strategy = n >= 0 && n < list.getCount() ? list.getAt(n) : nullptr;
    MorivaAttribute* attribute = strategy != nullptr ? strategy->getAttributeAt(0) : nullptr;
    return attribute != nullptr ? attribute->getValuePart() : nullptr;
}

MorivaPart* LoadProfileBase::getHeaderElement(const CString& name, int i, bool& ok, bool append)
{
    ok = false;
    MorivaPart* result = nullptr;
    auto* buffer = dynamic_cast<MorivaStructure*>(attributeValue(getLeftList(), 0));
    auto* header = buffer != nullptr ? dynamic_cast<MorivaArray*>(buffer->findByPath("Header")) : nullptr;
    if (header != nullptr && i >= 0 && !append) {
        if (i >= header->getElementCount()) {
            ok = true;
            return nullptr;
        }
        auto* element = dynamic_cast<MorivaStructure*>(header->getElement(i));
        if (element == nullptr) {
            ok = true;
            return nullptr;
        }
        result = element->findByPath(name);
        ok = result != nullptr;
    } else if (header != nullptr && i >= 0) {
        result = IECProfileAccess::appendHeaderElement(*header, name, i, ok);
    }
    if (!ok)
        strategyTrace::error(kLoadProfileBaseSource, __LINE__,
                             "LoadProfileBase: couldn't access the header element <%s> at Index <%d>", name.GetString(), i);
    return ok ? result : nullptr;
}

MorivaPart* LoadProfileBase::getCaptureObjectElement(int i, bool& ok, const CString& name, std::uint8_t n)
{
    ok = false;
    auto* objects = dynamic_cast<MorivaArray*>(attributeValue(getRightList(), n));
    if (objects != nullptr && i >= objects->getElementCount()) {
        ok = true;
        return nullptr;
    }
    auto* element = objects != nullptr && i >= 0 ? dynamic_cast<MorivaStructure*>(objects->getElement(i)) : nullptr;
    MorivaPart* member = element != nullptr ? element->findByPath(name) : nullptr;
    if (member == nullptr) {
        strategyTrace::error(kLoadProfileBaseSource, __LINE__,
                             "LoadProfileBase: couldn't access the CaptureObjects element <%s> at Index <%d>", name.GetString(),
                             i);
        return nullptr;
    }
    ok = true;
    return member;
}

MorivaPart* LoadProfileBase::getBufferElement(const CString& name)
{
    MorivaPart* buffer = attributeValue(getLeftList(), 0);
    MorivaPart* member = dynamic_cast<MorivaStructure*>(buffer) != nullptr ? buffer->findByPath(name) : nullptr;
    if (member == nullptr)
        strategyTrace::error(kLoadProfileBaseSource, __LINE__, "LoadProfileBase: couldn't access the LPProfileBuffer element %s",
                             name.GetString());
    return member;
}

MorivaComposite* LoadProfileBase::getPhysicalBuffer()
{
    auto* buffer = dynamic_cast<MorivaComposite*>(attributeValue(getRightList(), 0));
    if (buffer == nullptr)
        strategyTrace::error(kLoadProfileBaseSource, __LINE__, "LoadProfileBase: couldn't access the physical buffer");
    return buffer;
}
