#include "views/controls/RegistryControls.h"

#include "base/Conversion.h"
#include "platform/DataProtection.h"
#include "ui/Text.h"

// CRegWnd

void CRegWnd::bind(const CString& section, const CString& valueName, bool isNumber, int pathForm,
                   const CString& subkey, HKEY rootKey)
{
    m_section = section;
    m_valueName = valueName;
    m_isNumber = isNumber;
    m_pathForm = pathForm;
    m_subkey = subkey;
    m_rootKey = rootKey;
}

void CRegWnd::bindNumber(const CString& section, const CString& valueName, int defaultNumber, int pathForm,
                         const CString& subkey, HKEY rootKey)
{
    m_defaultNumber = defaultNumber;
    bind(section, valueName, true, pathForm, subkey, rootKey);
}

void CRegWnd::bindText(const CString& section, const CString& valueName, const CString& defaultText, int pathForm,
                       const CString& subkey, HKEY rootKey)
{
    m_defaultText = defaultText;
    bind(section, valueName, false, pathForm, subkey, rootKey);
}

CString CRegWnd::readStoredText()
{
    const CString stored = registry().readString(m_section, m_valueName, m_defaultText);
    if (!isSecret() || stored == m_defaultText)
        return stored;
    CString plain;
    platform::openStoredSecret(stored, plain); // one that does not open reads as empty
    return plain;
}

bool CRegWnd::writeStoredText(const CString& text)
{
    if (!isSecret())
        return registry().writeString(m_section, m_valueName, text);
    CString sealed;
    if (!platform::sealSecret(text, sealed))
        return false;
    return registry().writeString(m_section, m_valueName, sealed);
}

bool CRegWnd::load()
{
    if (m_isNumber)
        setControlNumber(static_cast<int>(registry().readNumber(m_section, m_valueName, static_cast<DWORD>(m_defaultNumber))));
    else
        setControlText(readStoredText());
    return true;
}

bool CRegWnd::save()
{
    if (m_isNumber)
        return registry().writeNumber(m_section, m_valueName, static_cast<DWORD>(getControlNumber()));
    return writeStoredText(getControlText());
}

bool CRegWnd::saveText(const CString& text)
{
    if (m_isNumber)
        return registry().writeNumber(m_section, m_valueName, static_cast<DWORD>(stringToInt(text)));
    return writeStoredText(text);
}

CString CRegWnd::readText()
{
    if (m_isNumber)
        return int32ToString(readNumber());
    return readStoredText();
}

int CRegWnd::readNumber()
{
    if (m_isNumber)
        return static_cast<int>(registry().readNumber(m_section, m_valueName, static_cast<DWORD>(m_defaultNumber)));
    return stringToInt(readStoredText());
}

CString CRegWnd::numberAsText(bool windowed)
{
    if (!windowed)
        return m_readWithoutWindow ? readText() : m_cachedText;
    return int32ToString(getControlNumber());
}

// CRegButton

bool CRegButton::isRadio() const
{
    return (getStyle() & 0xFFFF & ui::BS_TYPEMASK) == ui::BS_AUTORADIOBUTTON;
}

std::vector<ui::Button*> CRegButton::radioGroup() const
{
    std::vector<ui::Button*> group;
    ui::Window* parent = getParent();
    if (!parent)
        return group;
    bool inGroup = false;
    for (ui::Window* w : parent->getChildren()) {
        if (w == this) {
            inGroup = true;
        } else if (inGroup && w->hasStyle(ui::WS_GROUP)) {
            break;
        }
        if (inGroup)
            if (auto* b = dynamic_cast<ui::Button*>(w))
                group.push_back(b);
    }
    return group;
}

int CRegButton::getControlNumber()
{
    if (!hasWindow())
        return numberWithoutWindow();
    if (!isRadio())
        return getCheck();
    const std::vector<ui::Button*> group = radioGroup();
    int index = 0;
    for (; index < static_cast<int>(group.size()); ++index)
        if (group[static_cast<size_t>(index)]->getCheck() == ui::BST_CHECKED)
            return index;
    return index;
}

CString CRegButton::getControlText()
{
    return numberAsText(hasWindow());
}

void CRegButton::setControlNumber(int value)
{
    m_cachedNumber = value;
    if (!hasWindow())
        return;
    if (!isRadio()) {
        setCheck(value);
        return;
    }
    const std::vector<ui::Button*> group = radioGroup();
    for (size_t i = 0; i < group.size(); ++i)
        group[i]->setCheck(static_cast<int>(i) == value ? ui::BST_CHECKED : ui::BST_UNCHECKED);
}

