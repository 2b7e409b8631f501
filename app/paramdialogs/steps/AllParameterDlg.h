#pragma once
// The meter's all-parameters step: identification numbers and addresses
// of tree and meter, which of them are written, and how the clock is set.
#include <memory>

#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/ColorControls.h"
#include "platform/CString.h"

class DD_Helper;
class FieldNote;
class StepParts;

class AllParameterDlg : public BParaBaseDialog {
public:
    static constexpr int kTemplateId = 15798;
    static constexpr int kBackId = 15901;
    static constexpr int kTreeParameterisationId = 15907;
    static constexpr int kDeviceParameterisationId = 15908;
    static constexpr int kWideDeviceId = 16071;
    static constexpr int kWideTreeId = 16072;
    static constexpr int kRowCount = 10;
    // By row, in the order of the run's identification values: ID 1.1 to
    // 2.2, IEC, HDLC and DLT addresses, in-home-display address.
    static constexpr int kCheckIds[kRowCount] = {15909, 15926, 15927, 15928, 15929,
                                                 15930, 15931, 15932, 16093, 16139};
    static constexpr int kTreeIds[kRowCount] = {15910, 15911, 15912, 15913, 15914,
                                                15915, 15916, 15917, 16092, 16140};
    static constexpr int kDeviceIds[kRowCount] = {15918, 15919, 15920, 15921, 15922,
                                                  15923, 15924, 15925, 16094, 16099};
    static constexpr int kDisplayAddressRow = 9;
    static constexpr UINT kUtilitySerialText = 15589;
    // The note beside a refused field.
    static constexpr int kNoteId = 30359;

    AllParameterDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                    WORD accessLevelMask);
    ~AllParameterDlg() override;

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;
    void onCancel() override;

private:
    void hideByFamily(DD_Helper& helper);
    void saveIdValues(const StepParts& tree);
    void filterDisplayAddress();
    // The display address the field holds is taken: true; any other text
    // is refused in the note beside it, the field shows the address taken
    // before and gets the focus again.
    bool takeDisplayAddress();
    // The identification typed in the field is taken: true; a longer one
    // than its row holds, or one with a character the code page lacks, is
    // refused in the note beside it and kept as typed.
    bool takeIdentification(int fieldId);
    // Every identification shown, the first refused getting the focus.
    bool takeIdentifications();
    void showNote(ui::Window& field, const CString& words);
    bool isFamilyT() const;

    CColorEdit m_deviceEdits[kRowCount + 7];
    CString m_displayAddress;
    std::unique_ptr<FieldNote> m_note;
    // A refusal no OK has kept the step open for since.
    bool m_refusalUnseen = false;
};
