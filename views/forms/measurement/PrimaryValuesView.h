#pragma once
// The transformer data of a transformer-operated meter: primary and
// secondary voltage and current, the maximum current and whole-number
// ratios, with what the meter derives from them. Every model notification
// rebuilds the lists from the meter's configuration; a maximum primary
// power above the meter's limit is told once per crossing, after the
// refresh.
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/RangeSpec.h"
#include "views/controls/NumberField.h"
#include "views/controls/StatusComboBox.h"
#include "views/framework/GroupWindowContainer.h"
#include "views/framework/Res2ndGenView.h"

class PrimaryValuesModel;

class PrimaryValuesView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25496;
    static constexpr int kVoltageRatioId = 25514;
    static constexpr int kU1Id = 25507;
    static constexpr int kU2Id = 25501;
    static constexpr int kCurrentRatioId = 25515;
    static constexpr int kI1Id = 25508;
    static constexpr int kI2Id = 25503;
    static constexpr int kImaxId = 25505;
    static constexpr int kNoDecimalsId = 26814;
    static constexpr int kU1U2Id = 25497;
    static constexpr int kI1I2Id = 25498;
    static constexpr int kUnId = 25509;
    static constexpr int kInId = 25513;
    static constexpr int kR2Id = 25500;
    static constexpr int kR1Id = 25502;
    static constexpr int kPmaxId = 25499;
    static constexpr int kPnId = 25504;
    static constexpr int kResolutionFrameId = 26815;
    static constexpr int kSystemFrameId = 26816;
    static constexpr int kRightFrameId = 26817;
    // The notes beside a refused U1 and I1.
    static constexpr int kU1NoteId = 30354;
    static constexpr int kI1NoteId = 30355;

    PrimaryValuesView(PrimaryValuesModel* model, ui::Window* parent);
    ~PrimaryValuesView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;
    bool onCommand(int id, ui::CommandSource source) override;

    // The limit of the maximum primary power in VA and the text telling it.
    struct PowerLimit {
        std::uint64_t va;
        int textId;
    };
    static PowerLimit powerLimit(bool summationChannel, bool b41Plus);

    StatusComboBox& getU2() { return m_u2; }
    StatusComboBox& getI2() { return m_i2; }

protected:
    void refresh() override;
    bool onContentNotify(const ui::Notification& n) override;

private:
    PrimaryValuesModel* primaryModel() const;
    bool isTenthsCurrent() const;
    float basicCurrent() const;
    void rebuildLists();
    void checkPower(std::uint64_t maxPower);
    void checkU2();
    void checkI2();
    void checkI1();
    void switchVoltageRatio();
    void switchCurrentRatio();
    void fillContainers();
    ui::ComboBox* combo(int id) const;
    CString comboText(int id) const;
    bool selectExact(int id, const CString& text);
    // What the program puts into U1 and I1, and the ranges a typed U2 and
    // I2 take: U2 the meter's line voltages, I2 from 0.2 A to Imax.
    void showU1(const CString& text);
    void showI1(const CString& text);
    NumberField& i1Field();
    void bindTypedRanges();

    StatusComboBox m_u2;
    StatusComboBox m_i2;
    NumberField m_u1Field{kU1NoteId, numberEntry::Range::ofKind(4, false)};
    // I1 in whole amperes, or in tenths for the smallest basic current.
    NumberField m_i1Whole{kI1NoteId, numberEntry::Range::ofKind(2, false)};
    static constexpr double kMostTenths = 6553.5;
    NumberField m_i1Tenths{kI1NoteId, 0.0, kMostTenths, 1};
    RangeSpec m_u2Range{"INT=0;2147483647"};
    RangeSpec m_i2Range{"REAL=0;1"};
    GroupWindowContainer m_left;
    GroupWindowContainer m_right;
    bool m_containersFilled = false;
    bool m_movedUp = false;
    bool m_overLimit = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
