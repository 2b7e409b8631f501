#pragma once
// The record that every converter carries and that its strategies consult:
// number, address kind, validity, field-parametrisation phase and the set
// that owns the converter (which gives the two sides' ModelInfo).
#include <cstdint>

#include "platform/CString.h"

class ModelInfo;

// What a converter's strategies need of the set that owns it.
class ConverterModelSource {
public:
    virtual ~ConverterModelSource() = default;
    // Left (logical) and right (physical) sides; created on first use.
    virtual ModelInfo* getLogicalModelInfo() = 0;
    virtual ModelInfo* getPhysicalModelInfo() = 0;
};

class MorivaConvInfo {
public:
    enum : std::uint16_t {
        ACCESS_PLAIN = 0,
        ACCESS_ARRAY_EXPANSION = 1,
        ACCESS_PART_REALLOCATION = 2,
    };

    std::uint16_t getAccessKind() const { return m_accessKind; }
    void setAccessKind(std::uint16_t kind) { m_accessKind = kind; }
    bool isValid() const { return m_valid != 0; }
    void setValid(bool valid) { m_valid = valid ? 1 : 0; }
    // Runnable: valid, or its parts are bound anew before every run.
    bool isUsable() const { return m_valid != 0 || m_accessKind == ACCESS_PART_REALLOCATION; }

    std::int32_t getNumber() const { return m_number; }
    void setNumber(std::int32_t number) { m_number = number; }
    std::int32_t getLineNumber() const { return m_lineNumber; }
    void setLineNumber(std::int32_t line) { m_lineNumber = line; }
    std::uint8_t getPhase() const { return m_phase; }
    void setPhase(std::uint8_t phase) { m_phase = phase; }
    const CString& getAvailability() const { return m_availability; }
    void setAvailability(const CString& name) { m_availability = name; }

    ConverterModelSource* getOwner() const { return m_owner; }
    void setOwner(ConverterModelSource* owner) { m_owner = owner; }
    // Null without an owner.
    ModelInfo* getLogicalModelInfo() const { return m_owner ? m_owner->getLogicalModelInfo() : nullptr; }
    ModelInfo* getPhysicalModelInfo() const { return m_owner ? m_owner->getPhysicalModelInfo() : nullptr; }

private:
    std::uint16_t m_accessKind = ACCESS_PLAIN;
    std::uint16_t m_valid = 1;
    std::int32_t m_number = 0;
    std::int32_t m_lineNumber = 0;
    ConverterModelSource* m_owner = nullptr;
    std::uint8_t m_phase = 0;
    CString m_availability;
};
