#pragma once
// Makes the meter's communication unit send a test short message and shows
// what became of it. The AT string is typed or composed from a phone number
// and a message; sending writes it, waits, and polls the unit's status until
// it has an outcome.
#include "views/controls/ChainButton.h"
#include "views/controls/OwnerDrawnButtons.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class SMSTestModel;
class StatusDialog;

class SMSTestView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25590;
    static constexpr int kPhoneId = 25793;
    static constexpr int kMessageId = 25794;
    static constexpr int kAtId = 25784;
    static constexpr int kComposeId = 25795;
    static constexpr int kInsertCrId = 25785;
    static constexpr int kInsertCtrlZId = 25786;
    static constexpr int kSendId = 25787;
    static constexpr int kReadId = 25788;
    static constexpr int kPictureId = 25792;
    static constexpr int kStatusTextId = 25789;
    static constexpr int kStatusGroupId = 25791;
    // At this many counted characters the AT string is framed invalid.
    static constexpr int kMaxLength = 60;

    enum State : int { Idle = 1, Processing, Failed, Successful, CommunicationError };

    SMSTestView(SMSTestModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    bool isModified() const override { return true; }
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    State getState() const { return m_state; }
    int getPictureIndex() const { return m_picture.getImageIndex(); }
    // The AT string's length with each token counted as one character.
    static int countedLength(const CString& text);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    SMSTestModel* testModel() const;
    void applyComposeMode();
    void checkLength();
    void setState(State state, unsigned textId = 0);
    unsigned stateText() const;
    void showStatus(unsigned textId);
    // Reading polls the status only; sending writes the AT string first.
    void sendRequest(bool read);

    mutable StatusEdit m_phone {false};
    mutable StatusEdit m_message {false};
    mutable StatusEdit m_at {false};
    ChainButton m_compose;
    MultiBitMapButton m_picture;
    State m_state = Idle;
    int m_status = -1;
    StatusDialog* m_dialog = nullptr;
};
