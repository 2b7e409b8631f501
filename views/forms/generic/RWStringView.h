#pragma once
// An editable text of the meter's communication, such as a phone number,
// that the user may also read from or write to the meter at once. A text
// longer than its maximum length is refused beside the field when it is
// left, and the field shows the text held again.
#include <memory>

#include "views/framework/ResourceView.h"

class FieldNote;
class RWStringModel;
class TextFieldLimit;

class RWStringView : public ResourceView {
public:
    static constexpr int kTemplateId = 25122;
    static constexpr int kTextId = 25101;
    static constexpr int kReadId = 25103;
    static constexpr int kWriteId = 25105;
    static constexpr int kHintId = 25117;
    static constexpr int kDefaultMaxLength = 200;
    // The note beside a text refused.
    static constexpr int kNoteId = 30363;

    RWStringView(RWStringModel* model, ui::Window* parent);
    ~RWStringView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    // Not while the field holds a text it refuses.
    bool isModified() const override;
    int getMaxLength() const { return m_maxLength; }
    // The note beside the field; null until a text was refused.
    FieldNote* note() const;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    int m_maxLength = kDefaultMaxLength;
    std::unique_ptr<TextFieldLimit> m_limit;
};
