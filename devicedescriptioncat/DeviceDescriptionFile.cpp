// The device-description file: its header, the body written and read token
// by token, and the data-set operations that read and write the file or
// hand the description to the database.
#include <istream>
#include <ostream>

#include "base/Conversion.h"
#include "base/SaveStatusBar.h"
#include "base/StreamReader.h"
#include "dbinterfacecat/PersistenceInterface.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"

namespace {
void put(std::ostream& out, const CString& text)
{
    out.write(text.GetString(), text.GetLength());
}

// Names are quoted as the texts of parts are, so that a quote or a
// backslash in one reads back (older bodies read as they were written).
CString quoted(const CString& value)
{
    return "\"" + MorivaPartFactory::escapeVisibleText(value) + "\"";
}

void putQuotedLine(std::ostream& out, const char* keyword, const CString& value)
{
    put(out, CString(keyword) + " " + quoted(value) + " \n");
}

void putFlagLine(std::ostream& out, const char* keyword, bool value)
{
    put(out, CString(keyword) + (value ? "1" : "0") + " \n");
}

CString beforeDash(const CString& name)
{
    const int dash = name.Find('-');
    return dash >= 0 ? name.Left(dash) : name;
}

// Where a body cut short ends, and what it ends in or before.
CString endsEarlyText(const StreamReader& reader, const CString& where)
{
    return "the file ends early, at line " + int32ToString(reader.getLineNumber()) + ": " + where;
}

// After `whole` of its `count` objects, or inside the next one.
CString endsEarlyText(const StreamReader& reader, int count, int whole, bool inside)
{
    return endsEarlyText(reader, inside ? "inside object " + int32ToString(whole + 1) + " of its " + int32ToString(count)
                                        : "after " + int32ToString(whole) + " of its " + int32ToString(count) + " objects");
}

// The words of a value of the body's head that is wrong, or missing where
// the file ends.
CString badValueText(const StreamReader& reader, const CString& what, const CString& token)
{
    return token.IsEmpty() && reader.isEof() ? endsEarlyText(reader, "before " + what) : what + " " + token;
}

// The flags of a body: any number but 0 (also hex with "0x") is true.
bool readFlag(StreamReader& reader, DeviceDescription& description, const char* what)
{
    const CString token = reader.getToken();
    bool ok = false;
    const std::int64_t value = token.IsEmpty() ? 0 : convertToInt64(token, ok);
    if (!ok)
        description.setError(DDError::kInvalidFileFormat, SEVERITY_ERROR, badValueText(reader, what, token));
    return ok && value != 0;
}
} // namespace

void DeviceDescription::writeToStream(std::ostream& out)
{
    put(out, CString(kBodyKeyword) + " " + kBodyVersion + " \n");
    put(out, "Object Count " + int32ToString(getObjectCount()) + " \n");
    putQuotedLine(out, "DeviceDescName= ", m_name);
    putQuotedLine(out, "LogicalModelID= ", m_logicalModelId);
    putQuotedLine(out, "RestrictionViewMask ", getRestrictionViewMaskName());
    putQuotedLine(out, "ArticleViewMask ", getArticleViewMaskName());
    putQuotedLine(out, "DeviceTypeViewMask ", getDeviceTypeViewMaskName());
    put(out, "ViewMaskList \n");
    for (int i = 0; i < getViewMaskCount(); ++i)
        put(out, "   ViewMaskLayer" + int32ToString(i) + " " + quoted(m_viewMaskNames[static_cast<size_t>(i)]) + "\n");
    put(out, "ViewMaskListEnd \n");
    putFlagLine(out, "Consistent ", isConsistent());
    putFlagLine(out, "Article ", isArticle());
    putFlagLine(out, "Template ", isTemplate());
    for (int i = 0; i < getObjectCount(); ++i)
        m_objects.getAt(i)->streamOut(out);
}

