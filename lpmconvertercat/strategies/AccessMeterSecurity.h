#pragma once
// The security word of three meter families: a 16-bit word inside a 32-bit
// signed part whose bits sit at family-specific places, shown on the
// logical side as one 8-bit word. Numbers are re-laid between the two;
// texts pass the raw value. Bit settings only: no secret passes here.
#include <array>
#include <cstdint>

#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessMeterSecurity : public SetGetStrategy {
public:
    // The physical bit of each logical bit 0 to 7.
    using Layout = std::array<int, 8>;

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return true; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;

    std::uint32_t toPhysical(std::uint32_t logical) const;
    std::uint32_t toLogical(std::uint32_t physical) const;

protected:
    // extraBit: a physical bit that also sets logical bit 5 (-1: none).
    AccessMeterSecurity(const char* keyword, const char* source, const Layout& layout, int extraBit)
        : m_keyword(keyword), m_source(source), m_layout(layout), m_extraBit(extraBit)
    {
    }

private:
    const char* m_keyword;
    const char* m_source;
    Layout m_layout;
    int m_extraBit;
};

class AccessOKASecurity : public AccessMeterSecurity {
public:
    AccessOKASecurity()
        : AccessMeterSecurity("NUM_OKA_SEC", "lpmconvertercat\\accessokasecurity", {0, 1, 2, 3, 4, 6, 7, 15}, 5)
    {
    }
};

class AccessBelmoraSecurity : public AccessMeterSecurity {
public:
    AccessBelmoraSecurity()
        : AccessMeterSecurity("NUM_BELMORA_SEC", "lpmconvertercat\\accessbelmorasecurity", {0, 1, 2, 4, 5, 8, 14, 15},
                              -1)
    {
    }
};

class AccessTAVSecurity : public AccessMeterSecurity {
public:
    AccessTAVSecurity()
        : AccessMeterSecurity("NUM_TAV_SEC", "lpmconvertercat\\accesstavsecurity", {0, 1, 2, 3, 4, 10, 14, 15}, 5)
    {
    }
};
