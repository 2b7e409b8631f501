#pragma once
// Importers of device-description exchange files (".ddx": a description
// followed by its view masks and models), of single description files
// (".dda" article, ".ddd" data, ".ddo" order) and of mask files (".ttm")
// into the database. Each loads the file into an application object of
// its own, stores what it read as data sets and keeps a text report of
// every step. Run with visit(); 0 when the import completed, which may
// still mean that the user declined to store the description (the report
// tells). GUI thread.
#include <memory>

#include "base/ErrorHandlerInterface.h"
#include "base/VisitorBase.h"
#include "platform/CString.h"
#include "platform/Types.h"

class ApplicationObject;
class DeviceDescription;
class GeneralFileInfo;
class ViewMask;

class ImportDD_Visitor : public VisitorBase, public ErrorHandlerInterface {
public:
    static constexpr const char* kCategory = "GUIDBCat";
    // The lock level a mask of each description layer gets on import.
    static constexpr BYTE kLayerLockLevels[7] = {1, 1, 4, 4, 3, 6, 6};
    static constexpr int kLayerCount = 7;
    static constexpr const char* kNoMaskName = "createEmptyViewMask";
    static constexpr int kHeaderNotLoaded = -14;
    // An exchange file one of whose sections does not match its check value.
    static constexpr int kCheckValueMismatch = -15;
    // A file that holds a description but not the models an exchange file
    // carries behind it (a description's own file under another name).
    static constexpr int kNotAnExchangeFile = -16;

    explicit ImportDD_Visitor(const CString& filePath);
    ~ImportDD_Visitor() override;
    ImportDD_Visitor(const ImportDD_Visitor&) = delete;
    ImportDD_Visitor& operator=(const ImportDD_Visitor&) = delete;

    // Reads the description's header from the file.
    int visit() override;
    virtual int importDescription(ApplicationObject* application);
    virtual int importViewMask(ApplicationObject* application, const CString& maskName, BYTE lockLevel);
    virtual int importLayerMasks(ApplicationObject* application);
    // Extract the exchange file's models into the data folder, each only
    // when no file of its name is there (an exchange import runs them
    // before it stores the description).
    virtual int importLogicalModel(ApplicationObject* application);
    virtual int importTreeModel(ApplicationObject* application);
    virtual int importTypeDescription();
    virtual int readViewMaskFromFile(ViewMask& mask, const CString& maskName, BYTE lockLevel);

    ApplicationObject* getApplicationObject() const { return m_application.get(); }
    CString getFilePath() const { return m_filePath; }
    CString getReport() const { return m_report; }
    CString getConvertedName() const { return m_convertedName; }
    DeviceDescription* getConvertedDescription() const { return m_convertedDescription; }
    // The name of the description stored (or converted); empty when none was.
    CString getResultName() const;
    // That description, owned by the visitor; null when none was stored.
    DeviceDescription* getResult() const;

    // Every section of the file info's kind in the file must match its
    // check value: kCheckValueMismatch, after a report line, when one does
    // not.
    int checkFile(GeneralFileInfo& file);
    // The file holds what an exchange file carries: the type description,
    // the tree model, the logical model and the mask of every layer the
    // description names. Before anything is stored: kNotAnExchangeFile or
    // -1 (a mask missing), after a report line, when it does not.
    int checkExchangeSections();

    // --- an article of the older family converted to the second-generation
    // model through production files in a private temporary folder
    int convertArticleToParam21(bool askFirst);
    int importConvertedArticle(const CString& folder);
    int importProductionFiles(ApplicationObject* application, const CString& basePath, const CString& unitPath,
                              const CString& newName);

protected:
    // Appends the string-table text with its "%s" (and "%i") filled.
    void report(UINT textId, const CString& argument);
    void reportNumber(UINT textId, int number);
    struct ExtractLines {
        UINT exists, saved, failed;
    };
    // The file info's first section copied to the target unless it exists;
    // 0, or 1 when the copy failed.
    int extractSection(GeneralFileInfo& file, const CString& target, const CString& shownName,
                       const ExtractLines& lines);

    CString m_filePath;
    std::unique_ptr<ApplicationObject> m_application;
    CString m_report;
    CString m_convertedName;
    DeviceDescription* m_convertedDescription = nullptr;
    CString m_storedName;
    std::unique_ptr<DeviceDescription> m_converted;
};

class ImportDDXVisitor : public ImportDD_Visitor {
public:
    explicit ImportDDXVisitor(const CString& filePath) : ImportDD_Visitor(filePath) {}
    int visit() override;
};

class ImportDDAVisitor : public ImportDD_Visitor {
public:
    explicit ImportDDAVisitor(const CString& filePath) : ImportDD_Visitor(filePath) {}
    int visit() override;
};

class ImportDDDVisitor : public ImportDD_Visitor {
public:
    explicit ImportDDDVisitor(const CString& filePath) : ImportDD_Visitor(filePath) {}
    int visit() override;
};

class ImportTTMVisitor : public ImportDD_Visitor {
public:
    explicit ImportTTMVisitor(const CString& filePath) : ImportDD_Visitor(filePath) {}
    int visit() override;
};
