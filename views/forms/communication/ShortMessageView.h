#pragma once
// The form of the alarm short message: the message format, the number to
// call and the text, or the modem command that sends them, the modem's
// initialisation command, and how many messages per alert how far apart.
// Two chains tie the commands to what the program composes. The commands
// are the operator's data for the meter's modem: kept as typed, never run.
#include "viewmodelcat/framework/RangeSpec.h"
#include "views/controls/ChainButton.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class ShortMessageModel;

class ShortMessageView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25597;
    static constexpr int kSimpleFormatId = 26627;
    static constexpr int kFixFormatId = 26628;
    static constexpr int kDeviceFormatId = 25092;
    static constexpr int kCallingGroupId = 26631;
    static constexpr int kPhoneId = 25716;
    static constexpr int kMessageId = 25593;
    static constexpr int kDelimiterLabelId = 26630;
    static constexpr int kDelimiterId = 26629;
    static constexpr int kCallingId = 25598;
    static constexpr int kCallingChainId = 25717;
    static constexpr int kCallingCrId = 25602;
    static constexpr int kCallingCtrlZId = 25603;
    static constexpr int kInitGroupId = 26222;
    static constexpr int kInitHintId = 26223;
    static constexpr int kInitLabelId = 26224;
    static constexpr int kInitId = 25599;
    static constexpr int kInitChainId = 25588;
    static constexpr int kInitCrId = 25604;
    static constexpr int kInitCtrlZId = 25605;
    static constexpr int kRepetitionsId = 25600;
    static constexpr int kIntervalId = 25601;
    static constexpr int kMaxCalling = 60;
    static constexpr int kMaxInit = 40;
    static constexpr int kMaxDelimiter = 3;
    // The device prefix of the fix format.
    static constexpr const char* kFixPrefix = "QRLA";

    ShortMessageView(ShortMessageModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    StatusEdit& edit(int id);
    ChainButton& getCallingChain() { return m_callingChain; }
    ChainButton& getInitChain() { return m_initChain; }
    static CString composeCalling(const CString& phone, const CString& message);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    int format() const;
    bool hasExtendedAlarms() const;
    void applyFormatRule();
    void applyCallingChain();
    void applyInitChain();
    void insertToken(int id, const char* token);
    void checkLengths();
    void onFormatClicked();
    CString textOf(int id) const;

    mutable StatusEdit m_phone{false};
    mutable StatusEdit m_message{false};
    mutable StatusEdit m_delimiter{false};
    mutable StatusEdit m_calling{false};
    mutable StatusEdit m_init{false};
    mutable StatusEdit m_repetitions{false};
    mutable StatusEdit m_interval{false};
    RangeSpec m_repetitionRange{"INT=0;4"};
    RangeSpec m_intervalRange{"INT=1;255"};
    ChainButton m_callingChain;
    ChainButton m_initChain;
    bool m_enabled = true;
};
