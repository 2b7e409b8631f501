#pragma once
// The choice among the modem's predefined settings, whose offered entries
// depend on the firmware and the communication hardware, and the loading of
// a predefined default-value file into the device description.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class PredefinedModemSettingsModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 398;
    static constexpr unsigned kFileFailedTextId = 15215;

    PredefinedModemSettingsModel(const ModelInfo& references, const CString& specification);
    ~PredefinedModemSettingsModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    bool isVisibleInTree(bool /*nodeOnly*/) const override { return true; }
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    CString getOneLineText() const override;
    CString printText() const override;

    int getOfferedGroup() const;
    // The settings' names, in item order.
    const std::vector<CString>& getSettingNames() const { return m_names; }
    std::int64_t getHardwareValue() const;
    // Empty on success, else the message to show. Only a bare name is
    // taken: it resolves inside the data folder or the program's folder.
    CString loadDefaultFile(const CString& name);

private:
    std::int64_t selection() const;
    // Hardware 1 and 4 allow only setting 1.
    void correctSelection();

    std::unique_ptr<GroupSpec> m_settings;
    std::vector<CString> m_names;
    MorivaNumValue* m_selection = nullptr;
    MorivaNumValue* m_hardware = nullptr;
    int m_loadedFile = -1;
};
