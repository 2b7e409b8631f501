#include "viewmodelcat/framework/GenericViewStreamCreate.h"

#include <sstream>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "base/FileString.h"
#include "base/FileTokenReader.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/framework/RootViewModel.h"

SingletonSlot<GenericViewStreamCreate> GenericViewStreamCreate::s_slot;

namespace {

// Templates are small pieces of view-model text; a longer one is cut.
constexpr size_t kMaxTemplateLength = 1 << 20;

// An object of a standard class the store has no template for: a folder of
// its attributes, so that every object of a standard meter reaches the tree.
constexpr const char* kFolderTemplate = "FolderModel 0 $Object$ \"\" \"\" \"\" \"0\" ";

// Nothing but white space is left.
bool atEnd(std::istream& in)
{
    if (!in.good())
        return true;
    in >> std::ws;
    return !in.good() || in.peek() == std::char_traits<char>::eof();
}

} // namespace

GenericViewStreamCreate* GenericViewStreamCreate::getInstance()
{
    return s_slot.getOrCreate([] {
        auto* store = new GenericViewStreamCreate;
        store->readFirstFile();
        return store;
    });
}

void GenericViewStreamCreate::destroyInstance()
{
    s_slot.destroy();
}

void GenericViewStreamCreate::deleteInstance()
{
    s_slot.destroy();
}

void GenericViewStreamCreate::readFirstFile()
{
    CAppRegistry registry;
    const CString general = registry.readString("ViewModelCat", "GeneralVisName", "General");
    const CString language = registry.readString(CString(), "Language", CString());
    const CString names[] = {general + "_" + language, general + "_Res", general};
    for (int i = 0; i < 3; ++i) {
        if (i == 1 && language.IsEmpty())
            continue;
        const FileString path(names[i], "ViewModelCat", "GeneralVis", CString(), "tvt", CString(), false,
                              DefaultFolderKind::ProgramFolder);
        ViewModelInfo file;
        std::istream* in = file.openForReading(path, 0);
        if (!in || !file.isOk())
            continue;
        readTemplates(*in);
        m_templateFilePath = path;
        return;
    }
}

void GenericViewStreamCreate::readTemplates(std::istream& in)
{
    for (;;) {
        if (readFileToken(in).IsEmpty() && atEnd(in))
            return;
        const unsigned classId = stringToUInt16(readFileToken(in));
        const unsigned subType = stringToUInt16(readFileToken(in));
        const unsigned version = stringToUInt16(readFileToken(in));
        const bool manufacturer = stringToLong(readFileToken(in)) != 0;
        const unsigned ownVersion = stringToUInt16(readFileToken(in));
        CString text;
        for (;;) {
            const CString token = readFileToken(in);
            if (token == kEndOfTemplate || (token.IsEmpty() && atEnd(in)))
                break;
            if (static_cast<size_t>(text.GetLength()) >= kMaxTemplateLength)
                continue;
            // A token that held blanks came between quotes; it goes back so.
            if (token.IsEmpty() || token.FindOneOf(" \t") >= 0)
                text += "\"" + token + "\" ";
            else
                text += token + " ";
        }
        m_templates[ClassKey(classId, subType, version, manufacturer, ownVersion)] = text;
        if (atEnd(in))
            return;
    }
}

CString GenericViewStreamCreate::findTemplate(const ClassKey& key) const
{
    auto found = m_templates.find(key);
    return found == m_templates.end() ? CString() : found->second;
}

CString GenericViewStreamCreate::getTemplate(const MorivaObject& object) const
{
    CString text = findTemplate(ClassKey(object.getClassId(), object.getSubType(), object.getVersion(),
                                         object.isVostel(), object.getOwnClassVersion()));
    text.Replace(kObjectMarker, object.getName());
    return text;
}

void RootViewModel::buildGenericTreeFromTemplates()
{
    setNoButton(true);
    DeviceDescription* description = getDescription();
    if (!description)
        return;
    GenericViewStreamCreate* store = GenericViewStreamCreate::getInstance();
    CString body;
    int count = 0;
    for (int i = 0; i < description->getObjectCount(); ++i) {
        const MorivaObject* object = description->getObject(i);
        if (!object)
            continue;
        CString text = store->getTemplate(*object);
        if (text.IsEmpty() && !object->isVostel()) {
            text = kFolderTemplate;
            text.Replace(GenericViewStreamCreate::kObjectMarker, object->getName());
        }
        if (text.IsEmpty())
            continue;
        ++count;
        body += text + "\n";
    }
    if (store->getTemplateFilePath().IsEmpty() || !getFileInfo().openForReading(store->getTemplateFilePath(), 0))
        getFileInfo().setFileName(CString());
    getFileInfo().close();
    std::istringstream in(("65000 " + uint64ToString(static_cast<std::uint64_t>(count)) + " \"" +
                           description->getName() + "\" \"\" \"\" \"0\"\n" + body)
                              .str());
    readRootRecord(in);
}
