#pragma once
// A view mask tailors the parameter tree of one meter type for one
// audience: per node (by node key) one element that says whether the node
// is visible and editable and which controls of its group view are hidden
// or read-only. A mask is a data set: it lives in a ".ttm" file (one or
// more masks one after another) or behind the database interface.
//
// Observers hear when the mask becomes modified and when it is clean
// again. A disabled mask hides nothing and locks nothing; the switch is
// not stored. A mask with a lock level above 0 is locked; the level is
// written to and read from its file. GUI thread.
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>

#include "base/AdvSubject.h"
#include "base/ErrorHandlerInterface.h"
#include "base/MapKey.h"
#include "base/TByValueMap.h"
#include "dbinterfacecat/DBObjectMgmt.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "viewmodelcat/framework/ViewModelMaskInfo.h"

class ObjectInfo;
class ViewMaskObjectInfo;

class ViewMask : public DBObjectMgmt, public AdvSubject, public ErrorHandlerInterface {
public:
    static constexpr const char* kCategory = "ViewModelCat";
    enum ErrorCode : DWORD {
        ERR_LOWER_LAYER = 1,      // the database's or the file's error is the cause
        ERR_CHECK_VALUE = 2,      // the file's check value does not match its content
        ERR_OUTSIDE_FOLDER = 4,   // a file outside the view-mask folder, or a name that is no file name
        ERR_NOT_A_FULL_PATH = 15, // a mask is written to a full path or under a bare name
    };
    // Status-bar texts.
    static constexpr UINT kLoadingFileText = 14600; // "Loading View Mask [%s]"
    static constexpr UINT kSavingFileText = 14601;  // "Saving View Mask [%s]"
    static constexpr UINT kSavingDbText = 14602;    // "Saving View Mask [%s] To DB"
    static constexpr UINT kLoadingDbText = 14603;   // "Loading View Mask [%s] From DB"

    // Where mask files are completed and searched: "ViewModelMaskPath",
    // "...Ext" and "...Postfix" of this section.
    static constexpr const char* kSettingsSection = "ZuraViv";
    static constexpr const char* kSettingsKey = "ViewModelMask";
    static constexpr const char* kExtension = "ttm";

    using Elements = TByValueMap<KeyUINT32, ViewMaskElement, 1>;
    using ElementIterator = TMapIterator<KeyUINT32, ViewMaskElement>;

    // The data interface comes from the persistence-interface factory.
    ViewMask();
    ~ViewMask() override;

    // The element of the node key, made (with defaults and this owner) when
    // there is none.
    ViewMaskElement* findOrCreateElement(std::uint32_t nodeKey);
    ViewMaskElement* createElement(std::uint32_t nodeKey) { return findOrCreateElement(nodeKey); }
    // Null when there is none.
    ViewMaskElement* findElement(std::uint32_t nodeKey) const;
    bool hasElement(std::uint32_t nodeKey) const { return findElement(nodeKey) != nullptr; }
    int getElementCount() const { return m_elements.getCount(); }
    void deleteElements() { m_elements.deleteAll(); }
    // In the map's order; the caller deletes it.
    ElementIterator* createElementIterator() const { return m_elements.createIterator(); }

    const CString& getName() const { return m_name; }
    // Also the header's source name.
    void setName(const CString& name);
    const CString& getViewModelName() const { return m_viewModelName; }
    // The two standard view-model names are stored in their own spelling,
    // whatever case they come in; the text is also the header text.
    void setViewModelName(const CString& name);

    std::uint8_t getLockLevel() const { return m_lockLevel; }
    void setLockLevel(std::uint8_t level) { m_lockLevel = level; }
    bool isLocked() const { return m_lockLevel != 0; }

    std::uint16_t getFileVersionNr() const { return m_fileVersionNr; }
    // The field and the header key.
    void setFileVersionNr(std::uint16_t number);

    bool isModified() const { return m_modified; }
    // Observers hear only the change to modified.
    void markModified();
    // Observers hear every change.
    void setModified(bool modified);
    bool isDisabled() const { return m_disabled; }
    void setDisabled(bool disabled) { m_disabled = disabled; }

    void setDataSetHandle(int handle) { m_dataSetHandle = handle; }

    // The data-set operations.
    bool store(bool onlyHeader) override;
    bool load(bool onlyHeader) override;
    // The request must be a ViewMaskObjectInfo. A bare name is completed
    // into the view-mask folder; the file's check value must match, and the
    // mask takes its elements, name, version and lock level from it.
    bool readFromFile(ObjectInfo& request) override;
    // A bare name is completed into the view-mask folder, any other name
    // must be a full path.
    bool writeToFile(ObjectInfo& request) override;
    // Empties the mask, then loads it for editing.
    bool open(bool onlyHeader) override;
    int getPersistenceId() const override { return m_dataSetHandle; }
    CString getDataSetName() const override { return m_name; }

    virtual void writeBody(std::ostream& out) const;
    // The body of a mask file; elements the body does not name keep their
    // values. Stops at the end of data or at a value that is no number.
    virtual bool readBody(std::istream& in);

    // Takes the database's last error over as the cause of error 1.
    void reportDatabaseError();
    // A failure of the database or the file is told in its words: error 1
    // has none of its own (its number's text is another's).
    CString getErrorText(ErrorTextModule module = nullptr) const override { return getSpecificErrorText(module); }
    CString getDetailText() const override { return getSpecificDetailText(); }
    CString getAllErrorTexts() const override;

    ViewModelMaskInfo& getHeader() { return m_header; }

    // The display name of a mask by its index in a tree's mask list; empty
    // for an index outside it.
    static CString maskKindText(int index);
    // The folder a bare mask name is completed into, ending with "/".
    static CString maskFolder();
    // The file a mask name stands for (a bare name in the mask folder).
    static CString maskFilePath(const CString& name);

private:
    // Clears a set modified flag and tells the observers.
    void markClean();
    // The file path of a request's name; false (error recorded) when it
    // may not be used.
    bool resolveReadPath(const ViewMaskObjectInfo& request, CString& path);
    bool resolveWritePath(const ViewMaskObjectInfo& request, CString& path);
    // The header's next file, with its errors of the last one cleared.
    void startFile(const CString& path);
    bool failWithHeaderError();

    ViewModelMaskInfo m_header;
    Elements m_elements{kMapBucketCount};
    bool m_modified = false;
    bool m_disabled = false;
    std::uint16_t m_fileVersionNr = 0;
    std::uint8_t m_lockLevel = 0;
    CString m_name;
    CString m_viewModelName;
    int m_dataSetHandle = 0;
    std::unique_ptr<PersistentDataInterface> m_ownedInterface;
};
