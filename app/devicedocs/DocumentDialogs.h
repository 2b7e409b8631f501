#pragma once
// Two small dialogs of the documents: "Info" shows, without blocking the
// tree, the view-mask state of a description and its tree; "Update
// Firmware Version" moves a service document to a newer firmware of the
// same family, one version after the other, and saves it as a production
// file at the chosen one. And the dialogs of the group field
// parametrisation as the program has them.
#include <memory>

#include "platform/CString.h"
#include "platform/Types.h"
#include "views/dialogs/DialogBase.h"

class DeviceDescription;
class ApplicationObject;
class GroupFieldParamDialogs;
class RootViewModel;
class ServiceDeviceDoc;

class CInfoDialog : public ui::Dialog {
public:
    static constexpr int kTemplateId = 15695;
    enum : int {
        kListId = 15691,
        kArticleId = 15693,
        kTemplateCheckId = 15697,
        kUserMaskId = 15707,
        kRestrictionMaskId = 15699,
        kArticleMaskId = 15703,
        kBaseTypeMaskId = 15705,
        kUpdateId = 15513,
    };

    explicit CInfoDialog(ui::Window* parent);

    // Set by the document before the window is made; not owned.
    DeviceDescription* description = nullptr;
    RootViewModel* rootModel = nullptr;

    // The list's cell (row 0 is the header; columns "Layer", "Name",
    // "Modified").
    std::string getListText(int row, int column) const;
    int getListRowCount() const;

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

private:
    void exchange();
    void showMasks();

    int m_isArticle = 0;
    int m_isTemplate = 0;
    CString m_userMask;
    CString m_restrictionMask;
    CString m_articleMask;
    CString m_baseTypeMask;
};

class CUpdateFirmwareVersionDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 15795;
    static constexpr int kVersionsId = 15877;
    static constexpr UINT kUnknownVersionText = 48097;
    static constexpr UINT kNoHigherVersionText = 48098;

    CUpdateFirmwareVersionDlg(const CString& currentVersion, ui::Window* parent);

    virtual CString getSelection() const { return m_selection; }
    // -1 when a newer version exists, else the id of the text to show.
    int collectSteps(DeviceDescription* description);
    // Applies the chosen versions; nothing when an argument is null.
    void applySteps(ServiceDeviceDoc* document, DeviceDescription* description);
    bool isIntermediateStep(const CString& version = CString()) const;
    bool isTargetStep(const CString& version = CString()) const;
    CString nextStep();
    // The number of a three-character version's last two; else -1.
    static int versionNumber(const CString& version);

    const CString& getSteps() const { return m_steps; }
    const CString& getTargetVersion() const { return m_targetVersion; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

private:
    CString stepAt(int index) const;

    CString m_selection = "B21";
    CString m_currentVersion;
    CString m_targetVersion;
    CString m_steps;
    int m_stepIndex = -1;
};

// The session connector, "Send to Meter" over the converter file (its
// configuration check reads the meter of the DLMS session with the
// document's converter of the meter's software) and the association
// security dialog.
std::unique_ptr<GroupFieldParamDialogs> makeProgramGroupDialogs(ApplicationObject* application);
