#pragma once
// The stand-in for a parameter group without a form of its own: it lists
// what the model is bound to and its parameters, and edits nothing.
#include "views/framework/ResourceView.h"

namespace ui {
class Grid;
}

class Resource2ndGenTestView : public ResourceView {
public:
    static constexpr int kTemplateId = 25129;
    static constexpr int kWarningId = 25134;
    static constexpr int kListId = 25130;

    Resource2ndGenTestView(ResourceViewModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override { return CString(); }
    void setValueString(const CString& text) override;
    bool isModified() const override { return false; }
    void exchangeData(bool save) override;

    ui::Grid* getList() const;

protected:
    bool onContentNotify(const ui::Notification&) override { return true; }
};