int DeviceDescription::readObjectCount(StreamReader& reader)
{
    const CString token = reader.getToken();
    bool ok = false;
    const int count = token.IsEmpty() ? 0 : convertToInt32(token, ok);
    if (!ok || count < 0 || count > kMaxObjectCount) {
        setError(DDError::kInvalidFileFormat, SEVERITY_ERROR, badValueText(reader, "Object Count", token));
        return -1;
    }
    return count;
}

void DeviceDescription::readFromReader(StreamReader& reader, bool withObjects)
{
    ErrorHandlerInterface::resetError();
    clearObjects();

    // Format word, version word, "Object" and "Count" are not compared.
    for (int i = 0; i < 4; ++i)
        reader.getToken();
    const int count = readObjectCount(reader);
    if (count < 0)
        return;

    reader.getToken();
    m_name = MorivaPartFactory::readEscapedToken(reader);
    reader.getToken();
    m_logicalModelId = MorivaPartFactory::readEscapedToken(reader);
    CString masks[3];
    for (CString& mask : masks) {
        reader.getToken();
        mask = MorivaPartFactory::readEscapedToken(reader);
    }

    m_viewMaskNames.clear();
    if (reader.getToken().CompareNoCase("ViewMaskList") == 0) {
        for (;;) {
            const CString key = reader.getToken();
            if (key.CompareNoCase("ViewMaskListEnd") == 0)
                break;
            if (reader.isEof()) {
                setError(DDError::kInvalidFileFormat, SEVERITY_ERROR, endsEarlyText(reader, "inside ViewMaskList"));
                return;
            }
            CString name = MorivaPartFactory::readEscapedToken(reader);
            name.TrimRight();
            m_viewMaskNames.push_back(name);
        }
        reader.getToken(); // "Consistent"
    } else {
        m_viewMaskNames.resize(kDefaultMaskLayers);
        m_viewMaskNames[kRestrictionMaskLayer] = masks[0];
        m_viewMaskNames[kArticleMaskLayer] = masks[1];
        m_viewMaskNames[kDeviceTypeMaskLayer] = masks[2];
    }
    setConsistent(readFlag(reader, *this, "Consistent"));
    reader.getToken();
    setArticle(readFlag(reader, *this, "Article"));
    reader.getToken();
    setTemplate(readFlag(reader, *this, "Template"));
    if (!withObjects)
        return;

    if (m_logicalModel == nullptr) {
        readObjects(reader, count);
        return;
    }
    const int entries = m_logicalModel->getObjects().getCount();
    readObjects(reader, count < entries ? count : entries);
    for (int i = 0; i < entries; ++i) {
        const LogicalObjectModel* entry = m_logicalModel->getObjects().getAt(i);
        if (entry->getClassDescr() == nullptr || getObjectIndex(entry->getName()) >= 0)
            continue;
        MorivaObject* object = entry->getClassDescr()->createObject();
        if (object == nullptr)
            continue;
        object->setName(entry->getName());
        object->setObjectNumber(entry->getObjectNumber());
        appendAndRegister(object);
    }
}

void DeviceDescription::readObjects(StreamReader& reader, int count)
{
    for (int i = 0; i < count; ++i) {
        // A file cut after an object's end: what follows would read as the
        // head of an object of no class, which blames the installation.
        const CString next = reader.getToken();
        if ((next.IsEmpty() && reader.isEof()) || next == m_fileInfo.getEndMarker()) {
            setError(DDError::kInvalidFileFormat, SEVERITY_ERROR, endsEarlyText(reader, count, i, false));
            return;
        }
        reader.ungetToken();
        MorivaObject* object = MorivaFactory::readObject(reader);
        if (object->hasError()) {
            // Cut inside the object: its head read from nothing is no cause.
            const bool cut = reader.isEof();
            setError(DDError::kInvalidFileFormat, SEVERITY_ERROR,
                     cut ? endsEarlyText(reader, count, i, true) : int32ToString(i) + " " + object->getName(),
                     cut ? nullptr : object->getError());
            delete object;
            if (cut)
                return;
            continue;
        }
        if (m_logicalModel != nullptr && !LogicalModel::hasObject(object->getName(), m_logicalModel)) {
            delete object;
            continue;
        }
        appendAndRegister(object);
    }
}

