#pragma once
// How the meter forms one of its identification numbers or addresses (the
// TYPE keyword names which: "ID1", "IEC", "DLMS", "HDLC", "DLT", "RFID",
// owner marks and others): empty, the standard definition of its kind, or a
// schema of format mask, start value and increment (with a second number
// and a check-digit algorithm where the meter has them).
//
// The value text always says 1 for a schema and 2 for the standard; the
// classic and configuration-pair meters store them the other way round for
// the HDLC address. The availability only answers; the defaults it implies
// are written on preparation.
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class IDFormatModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 351;

    // What "standard" stands for, per kind of number.
    struct StandardDefinition {
        const char* format;
        const char* startValue;
        const char* type;
        int maxLength;
        int minLength;
        const char* increment;
    };
    // The row of the TYPE keyword ("ID2_T" has that of "ID2_1"); null for a
    // keyword without one.
    static const StandardDefinition* getStandardDefinition(const CString& type);

    // Content codes of the value text.
    enum Content : int { Empty = 0, Schema = 1, Standard = 2 };

    IDFormatModel(const ModelInfo& references, const CString& specification);
    ~IDFormatModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool force) override;
    bool checkRules() const override;
    bool isAvailable() const override { return true; }
    bool evaluateAvailable() const override;
    void onPrepare(bool flag) override;
    CString getOneLineText() const override;
    CString printText() const override;

    // -1 without a limit.
    int getMaxLength() const;
    int getMinLength() const;
    bool isHdlcType() const;
    bool isDlmsType() const;
    CString getEmptyOptionText() const;
    CString getStandardOptionText() const;

private:
    enum Text : int { Format, StartValue, Increment, Format2, StartValue2, Increment2, TextCount };

    void bindByObjects();
    void bindByParts();
    bool hasMainParts() const;
    bool hasSecondSet() const;
    bool isCodeSwapped() const;
    std::int64_t schemaCode() const { return isCodeSwapped() ? Standard : Schema; }
    std::int64_t standardCode() const { return isCodeSwapped() ? Schema : Standard; }
    // The stored code as the value text says it, and back.
    std::int64_t shownCode(std::int64_t stored) const;
    CString text(Text which) const;
    void setText(Text which, const CString& value);
    void applyDefinition(const StandardDefinition& definition);
    // The availability; with write the defaults it implies are written on
    // the way.
    bool availability(bool write);

    std::unique_ptr<RangeSpec> m_formatLength;
    std::unique_ptr<RangeSpec> m_increments;
    MorivaNumValue* m_content = nullptr;
    MorivaNumValue* m_testAlgorithm = nullptr;
    MorivaNumValue* m_longNumber = nullptr;
    MorivaVisibleString* m_texts[TextCount] = {};
};
