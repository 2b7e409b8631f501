#pragma once
// An editable text of the meter's communication, such as a phone number,
// that the user may also read from or write to the meter at once.
#include "views/framework/ResourceView.h"

class RWStringModel;

class RWStringView : public ResourceView {
public:
    static constexpr int kTemplateId = 25122;
    static constexpr int kTextId = 25101;
    static constexpr int kReadId = 25103;
    static constexpr int kWriteId = 25105;
    static constexpr int kHintId = 25117;
    static constexpr int kDefaultMaxLength = 200;

    RWStringView(RWStringModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    int getMaxLength() const { return m_maxLength; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    int m_maxLength = kDefaultMaxLength;
};
