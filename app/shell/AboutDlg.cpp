/*
 * Shows the product, package, build and system data in a dialog and lets the user look for a newer
 * version. The texts are collected by fromBuildStamp before the box is built, and onInitDialog
 * puts them into the controls, converted from code page 1252 to UTF-8. Clicks arrive in onNotify,
 * which starts the check or hands an address to an opener shared by all boxes. The check runs on a
 * detached thread and posts its result to the GUI thread, where setUpdateState brings the state,
 * image, symbol and tool tip into line.
 */
#include "app/shell/AboutDlg.h"

#include <memory>
#include <mutex>
#include <thread>

#include "app/shell/DesktopOpener.h"
#include "app/shell/QorUpdate.h"
#include "base/CAppRegistry.h"
#include "base/ResourceMgmt.h"
#include "base/SystemPlatform.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/Module.h"
#include "platform/TextFile.h"
#include "ui/GuiThread.h"
#include "views/dialogs/WindowTitle.h"

namespace {

constexpr ui::Style kText = ui::WS_CHILD | ui::WS_VISIBLE;

void registerAboutTemplate()
{
    static std::once_flag once;
    // Each box constructed comes through here, but the template is registered only by the first.
    std::call_once(once, [] {
        ui::DialogTemplate t;
        t.id = CAboutDlg::kTemplateId;
        t.cx = 260;
        t.cy = 178;
        t.caption = "About";
        // Items with an empty text are filled later: the texts and the picture in onInitDialog,
        // the update button in setUpdateState. SS_NOTIFY makes the picture report clicks, which
        // onNotify relies on.
        t.items = {
            {ui::ItemKind::Static, CAboutDlg::IDC_PICTURE, "", 7, 7, 40, 40, kText | ui::SS_BITMAP | ui::SS_NOTIFY},
            {ui::ItemKind::Static, CAboutDlg::IDC_PRODUCT, "", 55, 7, 150, 12, kText},
            {ui::ItemKind::Static, CAboutDlg::IDC_EDITOR, "Parameter Editor", 55, 20, 150, 12, kText},
            {ui::ItemKind::Static, CAboutDlg::IDC_VERSION_LABEL, "Version", 55, 36, 50, 12, kText},
            {ui::ItemKind::Static, CAboutDlg::IDC_PACKAGE_VERSION, "", 110, 36, 95, 12, kText},
            {ui::ItemKind::Static, CAboutDlg::IDC_DATE_LABEL, "Date", 55, 49, 50, 12, kText},
            {ui::ItemKind::Static, CAboutDlg::IDC_PACKAGE_DATE, "", 110, 49, 95, 12, kText},
            {ui::ItemKind::Static, CAboutDlg::IDC_BUILD_LABEL, "Build", 55, 65, 50, 10, kText},
            {ui::ItemKind::Static, CAboutDlg::IDC_BUILD_VERSION, "", 110, 65, 95, 10, kText},
            {ui::ItemKind::Static, CAboutDlg::IDC_BUILD_DATE_LABEL, "Build date", 55, 76, 50, 10, kText},
            {ui::ItemKind::Static, CAboutDlg::IDC_BUILD_DATE, "", 110, 76, 95, 10, kText},
            {ui::ItemKind::Static, CAboutDlg::IDC_RIGHTS1, "Copyright Norvane. All rights reserved.", 7, 94, 246, 10,
             kText},
            {ui::ItemKind::Static, CAboutDlg::IDC_RIGHTS2, "This program is protected by copyright law.", 7, 105, 246,
             10, kText},
            {ui::ItemKind::Link, CAboutDlg::IDC_WEB, "https://www.norvane.invalid", 7, 118, 150, 10, kText},
            {ui::ItemKind::Static, CAboutDlg::IDC_SYSTEM, "", 7, 134, 200, 10, kText},
            {ui::ItemKind::Static, CAboutDlg::IDC_SERVICE_PACK, "", 7, 145, 200, 10, kText},
            {ui::ItemKind::Button, CAboutDlg::IDC_UPDATE_STATE, "", 213, 36, 32, 32,
             kText | ui::WS_TABSTOP},
            {ui::ItemKind::Button, CAboutDlg::IDC_CHECK, "Check for Update", 173, 7, 80, 14, kText | ui::WS_TABSTOP},
            {ui::ItemKind::Button, ui::IDOK, "OK", 203, 157, 50, 14, kText | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
        };
        ui::registerDialogTemplate(t);
    });
}

CString stringOr(UINT id, const char* fallback)
{
    // The fallback serves both when the string is missing and when it is there but empty.
    CString text;
    if (!ResourceMgmt::loadString(text, id) || text.IsEmpty())
        text = fallback;
    return text;
}

// The box's links are web addresses only.
void openWebAddress(const std::string& url)
{
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // address begins with the scheme. An address with another scheme is dropped without a message.
    if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0)
        openWithDesktop(url);
}

CAboutDlg::UrlOpener& urlOpener()
{
    // Made on first use and handed out by reference, so that setUrlOpener can replace it in place.
    static CAboutDlg::UrlOpener opener = openWebAddress;
    return opener;
}

// The "key=value" of a line of an ini text; empty when absent.
CString iniValue(const std::string& text, const std::string& key)
{
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack its line feed and then runs to the end of the text.
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Files with CR LF line ends would otherwise leave the CR in the value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The key must stand at the start of the line with the equals sign right behind it, so
        // "PackageDate" does not match a longer key. "PackageSubversion=b2" gives "b2". Section
        // headers are not looked at, and the first match wins.
        if (line.rfind(key + "=", 0) == 0)
            return CString(line.substr(key.size() + 1));
        start = end + 1;
    }
    return CString();
}

} // namespace

