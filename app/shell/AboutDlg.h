#pragma once
// The about box: package, build and system data, and the update check,
// which runs on a worker and tells the box its result by a call on the GUI
// thread: the box never waits for it.
#include <functional>
#include <memory>
#include <string>

#include "platform/CString.h"
#include "platform/Types.h"
#include "views/dialogs/DialogBase.h"

class VersionsFetcher;

// The texts the box shows of the application.
struct AboutTexts {
    CString productName;
    CString packageVersion;
    CString packageDate;
    CString buildVersion;
    CString buildDate;
    // From the program's build stamp; the package date from "Qor.ini"
    // beside the program when it has one, else "?".
    static AboutTexts fromBuildStamp();
};

class CAboutDlg : public CBDialog {
public:
    static constexpr UINT kTemplateId = 20008;
    enum : int {
        IDC_PRODUCT = 20015, IDC_EDITOR = 1089, IDC_VERSION_LABEL = 20065, IDC_PACKAGE_VERSION = 20016,
        IDC_DATE_LABEL = 20074, IDC_PACKAGE_DATE = 20075, IDC_BUILD_LABEL = 20067, IDC_BUILD_VERSION = 20066,
        IDC_BUILD_DATE_LABEL = 1041, IDC_BUILD_DATE = 20017, IDC_RIGHTS1 = 20069, IDC_RIGHTS2 = 1090,
        IDC_WEB = 1091, IDC_SYSTEM = 20072, IDC_SERVICE_PACK = 1092, IDC_CHECK = 20079, IDC_UPDATE_STATE = 20082,
        IDC_PICTURE = 20084,
    };
    enum : int { StateNoInformation = 0, StateUpToDate = 1, StateNewer = 2, StateChecking = 3 };

    explicit CAboutDlg(ui::Window* parent, AboutTexts texts = AboutTexts::fromBuildStamp());

    // The check's fetcher (the program's when null), which the check's worker
    // shares: it lives as long as a check that outlasts the box.
    void setFetcher(std::shared_ptr<VersionsFetcher> fetcher) { m_fetcher = std::move(fetcher); }
    int getUpdateState() const { return m_updateState; }
    // The image of button 20082 in the strip of its pictures.
    int getUpdateImage() const { return m_updateImage; }
    std::string getUpdateToolTip() const;
    // Starts the check on a worker and returns at once, the state showing
    // that it checks; the result comes back as a call on the GUI thread,
    // dropped when the box is gone by then. One check at a time.
    void checkForUpdate();

    // Opens an address with the desktop's opener (no shell); tests replace it.
    using UrlOpener = std::function<void(const std::string& url)>;
    static UrlOpener setUrlOpener(UrlOpener opener);
    static std::string getProductPageUrl();

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    void setUpdateState(int state);
    AboutTexts m_texts;
    std::shared_ptr<VersionsFetcher> m_fetcher;
    // Expires with the box: a check's late result finds it gone.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
    int m_updateState = StateNoInformation;
    int m_updateImage = 0;
};
