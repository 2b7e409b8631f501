#pragma once
// The meter's protection against password guessing: after how many wrong
// attempts (0 to 15) access is inhibited, and after how many hours the
// inhibition ends.
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class PassWordInhibitionModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 371;
    // "Number of attempts before inhibition", "Recover from inhibition
    // after\t%s hours".
    static constexpr unsigned kAttemptsTextId = 14971;
    static constexpr unsigned kRecoverTextId = 14972;

    PassWordInhibitionModel(const ModelInfo& references, const CString& specification);
    ~PassWordInhibitionModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool force) override;
    void onPrepare(bool flag) override;
    CString printText() const override;

private:
    std::unique_ptr<GroupSpec> m_attemptGroups;
    MorivaNumValue* m_attempts = nullptr;
    MorivaNumValue* m_recoverHours = nullptr;
};
