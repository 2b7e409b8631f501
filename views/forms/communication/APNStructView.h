#pragma once
// One command of the unit's GPRS access-point set-up: the request, and on
// units that take them the answer's time-out, the expected answer and the
// delay before the next command, the two times shown in seconds as well.
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class APNStructModel;

class APNStructView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27932;
    static constexpr int kRequestLabelId = 26734;
    static constexpr int kRequestId = 26744;
    static constexpr int kTimeoutLabelId = 26735;
    static constexpr int kTimeoutId = 26745;
    static constexpr int kTimeoutHintId = 26738;
    static constexpr int kResponseLabelId = 26739;
    static constexpr int kResponseId = 26746;
    static constexpr int kDelayLabelId = 26741;
    static constexpr int kDelayId = 26747;
    static constexpr int kDelayHintId = 26743;
    static constexpr int kDefaultsId = 26750;

    APNStructView(APNStructModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    StatusEdit& edit(int id);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    APNStructModel* apnModel() const;
    bool isLongForm() const;
    void bindRanges() const;
    void showHint(int hintId, int kind, int editId);

    mutable StatusEdit m_edits[4] = {StatusEdit {false}, StatusEdit {false}, StatusEdit {false}, StatusEdit {false}};
};