void DeviceDescription::readFromStream(std::istream& in, bool withObjects)
{
    StreamReader reader(in);
    readFromReader(reader, withObjects);
}

void DeviceDescription::readWithTemplateRuleFromReader(StreamReader& reader)
{
    readFromReader(reader, true);
    setTemplate(isArticle() || !getArticleViewMaskName().IsEmpty());
}

void DeviceDescription::readWithTemplateRule(std::istream& in)
{
    StreamReader reader(in);
    readWithTemplateRuleFromReader(reader);
}

void DeviceDescription::readCompleteFromReader(StreamReader& reader)
{
    readFromReader(reader, true);
}

void DeviceDescription::readComplete(std::istream& in)
{
    StreamReader reader(in);
    readCompleteFromReader(reader);
}

void DeviceDescription::readEmbedded(StreamReader& reader)
{
    for (;;) {
        const CString token = reader.getToken();
        if (token == kBodyKeyword)
            break;
        if (token.IsEmpty() && reader.isEof()) {
            // Nothing to read: the description stays as it is.
            setError(DDError::kWrongFileVersion, SEVERITY_ERROR, kBodyKeyword);
            return;
        }
    }
    reader.ungetToken();
    readFromReader(reader, true);
}

void DeviceDescription::loadObjectValues(StreamReader& reader)
{
    for (int i = 0; i < 4; ++i)
        reader.getToken();
    const int count = readObjectCount(reader);
    const bool variantOne = getHelper()->isVariantOne();
    for (int handled = 0; handled < count && !reader.isEof(); ++handled) {
        for (const char* mark : {"MorivaObject", "object"}) {
            while (!reader.isEof() && reader.getToken() != mark) {
            }
        }
        reader.getToken();
        reader.getToken();
        const CString name = beforeDash(reader.getToken());
        if (reader.isEof())
            return;
        MorivaObject* object = getObject(getObjectIndex(name));
        if (object == nullptr)
            continue;
        object->loadAttributes(reader, variantOne);
        if (object->hasError())
            setError(DDError::kMergeFailed, SEVERITY_ERROR, name, object->getError());
    }
}

void DeviceDescription::writeDesignations(std::ostream& out)
{
    put(out, "Designations made from DeviceDescriptionCatTest Class Designation\n");
    for (int i = 0; i < getObjectCount(); ++i)
        m_objects.getAt(i)->writeReferences(out);
}

// --- the file

bool DeviceDescription::writeToFile(ObjectInfo& info)
{
    DBObjectMgmt::writeToFile(info);
    m_fileInfo.resetError();
    m_fileInfo.setFileName(info.getName());
    CString kind = kKindLogical;
    if (m_logicalModel != nullptr) {
        m_fileInfo.setHeaderText(m_logicalModel->getName());
    } else if (m_physicalModel != nullptr) {
        m_fileInfo.setHeaderText(m_physicalModel->getName());
        kind = kKindPhysical;
    } else {
        m_fileInfo.setHeaderText(CString());
    }
    m_fileInfo.setSourceName(m_name);
    m_fileInfo.setHeaderValues(this);
    m_fileInfo.setValue(kKindKey, kind);
    bool result = false;
    if (m_fileInfo.openForWritingChecked(info.isAppend())) {
        writeToStream(*m_fileInfo.getOutputStream());
        result = true;
    }
    return m_fileInfo.close() && result;
}

void DeviceDescription::addClassDescriptionError()
{
    bool classMissing = false;
    if (MorivaDescrManager::hasError(classMissing) && classMissing)
        setErrorById(DDError::kTextBase + DDError::kClassDescriptionNotFound);
}

