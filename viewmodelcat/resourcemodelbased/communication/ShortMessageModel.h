#pragma once
// How the meter sends an alarm as a short message through its GSM modem:
// the AT initialisation string, the calling string that carries number and
// text, how many messages per alert and how many minutes between them, and
// on meters with extended alarms the message format and its delimiter.
// The strings hold a carriage return as "<0D>" and Ctrl-Z as "<1A>".
#include <array>
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class ShortMessageModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 337;
    static constexpr const char* kIntegratedInitialString = "Z<0D>E0<0D>+CMGF=1<0D>";
    static constexpr const char* kPlainInitialString = "+CMGF=1<0D>";
    static constexpr const char* kDefaultInitialString = "Z<0D>+CMGF=1<0D>";
    static constexpr const char* kDefaultCallingString = "+CMGS=<0D><1A>";
    static constexpr int kMaxCallingLength = 60;
    static constexpr int kMaxInitialLength = 40;

    ShortMessageModel(const ModelInfo& references, const CString& specification);
    ~ShortMessageModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void writeDefaultValues(bool force) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    CString printText() const override;

    CString getStandardInitialString() const;
    static CString extractPhoneNumber(const CString& callingString);
    static CString extractMessageText(const CString& callingString);
    // An escape ("<0D>", "<1A>") counts as one character.
    static int escapedLength(const CString& text);

private:
    enum Text { Initial, Calling, Phone, Message, Delimiter, TextCount };
    enum Number { Repetitions, Interval, ChainInit, MessageType, NumberCount };

    CString text(Text t) const;
    void setText(Text t, const CString& value);
    std::int64_t number(Number n) const;
    void setNumber(Number n, std::int64_t value);
    // F-variant meters before P05 with board 1 send no initialisation.
    bool omitsInitialString() const;
    bool isPFirmware() const;
    // The message type and delimiter the meter can take.
    std::int64_t correctedMessageType() const;
    void storeCorrections();
    void followCallingString();

    std::unique_ptr<RangeSpec> m_repetitions;
    std::unique_ptr<RangeSpec> m_interval;
    MorivaNumValue* m_modem = nullptr;
    std::array<MorivaVisibleString*, TextCount> m_texts{};
    std::array<MorivaNumValue*, NumberCount> m_numbers{};
};
