#pragma once
// The resolutions of a large display: per register kind a digit pattern
// and unit with its preview in the display's face and the last digit's
// rate at the nominal primary power. Negative active, reactive, losses and
// load-profile delta energy can follow the main resolution: the first two
// take it, the other two its next finer one.
#include <array>

#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class BigDisplayResolutionModel;

class BigDisplayResolutionView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25607;
    static constexpr int kPowerId = 25864;
    static constexpr int kCumulatedFrameId = 26157;
    static constexpr int kDeltaFrameId = 26158;
    static constexpr int kLossesFrameId = 26183;
    static constexpr int kLossesLabelId = 26184;
    static constexpr int kLossesRateLabelId = 26185;
    static constexpr int kTestModeId = 25865;
    static constexpr int kDeltaTestModeId = 26365;

    // The lists in value order: main, negative active, reactive, losses,
    // delta, then current and cumulative demand.
    enum Kind : int { Main, NegativeActive, Reactive, Losses, Delta, Demand, CumulativeDemand, kKinds };
    struct Row {
        int list;
        int link; // 0: none
        int preview;
        int unit;
        int rate;
    };
    static constexpr std::array<Row, kKinds> kRows = {{
        {25457, 0, 25840, 25860, 25841},
        {25458, 25224, 25842, 25861, 25845},
        {25459, 25225, 25843, 25862, 25846},
        {25460, 25226, 25844, 25863, 25847},
        {26160, 26159, 26162, 26164, 26161},
        {26165, 0, 26169, 26167, 26170},
        {26166, 0, 26171, 26168, 26172},
    }};

    BigDisplayResolutionView(BigDisplayResolutionModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    GroupComboBox& list(Kind kind) { return m_lists[kind]; }
    // "0" times the second digit of the code, a point, "0" times its first;
    // empty for an empty code or "00".
    static CString testModePattern(const CString& code);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    BigDisplayResolutionModel* bigModel() const;
    bool fromH01() const;
    bool isLinked(Kind kind) const;
    void updateFollower(Kind kind);
    // True when the preview or the unit changed.
    bool updatePreview(Kind kind);
    void updateAllPreviews();
    void selectDemandResolution(const CString& value);
    void showTestMode(int id, const CString& code);

    mutable std::array<GroupComboBox, kKinds> m_lists {
        GroupComboBox {false, false}, GroupComboBox {false, false}, GroupComboBox {false, false},
        GroupComboBox {false, false}, GroupComboBox {false, false}, GroupComboBox {false, false},
        GroupComboBox {false, false}};
    CString m_power;
    int m_energyGroup = 0;
    int m_demandGroup = 0;
    CString m_testCodes[2];
    bool m_lastEnable = true;
    // Cleared while the form handles a choice of its own.
    bool m_takesLinks = true;
};
