#pragma once
// Which M-Bus channel feeds the meter's second channel; its medium follows
// from the first letter of that channel's configuration ID, and only gas,
// heat and water may be chosen.
#include <array>
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class SecondChannelMediumModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 384;
    static constexpr unsigned kChannelTextId = 15171;

    SecondChannelMediumModel(const ModelInfo& references, const CString& specification);
    ~SecondChannelMediumModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    bool evaluateAvailable() const override { return true; }
    void writeDefaultValues(bool force) override;
    bool checkRules() const override;

    // The first letters of the four channels' configuration IDs.
    CString getMediumLetters() const;

private:
    std::int64_t channel() const;

    std::unique_ptr<GroupSpec> m_choices;
    MorivaNumValue* m_channel = nullptr;
    MorivaNumValue* m_medium = nullptr;
    std::array<MorivaVisibleString*, 4> m_configIds{};
};
