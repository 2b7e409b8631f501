#pragma once
// Names a data set before it is stored: a name and a type (data, order,
// article or view mask, as the mode offers them). OK trims the name and
// tells whether an article or an order was chosen.
#include "platform/CString.h"
#include "ui/Dialog.h"

class SaveAsDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 11027;
    static constexpr int kNameId = 11027;
    static constexpr int kTypeId = 11028;
    static constexpr int kPromptId = 11031;
    // Type texts.
    static constexpr UINT kOrderText = 11033;
    static constexpr UINT kDataText = 11034;
    static constexpr UINT kViewMaskText = 11035;
    static constexpr UINT kArticleText = 11047;

    explicit SaveAsDlg(ui::Window* parent);

    // 0 data only (the default).
    void setOrderMode() { m_mode = 1; }
    void setViewMaskMode() { m_mode = 2; }
    void setArticleMode() { m_mode = 3; }
    int getMode() const { return m_mode; }

    void setName(const CString& name) { m_name = name; }
    CString getName() const { return m_name; }
    void setPrompt(const CString& prompt) { m_prompt = prompt; }
    bool isArticle() const { return m_asArticle; }
    bool isOrder() const { return m_asOrder; }

    bool onInitDialog() override;
    void onOK() override;

private:
    bool m_asArticle = false;
    bool m_asOrder = false;
    CString m_name;
    CString m_prompt;
    int m_mode = 0;
};
