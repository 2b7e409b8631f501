#include "meterinterfacecat/morivacat/PhysicalModel.h"

#include <istream>
#include <ostream>

#include "base/Conversion.h"
#include "base/FileTokenReader.h"
#include "meterinterfacecat/morivacat/ModelCache.h"
#include "meterinterfacecat/morivacat/ModelFileSupport.h"

namespace {

constexpr const char kObjectKeyword[] = "MorivaObject";
constexpr const char kAddressKeyword[] = "DLMSAdress:";
constexpr const char kIdLine[] = "Id Breva";

// Tokens of the body; notes when the input ended where a token was due.
class BodyTokens {
public:
    explicit BodyTokens(std::istream& in) : m_in(in) {}

    CString next()
    {
        CString token = readFileToken(m_in);
        if (token.IsEmpty() && !m_in.good())
            m_cut = true;
        return token;
    }
    void skip(int count)
    {
        for (int i = 0; i < count; ++i)
            next();
    }
    // A decimal number as the stream would extract it; a token that is
    // none marks the body as broken.
    WORD nextNumber()
    {
        const CString token = next();
        bool ok = false;
        const WORD value = convertToUInt16(token, ok);
        m_bad = m_bad || token.IsEmpty() || !ok;
        return value;
    }
    bool isBroken() const { return m_cut || m_bad; }
    bool isCut() const { return m_cut; }

private:
    std::istream& m_in;
    bool m_cut = false;
    bool m_bad = false;
};

} // namespace

// ---- PhysicalModelElement

bool PhysicalModelElement::read(std::istream& in)
{
    BodyTokens tokens(in);
    tokens.skip(5); // "MorivaObject", "Nr", the index, "class", "name"
    m_classId = tokens.nextNumber();
    tokens.skip(1);
    m_subType = tokens.nextNumber();
    tokens.skip(1);
    m_version = tokens.nextNumber();
    tokens.skip(1);
    m_manufacturer = stringToInt64(tokens.next()) != 0;
    tokens.skip(1); // "OwnClassVersion"
    m_ownClassVersion = tokens.nextNumber();
    if (tokens.isBroken())
        return false;
    resolveClass();
    tokens.skip(2); // "object", "name"
    m_name = tokens.next();
    tokens.skip(1);
    m_objectNumber = static_cast<WORD>(stringToUInt16(tokens.next()));
    tokens.skip(1);
    m_address = static_cast<WORD>(stringToUInt16(tokens.next()));
    return !tokens.isCut();
}

void PhysicalModelElement::write(std::ostream& out)
{
    writeClassKey(out, "\n");
    CString address;
    address.Format("0x%04X", static_cast<unsigned>(m_address));
    out << '\t' << kAddressKeyword << ' ' << address.str() << " \n";
}

// ---- PhysicalModel

PhysicalModel::PhysicalModel() : ErrorHandlerInterface(modelFile::kCategory) {}

PhysicalModel::~PhysicalModel() = default;

PhysicalModel* PhysicalModel::getCached(const CString& name)
{
    return ModelCache<PhysicalModel>::get(name, [&](PhysicalModel& model) {
        const CString path = modelFile::modelFilePath(name, modelFile::kPhysicalKeyPrefix, kExtension);
        return !path.IsEmpty() && model.load(PMObjectInfo(path));
    });
}

void PhysicalModel::deleteCache()
{
    ModelCache<PhysicalModel>::clear();
}

int PhysicalModel::getCachedCount()
{
    return ModelCache<PhysicalModel>::count();
}

void PhysicalModel::write(std::ostream& out)
{
    out << PhysicalFileInfo::kFormatName << " \n";
    const CString name = modelFile::nameToken(m_name);
    out << name.str() << " \n";
    out << name.str() << " \n";
    out << '"' << m_infoText.str() << "\" \n";
    out << kIdLine << " \n";
    out << "Object Count " << m_elements.getCount() << " \n";
    for (int i = 0; i < m_elements.getCount(); ++i) {
        out << kObjectKeyword << " Nr " << i << " \n";
        m_elements.getAt(i)->write(out);
    }
}

void PhysicalModel::read(std::istream& in)
{
    BodyTokens tokens(in);
    const CString first = tokens.next();
    if (first == PhysicalFileInfo::kFormatName) {
        tokens.skip(1);
        m_name = tokens.next();
        m_infoText = tokens.next();
        tokens.skip(4); // "Id", "Breva", "Object", "Count"
    } else {
        m_infoText = first;
        tokens.skip(1);
        m_name = tokens.next();
        tokens.skip(2); // "Object", "Count"
    }
    const CString countText = tokens.next();
    m_elements.removeAll();
    if (!modelFile::readsBackQuoted(m_name, false) || !modelFile::readsBackQuoted(m_infoText, false)) {
        setError(PhError::kModelCorrupted, SEVERITY_ERROR, "ID " + m_name + " " + m_infoText);
        return;
    }
    std::int32_t count = 0;
    if (!modelFile::parseCount(countText, count) || count > kMaxElements) {
        setError(PhError::kModelCorrupted, SEVERITY_ERROR, "Object Count " + countText);
        return;
    }

    for (std::int32_t i = 0; i < count; ++i) {
        auto* element = new PhysicalModelElement();
        if (!element->read(in)) {
            delete element;
            CString detail;
            detail.Format("%d of %d elements read", static_cast<int>(i), static_cast<int>(count));
            setError(PhError::kModelCorrupted, SEVERITY_ERROR, detail);
            return;
        }
        if (!modelFile::readsBackQuoted(element->getName(), false)) {
            setError(PhError::kModelCorrupted, SEVERITY_ERROR, "object name " + element->getName());
            delete element;
            return;
        }
        if (element->isClassMissing()) {
            setError(PhError::kClassDescriptionNotFound, SEVERITY_ERROR, element->classMissingText());
            delete element;
            continue;
        }
        m_elements.add(element);
    }
}

bool PhysicalModel::load(const ObjectInfo& info)
{
    return modelFile::readModelFile(m_fileInfo, info.getName(), [this](std::istream& in) { read(in); });
}

bool PhysicalModel::store(const ObjectInfo& info, bool append)
{
    m_fileInfo.setSourceName(info.getName());
    return modelFile::writeModelFile(m_fileInfo, info.getName(), append, [this](std::ostream& out) { write(out); });
}
