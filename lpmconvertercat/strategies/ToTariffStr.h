#pragma once
// The tariff-string strategies: one bit position (a byte inside each
// half-entry and a bit inside that byte) across a table of entries spread
// over one or more octet strings, as one 64-bit value in decimal text. Bit i
// of the low word is entry i's second half, bit i of the high word its
// first half.
#include <cstdint>
#include <vector>

#include "lpmconvertercat/strategies/SetStrategy.h"
#include "base/Conversion.h"

class MorivaOctetString;

class ToTariffStr : public SetStrategy {
public:
    ToTariffStr() = default;
    ToTariffStr(std::uint8_t byteOffset, std::uint8_t bit, std::uint32_t totalLength, std::uint32_t entryCount);

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return true; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;

protected:
    // The trace texts of one layout; entry k of the string lists serves
    // string k (the last entry any further ones).
    struct Texts {
        std::vector<const char*> initial;
        std::vector<const char*> flag;
        std::vector<const char*> fresh;
        const char* setFailure;
        const char* getFailure;
    };
    virtual const Texts& texts() const;
    virtual int stringCount() const { return 2; }
    // The table cut back into the strings.
    virtual std::vector<ByteArray> cut(const ByteArray& table) const;
    // The working table before packing (zero-extended to the total length).
    virtual void prepare(ByteArray& table) const;
    // Marks a string whose bytes changed, tracing its flag line.
    virtual void writeString(MorivaOctetString* octets, const ByteArray& bytes, const ByteArray& initial, int index) const;

    // The bound strings, or false when one is missing or of another type.
    bool strings(std::vector<MorivaOctetString*>& out) const;
    static const char* textOf(const std::vector<const char*>& list, int index);

    std::uint8_t m_byteOffset = 0;
    std::uint8_t m_bit = 0;
    std::uint32_t m_totalLength = 432;
    std::uint32_t m_entryCount = 24;
};

class ToOKATariffStr : public ToTariffStr {
public:
    using ToTariffStr::ToTariffStr;

protected:
    const Texts& texts() const override;
    int stringCount() const override { return 1; }
    std::vector<ByteArray> cut(const ByteArray& table) const override;
};

// Its one string is always 16 bytes: a shorter one is replaced by zeros.
class ToTarsinTariffStr : public ToTariffStr {
public:
    explicit ToTarsinTariffStr(std::uint8_t bit);

protected:
    const Texts& texts() const override;
    int stringCount() const override { return 1; }
    std::vector<ByteArray> cut(const ByteArray& table) const override;
    void prepare(ByteArray& table) const override;
    void writeString(MorivaOctetString* octets, const ByteArray& bytes, const ByteArray& initial, int index) const override;
};

class ToTAVTariffStr : public ToTariffStr {
public:
    using ToTariffStr::ToTariffStr;

protected:
    const Texts& texts() const override;
    int stringCount() const override { return 3; }
    std::vector<ByteArray> cut(const ByteArray& table) const override;
};

class ToTAVTariffStrEx : public ToTAVTariffStr {
public:
    ToTAVTariffStrEx(std::uint8_t byteOffset, std::uint8_t bit, std::uint32_t totalLength, std::uint32_t entryCount)
        : ToTAVTariffStr(byteOffset, bit, totalLength, entryCount)
    {
    }

protected:
    const Texts& texts() const override;
    int stringCount() const override { return 4; }
};
