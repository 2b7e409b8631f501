#pragma once
// The tabbed options sheet of one page group: the general options, the
// tracer settings, or the advanced communication settings of the
// connector. Every page is checked before anything is stored: an invalid
// page keeps the sheet open on it and stores nothing, Cancel stores
// nothing.
#include <memory>
#include <vector>

#include "app/options/PersistentPropertyPage.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "ui/Dialog.h"

class ConnectionSettings;

// The sheet's pages outlive the sheet's window, which refers to them.
struct OptionsPageList {
    std::vector<std::unique_ptr<PersistentPropertyPage>> m_pageList;
};

class CQorOptions : private OptionsPageList, public ui::PropertySheet {
public:
    enum : UINT {
        kOptionsCaption = 20007,
        kTracerCaption = 20008,
        kAdvancedCaption = 48077,
        kOkText = 4900,
        kCancelText = 4901,
        kHelpText = 4902,
        kSaveFailedText = 29594,
    };

    // sessionOptions: the session's settings the communication pages edit
    // instead of the registry (not owned). persist: pages load and save
    // the registry (only without sessionOptions).
    CQorOptions(UINT captionId, int group, ui::Window* parent, int pageFlag, int startIndex,
                ConnectionSettings* sessionOptions, bool readOnly, bool persist);
    ~CQorOptions() override;

    static int open(UINT captionId, int group, ui::Window* parent, int pageFlag, int startIndex,
                    ConnectionSettings* sessionOptions, bool readOnly, bool persist);
    // IDOK or IDCANCEL.
    int doModal();

    bool persistsPages() const { return m_persistsPages; }
    ConnectionSettings* getSessionOptions() const { return m_sessionOptions; }
    int getGroup() const { return m_group; }
    PersistentPropertyPage* findPage(const CString& pageName) const;
    // Every page of the sheet's group, in list order; the first that
    // refuses is remembered.
    bool validateAll();
    PersistentPropertyPage* getFirstInvalidPage() const { return m_firstInvalid; }
    size_t getListedPageCount() const { return m_pageList.size(); }
    PersistentPropertyPage* getListedPage(size_t index) const { return m_pageList[index].get(); }

    // A page could not store a value: told once per sheet.
    void noteSaveFailure() { m_saveFailed = true; }

    bool onInitDialog() override;
    void onOK() override;

private:
    void buildPages();
    bool inGroup(const PersistentPropertyPage& page) const;
    int indexOfShown(const PersistentPropertyPage* page) const;

    int m_group;
    bool m_readOnly;
    ConnectionSettings* m_sessionOptions;
    bool m_persistsPages;
    int m_pageFlag;
    int m_startIndex;
    std::vector<PersistentPropertyPage*> m_shown;
    PersistentPropertyPage* m_firstInvalid = nullptr;
    bool m_saveFailed = false;
};
