#include "app/options/CQorOptions.h"

#include "app/options/CAccessLevelPropertyPage.h"
#include "app/options/CAdvDLMSPropertyPage.h"
#include "app/options/CAdvHdlcPropertyPage.h"
#include "app/options/CAdvIEC1107PropertyPage.h"
#include "app/options/CAdvWRAPPERPropertyPage.h"
#include "app/options/CFileLocationsPropertyPage.h"
#include "app/options/CProtocolsPropertyPage.h"
#include "app/options/CSerialPortPropertyPage.h"
#include "app/options/CTraceParaPropertyPage.h"
#include "app/options/CTracePropertyPage.h"
#include "app/options/CViewPropertyPage.h"
#include "base/ResourceMgmt.h"
#include "ui/Text.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/WindowTitle.h"

CQorOptions::CQorOptions(UINT captionId, int group, ui::Window* parent, int pageFlag, int startIndex,
                         ConnectionSettings* sessionOptions, bool readOnly, bool persist)
    : ui::PropertySheet(ui::toUtf8(ResourceMgmt::loadStringOr(captionId, captionId == kTracerCaption     ? "Tracer Settings"
                                                           : captionId == kAdvancedCaption ? "Advanced Communication Settings"
                                                                                           : "Options")),
                        parent),
      m_group(group),
      m_readOnly(readOnly),
      m_sessionOptions(sessionOptions),
      m_persistsPages(!sessionOptions && persist),
      m_pageFlag(pageFlag),
      m_startIndex(startIndex)
{
    setHelpButton(true);
    buildPages();
}

CQorOptions::~CQorOptions() = default;

int CQorOptions::open(UINT captionId, int group, ui::Window* parent, int pageFlag, int startIndex,
                      ConnectionSettings* sessionOptions, bool readOnly, bool persist)
{
    CQorOptions sheet(captionId, group, parent, pageFlag, startIndex, sessionOptions, readOnly, persist);
    return sheet.doModal();
}

void CQorOptions::buildPages()
{
    auto add = [this](PersistentPropertyPage* page) { m_pageList.emplace_back(page); };
    if (m_group == PersistentPropertyPage::TracerGroup) {
        add(new CTracePropertyPage());
        add(new CTraceParaPropertyPage());
        return;
    }
    // The program is the main tool kind: the database edition's view and
    // LORNE pages are not built.
    add(new CAccessLevelPropertyPage(this, m_pageFlag));
    add(new CProtocolsPropertyPage(this, m_pageFlag));
    add(new CSerialPortPropertyPage(this));
    add(new CViewPropertyPage(this));
    add(new CFileLocationsPropertyPage(this));
    add(new CAdvDLMSPropertyPage(this));
    add(new CAdvIEC1107PropertyPage(this));
    add(new CAdvHdlcPropertyPage(this));
    add(new CAdvWRAPPERPropertyPage(this));
}

bool CQorOptions::inGroup(const PersistentPropertyPage& page) const
{
    return m_group == 0 || page.getGroup() == m_group;
}

int CQorOptions::indexOfShown(const PersistentPropertyPage* page) const
{
    for (size_t i = 0; i < m_shown.size(); ++i)
        if (m_shown[i] == page)
            return static_cast<int>(i);
    return -1;
}

PersistentPropertyPage* CQorOptions::findPage(const CString& pageName) const
{
    for (const auto& page : m_pageList)
        if (page->getPageName() == pageName)
            return page.get();
    return nullptr;
}

bool CQorOptions::validateAll()
{
    for (const auto& page : m_pageList)
        if (inGroup(*page) && !page->validate()) {
            m_firstInvalid = page.get();
            return false;
        }
    m_firstInvalid = nullptr;
    return true;
}

int CQorOptions::doModal()
{
    m_shown.clear();
    for (const auto& page : m_pageList)
        if (inGroup(*page) && page->isAvailable(CString())) {
            page->setReadOnly(m_readOnly);
            page->setReportSheet(this);
            addPage(page.get());
            m_shown.push_back(page.get());
        }
    return doModalSheet();
}

bool CQorOptions::onInitDialog()
{
    ui::PropertySheet::onInitDialog();
    for (PersistentPropertyPage* page : m_shown)
        page->keepShownValues();
    // No "Apply": the pages store only when the whole sheet is confirmed.
    if (ui::Window* apply = getItem(kApplyId)) {
        apply->show(false);
        if (ui::Window* cancel = getItem(ui::IDCANCEL)) {
            const ui::Rect applyAt = apply->getRect();
            ui::Rect cancelAt = cancel->getRect();
            const int dx = applyAt.left - cancelAt.left;
            if (ui::Window* ok = getItem(ui::IDOK))
                ok->setPosition({ok->getRect().left + dx, ok->getRect().top});
            cancel->setPosition({cancelAt.left + dx, cancelAt.top});
        }
    }
    setItemText(ui::IDOK, ui::toUtf8(ResourceMgmt::loadStringOr(kOkText, "OK")));
    setItemText(ui::IDCANCEL, ui::toUtf8(ResourceMgmt::loadStringOr(kCancelText, "Cancel")));
    setItemText(ui::IDHELP, ui::toUtf8(ResourceMgmt::loadStringOr(kHelpText, "Help")));
    PersistentPropertyPage* start = nullptr;
    if (m_group == PersistentPropertyPage::CommunicationGroup)
        start = findPage("Protocols");
    else if (m_group == PersistentPropertyPage::TracerGroup)
        start = findPage("TracerCom");
    const int index = start ? indexOfShown(start) : m_startIndex;
    if (index >= 0 && index < getPageCount())
        setActivePage(index);
    centerOver(nullptr);
    WindowTitle::setTitle(this, ui::toCp1252(getText()), CString());
    return true;
}

void CQorOptions::onOK()
{
    if (PersistentPropertyPage* active = static_cast<PersistentPropertyPage*>(getPage(getActiveIndex())))
        if (!active->onKillActive())
            return;
    if (!validateAll()) {
        const int index = indexOfShown(m_firstInvalid);
        if (index >= 0) {
            setActivePage(index);
            m_firstInvalid->focusRefusedField();
        }
        return;
    }
    m_saveFailed = false;
    for (const auto& page : m_pageList)
        if (inGroup(*page))
            page->onOK();
    if (m_saveFailed)
        MessageBoxA::showMessageBoxById(kSaveFailedText, 0, MessageBoxA::IconExclamation, 0);
    endDialog(ui::IDOK);
}
