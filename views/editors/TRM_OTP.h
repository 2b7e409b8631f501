#pragma once
// An output terminal: what the output does (pulse, static, energy
// direction, test pulse) and, in a nested editor, the settings of that use.
#include <functional>

#include "views/editors/TRM_OTP_ED.h"
#include "views/editors/TRM_OTP_PO.h"
#include "views/editors/TRM_OTP_PO_QJ.h"
#include "views/editors/TRM_OTP_SO.h"

class TRM_OTP : public SubDlgView {
public:
    static constexpr int kTemplateId = 25397;
    static constexpr int kPulseId = 25406;
    static constexpr int kStaticId = 25419;
    static constexpr int kDirectionId = 25399;
    static constexpr int kTestPulseId = 26810;
    static constexpr int kPlaceholderId = 25453;
    static constexpr int kStaticTextId = 25420;
    static constexpr int kStaticInactiveTextId = 25421;
    enum Kind { None = -1, Pulse = 0, Static = 1, Direction = 2, TestPulse = 3 };

    TRM_OTP();

    void setModel(TerminalModel* model);
    void setupChildren(const CString& reference, DD_Helper* helper);
    void setupStaticChild(const CString& reference, DD_Helper* helper);
    // What clears the terminal view's designation when the use changes.
    void setDesignationClearer(std::function<void()> clear) { m_clearDesignation = std::move(clear); }
    bool isQjVariant() const;
    bool isServiceTree() const;
    int getKind() const { return m_kind; }

    TRM_OTP_ED& directionChild() { return m_direction; }
    TRM_OTP_PO& pulseChild() { return m_pulse; }
    TRM_OTP_PO_QJ& qjPulseChild() { return m_qjPulse; }
    TRM_OTP_SO& staticChild() { return m_static; }

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    void refreshHook() override;
    void enable(bool on) override;
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    void applyTerminalKind();
    void showChildFor(int kind);
    void showKind();
    int checkedKind() const;
    SubDlgView* childFor(int kind);
    DD_Helper* helper() const;

    TRM_OTP_ED m_direction;
    TRM_OTP_PO m_pulse;
    TRM_OTP_PO_QJ m_qjPulse;
    TRM_OTP_SO m_static;
    TerminalModel* m_model = nullptr;
    DD_Helper* m_helper = nullptr;
    std::function<void()> m_clearDesignation;
    int m_kind = None;
};