void CRegButton::setControlText(const CString& text)
{
    m_cachedText = text;
    m_cachedNumber = stringToInt(text);
    if (hasWindow())
        setText(ui::toUtf8(text));
}

// CRegEdit

bool CRegEdit::isSecret() const
{
    return m_secret || getInputMode() == kModeMasked || (hasWindow() && hasStyle(ui::ES_PASSWORD));
}

int CRegEdit::getControlNumber()
{
    if (!hasWindow()) {
        if (m_readWithoutWindow)
            return readNumber();
        return m_cachedText.IsEmpty() ? m_cachedNumber : stringToInt(m_cachedText);
    }
    return stringToInt(ui::toCp1252(getText()));
}

CString CRegEdit::getControlText()
{
    if (!hasWindow())
        return m_readWithoutWindow ? readText() : m_cachedText;
    return ui::toCp1252(getText());
}

void CRegEdit::setControlNumber(int value)
{
    m_cachedText = int32ToString(value);
    if (hasWindow())
        setText(ui::toUtf8(m_cachedText));
}

void CRegEdit::setControlText(const CString& text)
{
    m_cachedText = text;
    if (hasWindow())
        setText(ui::toUtf8(text));
}

// CRegComboBox

int CRegComboBox::findPrefix(int start, const CString& prefix) const
{
    const int n = getCount();
    const int length = prefix.GetLength();
    for (int k = 0; k < n; ++k) {
        const int i = (start + 1 + k) % n;
        const CString item = ui::toCp1252(getLBText(i));
        if (item.GetLength() >= length && item.Left(length).CompareNoCase(prefix) == 0)
            return i;
    }
    return -1;
}

int CRegComboBox::findItem(const CString& text) const
{
    // A stored "20" must select "20", not the "200" that a prefix finds first.
    for (int i = 0; i < getCount(); ++i)
        if (ui::toCp1252(getLBText(i)).CompareNoCase(text) == 0)
            return i;
    return findPrefix(-1, text);
}

bool CRegComboBox::save()
{
    if (hasWindow() && getCount() == 0)
        return false;
    return CRegWnd::save();
}

int CRegComboBox::getControlNumber()
{
    if (!hasWindow()) {
        if (m_readWithoutWindow)
            return readNumber();
        return m_valueMode == TextMode ? stringToLong(m_cachedText) : m_cachedNumber;
    }
    if (getCount() == 0)
        return -1;
    if (m_valueMode == IndexMode)
        return getCurSel();
    const int sel = getCurSel();
    return sel < 0 ? 0 : stringToLong(ui::toCp1252(getLBText(sel)));
}

CString CRegComboBox::getControlText()
{
    if (!hasWindow())
        return m_readWithoutWindow ? readText() : m_cachedText;
    if (getCount() == 0)
        return CString();
    const int sel = getCurSel();
    if (m_valueMode == IndexMode)
        return int32ToString(sel);
    return sel < 0 ? CString() : ui::toCp1252(getLBText(sel));
}

void CRegComboBox::setControlNumber(int value)
{
    m_cachedNumber = value;
    if (!hasWindow() || getCount() == 0)
        return;
    if (m_valueMode == IndexMode) {
        setCurSel(value >= 0 && value < getCount() ? value : 0);
        return;
    }
    const int found = findItem(int32ToString(value));
    setCurSel(found >= 0 ? found : 0);
}

void CRegComboBox::setControlText(const CString& text)
{
    m_cachedText = text;
    if (!hasWindow() || getCount() == 0)
        return;
    if (m_valueMode == IndexMode) {
        bool ok = !text.IsEmpty();
        for (int i = 0; ok && i < text.GetLength(); ++i)
            ok = text[i] >= '0' && text[i] <= '9';
        const std::uint64_t index = ok && text.GetLength() <= 9 ? stringToUInt64(text) : 0;
        if (ok && text.GetLength() <= 9 && index < static_cast<std::uint64_t>(getCount())) {
            m_cachedNumber = static_cast<int>(index);
            setCurSel(static_cast<int>(index));
        } else {
            setCurSel(-1);
        }
        return;
    }
    setCurSel(findItem(text));
}

// CRegCheckableGroupBox

int CRegCheckableGroupBox::getControlNumber()
{
    if (!hasWindow())
        return numberWithoutWindow();
    return getCheck();
}

CString CRegCheckableGroupBox::getControlText()
{
    return numberAsText(hasWindow());
}

void CRegCheckableGroupBox::setControlNumber(int value)
{
    m_cachedNumber = value;
    if (hasWindow())
        setCheck(value);
}

void CRegCheckableGroupBox::setControlText(const CString& text)
{
    m_cachedText = text;
    setControlNumber(stringToInt(text));
}
