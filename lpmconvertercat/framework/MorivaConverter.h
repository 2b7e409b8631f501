#pragma once
// Abstract converter: moves values between the logical parts of its left
// side and the physical parts of its right side. ConversionPartStrategy
// implements everything but the two updates once for all converters.
#include <cstdint>

#include "lpmconvertercat/framework/MorivaConvInfo.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DDConverterBase;
class ModelInfo;

class MorivaConverter {
public:
    MorivaConverter() = default;
    MorivaConverter(const MorivaConverter&) = delete;
    MorivaConverter& operator=(const MorivaConverter&) = delete;
    virtual ~MorivaConverter() = default;

    virtual bool updatePhysicalPart() = 0;
    virtual bool updateLogicalPart() = 0;
    virtual void markPhysicalParts() = 0;
    virtual bool isSelected() = 0;
    virtual void unmarkPhysicalParts() = 0;
    virtual bool hasNoConstantSource() = 0;
    virtual bool isAnyFlagged(bool physicalSide, DWORD mask) = 0;
    virtual void setFlagsOnParts(bool physicalSide, DWORD mask) = 0;
    virtual void clearFlagsOnParts(bool physicalSide, DWORD mask, bool notify) = 0;
    virtual void collectLogicalParts(ModelInfo& info) = 0;
    virtual void collectPhysicalParts(ModelInfo& info) = 0;
    virtual bool parseCommand(const CString& command, MorivaConvInfo& info) = 0;

    // One definition (number, keyword, options, command) as a converter of
    // the keyword's class, owned by the caller; null (traced) on failure.
    static MorivaConverter* create(const CString& definition, DDConverterBase* set, int lineNumber);
    // An "FP_" option token: group, phase and transfer option.
    static bool parseGroupOption(const CString& token, CString& group, std::uint8_t& phase,
                                 std::uint8_t& transferOption, bool restricted);

    MorivaConvInfo& getInfo() { return m_info; }
    const MorivaConvInfo& getInfo() const { return m_info; }
    std::uint8_t getTransferOption() const { return m_transferOption; }
    void setTransferOption(std::uint8_t option) { m_transferOption = option; }
    const CString& getGroupName() const { return m_groupName; }
    void setGroupName(const CString& name) { m_groupName = name; }

private:
    MorivaConvInfo m_info;
    std::uint8_t m_transferOption = 0;
    CString m_groupName;
};
