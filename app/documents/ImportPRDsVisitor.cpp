/*
 * Builds one stored description out of production files, by two routes. The visit lets the user
 * pick the base meter's file and perhaps the unit's, loads and merges them in the visitor's own
 * application object and stores the result under a confirmed name. The conversion exports an older
 * article into a temporary folder and reads the two files back into a fresh application object, so
 * the source article stays loaded beside its successor. On both routes the layers are completed
 * and the article kind is read after the merge and before the store.
 */
#include "app/documents/ImportPRDsVisitor.h"

#include <filesystem>
#include <system_error>

#include "app/documents/AppVisitor.h"
#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentMessages.h"
#include "app/documents/DocumentShell.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/ExportDDP.h"
#include "app/documents/ProductionFileCheck.h"
#include "base/FileString.h"
#include "base/JoinPath.h"
#include "base/SafeFileName.h"
#include "base/SaveStatusBar.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/ViewMaskFilters.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "platform/Module.h"
#include "platform/TextFile.h"
#include "ui/Services.h"
#include "ui/Styles.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ViewMask.h"

namespace {

enum : UINT {
    kBaseMeterNotLoaded = 11202,
    kUnitNotLoaded = 11203,
    kNoTempFolder = 11204,
    kNameCancelled = 11402,
    kNotConvertible = 11403,
    kBaseMeterFileTitle = 30708,
    kUnitFileTitle = 30709,
};
constexpr int kLayerCount = 7;
constexpr const char* kPrdFilter = "Production File (*.prd)|*.prd||";

bool isConvertibleArticle(const DeviceDescription* dd)
{
    return dd != nullptr && dd->getLogicalModelId() == articleConversion::kConvertibleFamily && dd->isArticle();
}

// A file of the conversion's folder as the platform names it: the folder
// comes with the platform's own separator.
CString inFolder(const CString& folder, const CString& name)
{
    return FileString(joinPath(folder, name)).getNormalizedPath();
}

void completeLayers(DeviceDescription& dd)
{
    if (dd.getViewMaskCount() < kLayerCount)
        dd.setViewMaskName(dd.getViewMaskNameAt(kLayerCount - 1), kLayerCount - 1);
}

// The description as a whole new data set of that name.
int storeAsDataSet(ApplicationObject& application, const CString& name, bool loadOption)
{
    DDObjectInfo request(loadOption, name, 0, true, false);
    request.setInitAfterLoad(false);
    request.setStoreWhole(true);
    return application.storeToObjectInfo(&request, false);
}

// The application object's errors, or the text when it holds none; then
// they are gone.
void showFailure(ApplicationObject& application, const char* otherwise)
{
    const CString text = application.hasError() ? application.getAllErrorTexts() : CString(otherwise);
    documentMessages::show(text, ui::MB_OK | ui::MB_ICONEXCLAMATION);
    application.resetError();
}

// Cancelled and Refused differ for the unit's file alone: a cancel stores the base meter without
// it, a refusal ends the visit. For the base meter's file both end it with -1.
enum class Chosen { File, Cancelled, Refused };

// The chosen file when it is a production document; a file that is none is
// refused at once, in words that say what it is.
Chosen askProductionFile(UINT titleId, CString& path)
{
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Open;
    request.title = ui::toUtf8(DocumentSettings::text(titleId));
    request.defaultExtension = "PRD";
    request.filter = kPrdFilter;
    const ui::FileDialogResult chosen = ui::fileDialog(request);
    if (!chosen.ok || chosen.paths.empty())
        return Chosen::Cancelled;
    path = ui::toCp1252(chosen.paths.front());
    const CString refused = productionFile::refusal(path);
    if (refused.IsEmpty())
        return Chosen::File;
    documentMessages::show(refused, ui::MB_OK | ui::MB_ICONEXCLAMATION);
    return Chosen::Refused;
}

// The conversion's folder goes with everything in it, whatever the outcome.
class TempFolder {
public:
    explicit TempFolder(const CString& path) : m_path(path) {}
    ~TempFolder()
    {
        // The error_code overload keeps remove_all from throwing over a file that cannot be
        // removed; an exception leaving a destructor would end the program.
        std::error_code error;
        std::filesystem::remove_all(platform::toFileSystemPath(m_path), error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

private:
    CString m_path;
};

} // namespace

// For example "AB1" becomes "AB1_", that becomes "AB1a" and then "AB1b"; an empty name becomes
// "_". It takes one step and does not look whether the result is free, which
// importConvertedArticle does.
CString nextDescriptionName(const CString& name)
{
    const int n = name.GetLength();
    const char last = n > 0 ? name[n - 1] : '\0';
    if (last == '_')
        return name.Left(n - 1) + "a";
    if (last >= 'a' && last <= 'z')
        return name.Left(n - 1) + CString(static_cast<char>(last + 1));
    return name + "_";
}

void readArticleKind(bool& article, bool& order, DeviceDescription* description)
{
    // The cast gives null both when the part is missing and when it is not a MorivaNumValue, and
    // the flags then keep what the caller put in. The callers here start with both false, so an
    // unknown kind counts as plain data.
    auto* num = description != nullptr ? dynamic_cast<MorivaNumValue*>(description->findPartByIndex("DMM01", "Num", 0))
                                       : nullptr;
    if (num == nullptr)
        return;
    switch (num->getValue64()) {
    case 0:
    case 1: article = order = false; break;
    case 2: article = true; order = false; break;
    case 3: article = false; order = true; break;
    default: break;
    }
}

int ImportPRDsVisitor::visit()
{
    CString basePath;
    if (askProductionFile(kBaseMeterFileTitle, basePath) != Chosen::File)
        return -1;
    ApplicationObject& application = *m_application;
    DDObjectInfo base(false, basePath, 1, false, false);
    base.setInitAfterLoad(false);
    // The second test guards the dereference below: a load that reports success but leaves no
    // description is treated as a failure.
    if (!application.loadFromObjectInfo(&base) || application.getDeviceDescription() == nullptr) {
        showFailure(application, "PRD file loading failed!");
        return -1;
    }
    DeviceDescription& dd = *application.getDeviceDescription();
    // A meter whose firmware says "I" has no separate communication unit.
    // Without the unit's file (Cancel) the base meter is stored alone.
    CString unitPath;
    // Starting as Cancelled lets a meter with "I" in its firmware version take the same road as
    // one whose unit file was not chosen: the merge is skipped.
    Chosen unitFile = Chosen::Cancelled;
    if (dd.readFirmwareVersion(nullptr).Find('I') < 0)
        unitFile = askProductionFile(kUnitFileTitle, unitPath);
    if (unitFile == Chosen::Refused)
        return -1;
    if (unitFile == Chosen::File) {
        DDObjectInfo unit(false, unitPath, 1, false, false);
        if (!application.mergeProductionFile(&unit, true)) {
            showFailure(application, "PRD data conversion failed!");
            return -1;
        }
    }
    completeLayers(dd);
    const CString treeName = ApplicationObject::buildParamTreeName(dd.getTreeType(), nullptr);
    bool article = false;
    bool order = false;
    // The kind found in the file is the dialog's starting value. What the flags hold after the
    // dialog is stored: article goes to setArticle, and either of them sets the store's load
    // option.
    readArticleKind(article, order, &dd);
    CString name;
    if (!DocumentShell::get().askDataSetName(name, treeName, order, article))
        return -1;
    dd.setArticle(article);
    if (const int result = storeAsDataSet(application, name, order || article)) {
        showFailure(application, "PRD data saving failed!");
        return result;
    }
    m_storedName = name;
    return 0;
}

ConvertImportArticleParam21::ConvertImportArticleParam21(DeviceDescription* description)
    : ImportDD_Visitor(CString())
{
    m_application->setDeviceDescription(description, false);
}

int ConvertImportArticleParam21::visit()
{
    // The user asked for the conversion by choosing it.
    return convertArticleToParam21(false);
}

// A result of 0 also covers a wrong family, a declined question, a failed export and a failed
// import; -25 stands for a missing temporary folder. Success shows in getConvertedDescription,
// which importProductionFiles sets as its last step.
int ImportDD_Visitor::convertArticleToParam21(bool askFirst)
{
    DeviceDescription* dd = m_application->getDeviceDescription();
    if (!isConvertibleArticle(dd))
        return 0;
    if (askFirst && documentMessages::show("Do you want to convert this article to Param21 model?",
                                           ui::MB_YESNO | ui::MB_DEFBUTTON2 | ui::MB_ICONQUESTION) != ui::IDYES)
        return 0;
    SaveStatusBar status(CString("Convert to Param21 Model"));
    // The data set's name becomes a file name.
    if (!isSafeFileNameText(dd->getName())) {
        addError(kNotConvertible);
        return 0;
    }
    CString folder;
    if (!platform::createTempFolder("quorla-convert-", folder)) {
        addError(kNoTempFolder);
        return -25;
    }
    // Declared as soon as the folder exists, so that each return below removes it, and before the
    // exporter, so that the exporter is destroyed first. It must stay a named variable, since a
    // temporary would delete the folder at once.
    const TempFolder removal(folder);
    ExportDDP exporter(inFolder(folder, dd->getName() + ".prd"), false, false);
    ApplicationInfo info(dd, m_application->getRootViewModel());
    {
        SaveStatusBar exporting(CString("Export datas for conversion"));
        if (exporter.visit(m_application.get(), &info) != 0) {
            // The exporter's own error says what failed.
            if (exporter.hasError())
                addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, exporter.getError());
            else
                addError(kBaseMeterNotLoaded);
            return 0;
        }
    }
    importConvertedArticle(folder);
    return 0;
}

int ImportDD_Visitor::importConvertedArticle(const CString& folder)
{
    DeviceDescription* dd = m_application->getDeviceDescription();
    if (!isConvertibleArticle(dd)) {
        addError(kNotConvertible);
        return -31;
    }
    SaveStatusBar status(CString("Import Datas"));
    CString newName = nextDescriptionName(dd->getName());
    // Descriptions and masks are both searched because an article also stores a view mask under
    // the new name. If either has it, the user picks another. The two flags serve that dialog
    // alone, as importProductionFiles reads the kind from the file again.
    if (DDFilters().existsByName(newName) || ViewMaskFilters().existsByName(newName)) {
        bool order = true;
        bool article = true;
        const CString treeName = ApplicationObject::buildParamTreeName(dd->getTreeType(), nullptr);
        if (!DocumentShell::get().askDataSetName(newName, treeName, order, article)) {
            addError(kNameCancelled);
            return -30;
        }
    }
    // For an article "AB1" the exporter was given "AB1.prd", and the files read back are
    // "AB1_B20.prd" and "AB1_D20.prd", so the part codes here have to match what the exporter
    // appends.
    const CString basePath = inFolder(folder, dd->getName() + "_" + articleConversion::kBaseMeterCode + ".prd");
    const CString unitPath = inFolder(folder, dd->getName() + "_" + articleConversion::kUnitCode + ".prd");
    ApplicationObject fresh;
    return importProductionFiles(&fresh, basePath, unitPath, newName);
}

// An empty unitPath skips the merge. The result is 0, -32 for the base meter, -33 for the unit, or
// the error code of the mask's or the description's store. The application object stays the
// caller's and is worked on in place.
int ImportDD_Visitor::importProductionFiles(ApplicationObject* application, const CString& basePath,
                                            const CString& unitPath, const CString& newName)
{
    {
        SaveStatusBar status(CString("Import base meter"));
        if (!productionFile::refusal(basePath).IsEmpty()) {
            addError(kBaseMeterNotLoaded);
            return -32;
        }
        DDObjectInfo base(false, basePath, 1, false, false);
        base.setInitAfterLoad(false);
        if (!application->loadFromObjectInfo(&base) || application->getDeviceDescription() == nullptr) {
            addError(kBaseMeterNotLoaded);
            return -32;
        }
    }
    if (!unitPath.IsEmpty()) {
        SaveStatusBar status(CString("Import CU"));
        DDObjectInfo unit(false, unitPath, 1, false, false);
        if (!productionFile::refusal(unitPath).IsEmpty() || !application->mergeProductionFile(&unit, true)) {
            addError(kUnitNotLoaded);
            return -33;
        }
    }
    DeviceDescription& dd = *application->getDeviceDescription();
    completeLayers(dd);
    const CString treeName = ApplicationObject::buildParamTreeName(dd.getTreeType(), nullptr);
    bool article = false;
    bool order = false;
    readArticleKind(article, order, &dd);
    // The article's own mask is stored before the description that names it, so a mask that cannot
    // be stored ends the import with no description written.
    if (article) {
        ViewMask mask;
        mask.setName(newName);
        mask.setViewModelName(treeName);
        if (!mask.store(false)) {
            // An error code of 0 is turned into 1, as 0 would read as success to the caller.
            addError(mask.getErrorCode() != 0 ? mask.getErrorCode() : 1);
            return static_cast<int>(mask.getErrorCode() != 0 ? mask.getErrorCode() : 1);
        }
        mask.close();
        dd.setViewMaskName(newName, DeviceDescription::kArticleMaskLayer);
    }
    dd.setArticle(article);
    // An order is a template but no article: kind 3 gives setArticle(false), setTemplate(true) and
    // a load option of true.
    dd.setTemplate(article || order);
    SaveStatusBar status(CString("Save converted device description"));
    const int result = storeAsDataSet(*application, newName, article || order);
    dd.close();
    if (result != 0)
        return result;
    // The description is loaded anew by name because the one just stored belongs to the caller's
    // application object, which importConvertedArticle destroys on return. If this load fails the
    // result is still 0, since the data set exists. m_convertedDescription points into
    // m_converted, so it lives no longer than the visitor.
    auto converted = std::make_unique<DeviceDescription>();
    converted->setName(newName);
    converted->setLogicalModelId(dd.getLogicalModelId());
    if (converted->load(true)) {
        converted->close();
        m_converted = std::move(converted);
        m_convertedDescription = m_converted.get();
        m_convertedName = newName;
    }
    return result;
}
