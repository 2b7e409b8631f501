#pragma once
// Controls that keep their value in the settings: each holds its binding
// (section, value name, number or text, default) and moves the value
// between the control and the store through CAppRegistry. While a control
// has no window, reads answer from the store or from the value last put
// into the control.
#include "base/CAppRegistry.h"
#include "platform/CString.h"
#include "ui/Controls.h"
#include "views/controls/CheckableGroupBox.h"
#include "views/controls/ParsedEdit.h"

class CRegWnd {
public:
    CRegWnd() = default;
    virtual ~CRegWnd() = default;

    void bindNumber(const CString& section, const CString& valueName, int defaultNumber,
                    int pathForm = RegistryScope::Profile, const CString& subkey = CString(),
                    HKEY rootKey = HKEY_CURRENT_USER);
    void bindText(const CString& section, const CString& valueName, const CString& defaultText,
                  int pathForm = RegistryScope::Profile, const CString& subkey = CString(),
                  HKEY rootKey = HKEY_CURRENT_USER);

    // Writes the given text (a number binding reads it as a number).
    virtual bool saveText(const CString& text);
    // Writes the control's value; false when the write failed.
    virtual bool save();
    // Reads the value (or its default) into the control.
    virtual bool load();
    virtual int getControlNumber() = 0;
    virtual CString getControlText() = 0;
    virtual void setControlNumber(int value) = 0;
    virtual void setControlText(const CString& text) = 0;
    virtual void setReadWithoutWindow(bool fromStore) { m_readWithoutWindow = fromStore; }
    virtual CString getValueName() const { return m_valueName; }

    // The bound value as it is stored now.
    CString readText();
    int readNumber();

    bool isNumber() const { return m_isNumber; }
    bool readsWithoutWindow() const { return m_readWithoutWindow; }

protected:
    void bind(const CString& section, const CString& valueName, bool isNumber, int pathForm, const CString& subkey,
              HKEY rootKey);
    // Values that are secrets are stored sealed and opened when read.
    virtual bool isSecret() const { return false; }
    CAppRegistry registry() const { return CAppRegistry(m_rootKey, m_pathForm, m_subkey, true); }
    // A value kept as a number: without a window the store's or the last
    // one put in; with one the control's, as base-10 text for the text.
    int numberWithoutWindow() { return m_readWithoutWindow ? readNumber() : m_cachedNumber; }
    CString numberAsText(bool windowed);
    CString readStoredText();
    bool writeStoredText(const CString& text);

    int m_defaultNumber = 0;
    CString m_defaultText;
    bool m_isNumber = false;
    int m_cachedNumber = 0;
    CString m_cachedText;
    bool m_readWithoutWindow = true;
    HKEY m_rootKey = HKEY_CURRENT_USER;
    int m_pathForm = RegistryScope::Profile;
    CString m_subkey;
    CString m_section;
    CString m_valueName;
};

// A check box, or a group of radio buttons (the auto radio button it is
// made as and the buttons after it up to the next WS_GROUP): the state or
// the index of the checked button.
class CRegButton : public ui::Button, public CRegWnd {
public:
    int getControlNumber() override;
    CString getControlText() override;
    void setControlNumber(int value) override;
    void setControlText(const CString& text) override;

private:
    bool isRadio() const;
    std::vector<ui::Button*> radioGroup() const;
};

// An edit with its input filter whose text is the value. Passwords (the
// masked mode, ES_PASSWORD, or setSecret) are stored in the protected form
// only, never in clear.
class CRegEdit : public CRegWnd, public CMWParsedEdit {
public:
    int getControlNumber() override;
    CString getControlText() override;
    void setControlNumber(int value) override;
    void setControlText(const CString& text) override;
    void setSecret(bool secret) { m_secret = secret; }

protected:
    bool isSecret() const override;

private:
    bool m_secret = false;
};

// The selected index (index mode) or the selected item's text (text mode).
class CRegComboBox : public ui::ComboBox, public CRegWnd {
public:
    enum ValueMode { IndexMode = 0, TextMode = 1 };
    void setValueMode(int mode) { m_valueMode = mode; }
    int getValueMode() const { return m_valueMode; }

    // A box without items saves nothing.
    bool save() override;
    int getControlNumber() override;
    CString getControlText() override;
    void setControlNumber(int value) override;
    void setControlText(const CString& text) override;

private:
    // The first item whose text begins with prefix (without regard to
    // case), searching after start and wrapping round; -1 when none.
    int findPrefix(int start, const CString& prefix) const;
    // The item of exactly that text, else the first that begins with it.
    int findItem(const CString& text) const;

    int m_valueMode = IndexMode;
};

class CRegCheckableGroupBox : public CCheckableGroupBox, public CRegWnd {
public:
    int getControlNumber() override;
    CString getControlText() override;
    void setControlNumber(int value) override;
    void setControlText(const CString& text) override;
};
