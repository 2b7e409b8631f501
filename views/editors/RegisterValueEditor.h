#pragma once
// The read-only editors of one register's values, one per interface class
// of the register (3 plain, 4 extended, 5 demand). Each shows the values the
// model read and composes its text from what it shows.
#include "platform/CString.h"
#include "views/framework/SubDlgView.h"

class Res2ndGenModel;

// The shared part: labels set from the value text, the host's model.
class RegisterValueEditor : public SubDlgView {
public:
    void setModel(Res2ndGenModel* model) { m_model = model; }
    Res2ndGenModel* getModel() const { return m_model; }
    // Enter and Escape never close a placed editor.
    void onOK() override {}
    void onCancel() override {}

protected:
    explicit RegisterValueEditor(int templateId);
    // The label's text; empty before the editor exists.
    CString labelText(int id) const;
    void setLabelText(int id, const CString& text);
    static void registerTemplates();

private:
    Res2ndGenModel* m_model = nullptr;
};