AboutTexts AboutTexts::fromBuildStamp()
{
    AboutTexts texts;
    const platform::VersionBlock block = platform::VersionBlock::forProgram();
    block.queryString("\\StringFileInfo\\040904b0\\ProductName", texts.productName);
    block.queryString("\\StringFileInfo\\040904b0\\ProductVersion", texts.packageVersion);
    block.queryString("\\StringFileInfo\\040904b0\\FileVersion", texts.buildVersion);
    block.queryString("\\StringFileInfo\\040904b0\\SpecialBuild", texts.buildDate);
    std::string ini;
    // Zero means success. Without the file, or when it can't be read within 64 KiB, the package
    // date stays empty and the version is the stamp's alone.
    if (platform::readWholeFile(platform::toFileSystemPath(platform::moduleFolder() + "Qor.ini"), ini, 64 * 1024) == 0) {
        texts.packageDate = iniValue(ini, "PackageDate");
        const CString subversion = iniValue(ini, "PackageSubversion");
        // A version "1.4" and a subversion "b2" are shown as "1.4 b2".
        if (!subversion.IsEmpty())
            texts.packageVersion += " " + subversion;
    }
    // A program not installed from a package is dated by its build.
    if (texts.packageDate.IsEmpty())
        texts.packageDate = texts.buildDate;
    // When neither the ini file nor the stamp has a date, both dates end as a question mark.
    if (texts.packageDate.IsEmpty())
        texts.packageDate = "?";
    if (texts.buildDate.IsEmpty())
        texts.buildDate = "?";
    return texts;
}

CAboutDlg::CAboutDlg(ui::Window* parent, AboutTexts texts) : CBDialog(kTemplateId, parent), m_texts(std::move(texts))
{
    // The base class has been given only the template's id, so the template must be registered
    // before the dialog is created from it.
    registerAboutTemplate();
}

CAboutDlg::UrlOpener CAboutDlg::setUrlOpener(UrlOpener opener)
{
    // The previous opener is returned so that a test can put it back. An empty function restores
    // the default one, so a click never calls an empty opener.
    UrlOpener previous = urlOpener();
    urlOpener() = opener ? std::move(opener) : UrlOpener(openWebAddress);
    return previous;
}

std::string CAboutDlg::getProductPageUrl()
{
    return CAppRegistry().readString("Update", "ProductPageUrl", "https://www.norvane.invalid/quorla").str();
}

bool CAboutDlg::onInitDialog()
{
    // The base class goes first, because the code below works on the dialog's items.
    CBDialog::onInitDialog();
    WindowTitle::setTitle(this, CString(), CString());
    setBackground({255, 255, 255});
    const ui::Font big{"Arial", 12, true};
    const ui::Font small{"Arial", 10};
    for (int id : {IDC_PRODUCT, IDC_EDITOR, IDC_VERSION_LABEL, IDC_PACKAGE_VERSION, IDC_DATE_LABEL, IDC_PACKAGE_DATE})
        if (ui::Window* w = getItem(id))
            w->setFont(big);
    for (int id : {IDC_BUILD_LABEL, IDC_BUILD_VERSION, IDC_BUILD_DATE_LABEL, IDC_BUILD_DATE, IDC_RIGHTS1, IDC_RIGHTS2,
                   IDC_WEB, IDC_SYSTEM, IDC_SERVICE_PACK})
        if (ui::Window* w = getItem(id))
            w->setFont(small);
    for (int id : {IDC_SYSTEM, IDC_SERVICE_PACK})
        if (ui::Window* w = getItem(id))
            w->setTextColor({120, 120, 120});
    if (ui::Window* web = getItem(IDC_WEB))
        web->setTextColor({0, 0, 255});
    setItemText(IDC_PRODUCT, cp1252::toUtf8(m_texts.productName.str()));
    setItemText(IDC_PACKAGE_VERSION, cp1252::toUtf8(m_texts.packageVersion.str()));
    setItemText(IDC_PACKAGE_DATE, cp1252::toUtf8(m_texts.packageDate.str()));
    setItemText(IDC_BUILD_VERSION, cp1252::toUtf8(m_texts.buildVersion.str()));
    setItemText(IDC_BUILD_DATE, cp1252::toUtf8(m_texts.buildDate.str()));

    const SystemPlatform system;
    CString name = system.getVersionName();
    const CString bits = system.getBitnessText();
    CString edition = system.getEditionName();
    // A question mark stands for an unknown edition and is treated like none, so the line does not
    // show it.
    if (edition == "?")
        edition.Empty();
    CString line;
    // Without a version name the kernel's name and release take its place. Without either, the
    // line is a question mark followed by the bitness in brackets.
    if (name.IsEmpty() && !system.getKernelName().IsEmpty())
        name = system.getKernelName() + " " + system.getKernelRelease();
    if (name.IsEmpty())
        line = CString("?") + " (" + bits + ")";
    else if (edition.IsEmpty())
        line = name + " (" + bits + ")";
    else
        line = name + " " + edition + " (" + bits + ")";
    setItemText(IDC_SYSTEM, cp1252::toUtf8(line.str()));
    setItemText(IDC_SERVICE_PACK, cp1252::toUtf8(system.getServicePackText().str()));
    if (auto* picture = getItemAs<ui::Static>(IDC_PICTURE))
        picture->setImage(ui::Image::fromResource(20064));
    // The update button stays hidden until the first check, but its state, symbol and tool tip are
    // set already.
    showItem(IDC_UPDATE_STATE, false);
    setUpdateState(StateNoInformation);
    return true;
}