bool DeviceDescription::readFromFile(ObjectInfo& info)
{
    DBObjectMgmt::readFromFile(info);
    m_fileInfo.resetError();
    m_fileInfo.setFileName(info.getName());
    bool result = false;
    if (!m_fileInfo.openForReadingDefault()) {
        // No file at all stands there: the reader's words of what does.
        if (m_fileInfo.isNoFile())
            setError(DDError::kLowerLayer, SEVERITY_ERROR, CString(), m_fileInfo.getError());
        else
            setError(DDError::kWrongFileVersion, SEVERITY_ERROR, info.getName());
        m_fileInfo.close();
        addClassDescriptionError();
        return false;
    }
    std::istream& in = *m_fileInfo.getInputStream();
    // Lines count from the file's first, for the words of a damaged body.
    auto readFromStream = [&](std::istream& body, bool withObjects) {
        StreamReader reader(body);
        reader.addToLineNumber(m_fileInfo.getLineNumber());
        readFromReader(reader, withObjects);
    };
    const auto* request = dynamic_cast<const DDObjectInfo*>(&info);
    if (request != nullptr && !request->isFullRead()) {
        readFromStream(in, request->isWithObjects() != 0);
        result = !hasError();
    } else {
        CString kind;
        m_fileInfo.getValue(kKindKey, kind);
        CString text;
        bool ok = false;
        setUpdateVersion(m_fileInfo.getValue(DeviceDescInfo::kUpdateVersionKey, text) ? convertToUInt16(text, ok) : 0);
        text.Empty();
        m_fileInfo.getValue(DeviceDescInfo::kTreeTypeKey, text);
        setTreeType(text);
        const CString modelName = m_fileInfo.getHeaderText();
        if (kind != kKindLogical) {
            PhysicalModel* model = PhysicalModel::getCached(modelName);
            if (model != nullptr) {
                m_physicalModel = model;
                m_logicalModel = nullptr;
                readFromStream(in, true);
                result = !hasError();
            } else {
                setError(DDError::kPhysicalModelNotFound, SEVERITY_ERROR, modelName);
            }
        } else if (modelName.IsEmpty()) {
            // A description of no model (a meter's association view): its
            // objects are all in the file.
            m_logicalModel = nullptr;
            m_physicalModel = nullptr;
            readFromStream(in, request == nullptr || request->isWithObjects() != 0);
            result = !hasError();
        } else {
            LogicalModel* model = LogicalModel::getCached(modelName);
            if (model != nullptr) {
                m_logicalModel = model;
                m_physicalModel = nullptr;
                readFromStream(in, request == nullptr || request->isWithObjects() != 0);
                result = !hasError();
                if (result)
                    refreshHelper();
            } else {
                setError(DDError::kLogicalModelNotFound, SEVERITY_ERROR, modelName);
            }
        }
    }
    m_fileInfo.close();
    if (!result)
        addClassDescriptionError();
    return result;
}

// --- the database

bool DeviceDescription::reportDatabaseFailure()
{
    if (const RealError* cause = takeDatabaseError()) {
        setError(DDError::kLowerLayer, SEVERITY_ERROR, CString(), cause);
        clearDatabaseError();
    }
    return false;
}

bool DeviceDescription::loadFromDatabase(bool onlyHeader, bool openForEditing)
{
    // A meter's own objects (no logical model) come whole from the body.
    if (m_dataInterface == nullptr ||
        (!m_logicalModelId.IsEmpty() && LogicalModel::getCached(m_logicalModelId) == nullptr))
        return false;
    if (!m_dataInterface->loadDataSet(onlyHeader, openForEditing))
        return reportDatabaseFailure();
    if (!onlyHeader)
        refreshHelper();
    return true;
}

bool DeviceDescription::load(bool onlyHeader)
{
    DBObjectMgmt::load(onlyHeader);
    const SaveStatusBar status("Loading Device Description From DB");
    return loadFromDatabase(onlyHeader, false);
}

bool DeviceDescription::open(bool onlyHeader)
{
    DBObjectMgmt::open(onlyHeader);
    return loadFromDatabase(onlyHeader, true);
}

bool DeviceDescription::store(bool onlyHeader)
{
    DBObjectMgmt::store(onlyHeader);
    if (m_dataInterface == nullptr)
        return false;
    if (!onlyHeader)
        updateCatalogueFields();
    if (!m_dataInterface->storeDataSet(onlyHeader, false))
        return reportDatabaseFailure();
    return true;
}
