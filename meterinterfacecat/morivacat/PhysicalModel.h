#pragma once
// The physical model of a meter type: the logical model's objects with their
// DLMS short-name addresses. A description is created from one, takes the
// addresses of one, or produces one of itself. Loaded models are cached by
// name for the whole run.
#include <iosfwd>

#include "base/ErrorHandlerInterface.h"
#include "base/TByValueList.h"
#include "meterinterfacecat/morivacat/ModelEntry.h"
#include "meterinterfacecat/morivacat/ModelFileErrors.h"
#include "meterinterfacecat/morivacat/ModelFileInfo.h"
#include "meterinterfacecat/morivacat/ObjectInfo.h"
#include "platform/CString.h"
#include "platform/Types.h"

class PhysicalModel;
// The error codes of the logical model files, for physical models.
using PhError = ModelFileErrors<PhysicalModel>;

class PhysicalFileInfo : public ModelFileInfo {
public:
    static constexpr const char* kFormatName = "Physical_Model_Version_V_1_0";

    PhysicalFileInfo() : ModelFileInfo(kFormatName) {}
};

// A load or store request whose name is the file's full path.
class PMObjectInfo : public ObjectInfo {
public:
    explicit PMObjectInfo(const CString& path) : ObjectInfo(path, 1, false) {}
    ~PMObjectInfo() override = default;
};

class PhysicalModelElement : public ModelEntry {
public:
    PhysicalModelElement() : ModelEntry("Unknown") {}
    PhysicalModelElement(const PhysicalModelElement&) = delete;
    PhysicalModelElement& operator=(const PhysicalModelElement&) = delete;
    virtual ~PhysicalModelElement() = default;

    // One element entry, tokens from the stream. False when the input ended
    // inside the entry or a class key value is not a number.
    virtual bool read(std::istream& in);
    virtual void write(std::ostream& out);

    WORD getAddress() const { return m_address; }
    void setAddress(WORD address) { m_address = address; }
    WORD getIndex() const { return m_index; }
    void setIndex(WORD index) { m_index = index; }

private:
    WORD m_address = 0;
    WORD m_index = 0;
};

class PhysicalModel : public ErrorHandlerInterface {
public:
    static constexpr const char* kExtension = "pmo";
    static constexpr int kMaxElements = 0xFFFF;

    PhysicalModel();
    ~PhysicalModel() override;

    // The cached model of that name (any case), loaded from
    // <data folder>/<name>.pmo on first request; null when the name would
    // leave the data folder or the file cannot be opened. A model whose body
    // held errors is cached too (callers test hasError); a failed load
    // leaves the cache as it was.
    static PhysicalModel* getCached(const CString& name);
    static void deleteCache();
    static int getCachedCount();

    virtual void write(std::ostream& out);
    // Reads the body write produces; also the older body that starts with
    // the information text, one more token and the name.
    virtual void read(std::istream& in);
    // The request's name is the path. True when the file opened.
    virtual bool load(const ObjectInfo& info);
    virtual bool store(const ObjectInfo& info, bool append);

    TByValueList<PhysicalModelElement>& getElements() { return m_elements; }
    const TByValueList<PhysicalModelElement>& getElements() const { return m_elements; }
    PhysicalFileInfo& getFileInfo() { return m_fileInfo; }
    CString getName() const { return m_name; }
    // Written in quotes when it is not one plain token.
    void setName(const CString& name) { m_name = name; }
    CString getLogicalModelName() const { return m_logicalModelName; }
    void setLogicalModelName(const CString& name) { m_logicalModelName = name; }
    CString getInfoText() const { return m_infoText; }
    void setInfoText(const CString& text) { m_infoText = text; }

private:
    TByValueList<PhysicalModelElement> m_elements;
    PhysicalFileInfo m_fileInfo;
    CString m_name = "PhysicalModel1";
    CString m_logicalModelName = "LogicalModelNotDefined";
    CString m_infoText = "Inital Value";
};
