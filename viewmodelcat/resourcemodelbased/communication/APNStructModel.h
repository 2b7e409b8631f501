#pragma once
// One command entry of the communication unit's GPRS access-point set-up:
// the request it sends, how long it waits for an answer, the response it
// expects and the delay before its next command. The texts are held as
// hex digits, two a character.
#include <array>
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class APNStructModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 401;
    enum DurationKind : int { Timeout = 0, Delay = 1 };
    enum Range : int { RequestLength, TimeoutRange, ResponseLength, DelayRange };

    APNStructModel(const ModelInfo& references, const CString& specification);
    ~APNStructModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    bool isAvailable() const override { return evaluateAvailable(); }
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    CString printText() const override;
    CString getOneLineText() const override;
    void writeDefaultValues(bool force) override;

    CString formatDuration(int kind, const CString& value, bool shortForm) const;
    void setStandardReply();
    int getMaxRequestLength() const;

    // Empty for a text with a non-hex digit or an odd count; a zero byte
    // ends it.
    static CString decodeHex(const CString& digits);
    static CString encodeHex(const CString& text);

private:
    enum Field { Request, TimeoutText, Response, DelayText, FieldCount };

    CString field(Field f) const;
    void setField(Field f, const CString& text);
    bool isLongForm() const;
    // The request's length limit and the print layout follow the unit.
    void followUnit();

    std::array<std::unique_ptr<RangeSpec>, 4> m_ranges;
    std::array<MorivaVisibleString*, FieldCount> m_texts{};
    MorivaNumValue* m_initDelay = nullptr;
};