std::string CAboutDlg::getUpdateToolTip() const
{
    switch (m_updateState) {
    case StateUpToDate: return cp1252::toUtf8(stringOr(20064, "Version up to date.").str());
    case StateNewer:
        return cp1252::toUtf8(stringOr(20062, "Update available! Click here to visit Qor home page.").str());
    case StateChecking: return cp1252::toUtf8(stringOr(20061, "Check for update...").str());
    // Also serves a state outside the known range, which setUpdateState stores as it is.
    default: return cp1252::toUtf8(stringOr(20063, "No information available.").str());
    }
}

void CAboutDlg::setUpdateState(int state)
{
    // Stored first, because getUpdateToolTip reads it below. A value outside the range is kept
    // too, but the image and the button then stay as they were.
    m_updateState = state;
    if (state < StateNoInformation || state > StateChecking)
        return;
    // The image of the state in the strip, and a symbol in its place.
    static constexpr int kImages[] = {0, 2, 1, 3};
    static constexpr const char* kSymbols[] = {"?", "\xE2\x9C\x93", "!", "\xE2\x80\xA6"};
    // Both tables are indexed by the state, and the image order differs from the state order:
    // StateNewer is 2 and takes image 1 and the symbol "!".
    m_updateImage = kImages[state];
    if (auto* button = getItemAs<ui::Button>(IDC_UPDATE_STATE)) {
        button->setToolTip(getUpdateToolTip());
        button->setText(kSymbols[state]);
    }
}

void CAboutDlg::checkForUpdate()
{
    // A click while a check runs is ignored, so no second worker starts.
    if (m_updateState == StateChecking)
        return;
    showItem(IDC_UPDATE_STATE, true);
    setUpdateState(StateChecking);
    // The worker keeps what it uses; the box hears of the result on the GUI
    // thread, if it is still there, and never waits for the worker.
    const std::weak_ptr<char> alive = m_alive;
    // The worker shares the fetcher and only passes the box's pointer on. The pointer is used in
    // the posted call alone, after the test that the box still exists; test and use both happen on
    // the GUI thread.
    std::thread([this, alive, fetcher = m_fetcher] {
        const int result = QorUpdate::checkForNewVersion(fetcher.get());
        ui::GuiThread::post([this, alive, result] {
            if (!alive.expired())
                setUpdateState(result);
        });
    }).detach();
}

bool CAboutDlg::onNotify(const ui::Notification& n)
{
    if (n.id == IDC_CHECK && n.code == ui::BN_CLICKED) {
        checkForUpdate();
        return true;
    }
    if (n.id == IDC_UPDATE_STATE && n.code == ui::BN_CLICKED) {
        // The button leads to the product page only when a newer version was found. In other
        // states the click does nothing but still counts as handled.
        if (m_updateState == StateNewer)
            urlOpener()(getProductPageUrl());
        return true;
    }
    if ((n.id == IDC_WEB && n.code == ui::NM_CLICK)) {
        // The address comes from the notification, or from the item's own text when the
        // notification has none.
        urlOpener()(n.text.empty() ? getItemText(IDC_WEB) : n.text);
        return true;
    }
    if (n.id == IDC_PICTURE && n.code == ui::STN_CLICKED) {
        urlOpener()(getProductPageUrl());
        return true;
    }
    return CBDialog::onNotify(n);
}
