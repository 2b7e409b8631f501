#pragma once
// One M-Bus device channel: medium, the unit, scaling and M-Bus coding of
// its value, clock and disconnector, primary address, and the eight
// characters of configuration id that sum it up. The device is entered
// field by field or taken from the M-Bus device catalogue.
#include "ui/Controls.h"
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class MBUSConfigurationModel;

class MBUSConfigurationView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27882;
    static constexpr int kPredefinedId = 26520;
    static constexpr int kCatalogueId = 26513;
    static constexpr int kLoadId = 26522;
    static constexpr int kDeviceId = 26503;
    static constexpr int kMediumId = 26399;
    static constexpr int kPresetId = 26428;
    static constexpr int kDifId = 26429;
    static constexpr int kVifId = 26432;
    static constexpr int kDifHexId = 26507;
    static constexpr int kVifHexId = 26508;
    static constexpr int kUnitId = 26398;
    static constexpr int kScalerId = 26433;
    static constexpr int kResolutionId = 26431;
    static constexpr int kClockId = 26400;
    static constexpr int kClockFormatId = 25457;
    static constexpr int kClockFormatLabelId = 26404;
    static constexpr int kDisconnectorId = 26403;
    static constexpr int kConfigurationId = 26407;
    static constexpr int kAddressId = 25458;

    MBUSConfigurationView(MBUSConfigurationModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    // The preset whose unit, VIF, DIF and scaler all match; 0 for none.
    static int presetFromCoding(int unit, int vif, int dif, int scaler);
    // Medium letter, clock, disconnector, "N", clock-format letter ("?"
    // outside 0..3) and the device code: always eight characters.
    static CString composeConfigurationId(const CString& medium, bool clock, bool disconnector,
                                          const CString& clockFormat, const CString& code);
    GroupComboBox& box(int id);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    MBUSConfigurationModel* configurationModel() const;
    int preset() const;
    CString code() const { return m_configId.Mid(5, 3); }
    void applyPreset(int preset);
    void updateDeviceAndUnit(int preset);
    void buildConfigurationId(const CString& code);
    void loadCatalogueDevice(int index, bool withChannelTexts);
    void showHex(int editId, int hexId);
    bool isVersionT24Plus() const;

    mutable GroupComboBox m_medium {false, false};
    mutable GroupComboBox m_preset {false, false};
    mutable GroupComboBox m_unit {true, false};
    mutable GroupComboBox m_clockFormat {false, false};
    mutable StatusEdit m_dif {false};
    mutable StatusEdit m_vif {false};
    mutable StatusEdit m_scaler {false};
    CString m_configId = "ncdNI000";
    CString m_kept;
    bool m_predefined = false;
    bool m_refreshing = false;
    bool m_editable = true;
};
