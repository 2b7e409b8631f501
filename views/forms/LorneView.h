#pragma once
// The form of a node the Lorne system knows by number: its value and
// number, and for TYPE "LINKED" a chain that lets the value follow the
// linked node or be overridden. Other types only show the value and never
// report a change.
#include "views/controls/ChainButton.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class LorneModel;

class LorneView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25463;
    static constexpr int kValueId = 25557;
    static constexpr int kNumberId = 25573;
    static constexpr int kLinkedToId = 25574;
    static constexpr int kEnumId = 25559;
    static constexpr int kReadWriteId = 25575;
    static constexpr int kChainId = 26214;

    LorneView(LorneModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    bool isModified() const override;

    StatusEdit& getValueEdit() { return m_value; }
    StatusEdit& getNumberEdit() { return m_number; }
    StatusEdit& getLinkedToEdit() { return m_linkedTo; }
    ChainButton& getChain() { return m_chain; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    bool isLinked() const;
    CString textOf(const StatusEdit& edit) const;

    StatusEdit m_value{false};
    StatusEdit m_number{false};
    StatusEdit m_linkedTo{false};
    ChainButton m_chain;
};
