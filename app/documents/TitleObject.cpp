#include "app/documents/TitleObject.h"

#include "app/documents/DocumentSettings.h"
#include "app/documents/DocumentShell.h"
#include "base/FileString.h"
#include "devicedescriptioncat/DeviceDescription.h"

namespace {

int g_untitledCounter = 1;

} // namespace

CString TitleObject::withoutModifiedMark(CString title)
{
    if (!title.IsEmpty() && title.Right(1) == "*") {
        title = title.Left(title.GetLength() - 1);
        title.TrimRight();
    }
    return title;
}

DeviceDescription* TitleObject::getDescription() const
{
    return m_slot != nullptr ? m_slot->get() : nullptr;
}

CString TitleObject::getNameText()
{
    DeviceDescription* description = getDescription();
    return description != nullptr ? " <" + description->getName() + ">" : CString();
}

CString TitleObject::getKindText()
{
    DeviceDescription* description = getDescription();
    if (description == nullptr)
        return CString();
    const UINT id = description->isArticle() ? 6022 : description->isTemplate() ? 6023 : 6024;
    return " " + DocumentSettings::text(id);
}

CString TitleObject::getModifiedMark()
{
    DeviceDescription* description = getDescription();
    return description != nullptr && description->isModified() ? CString(" *") : CString();
}

CString TitleObject::getFileText() const
{
    DeviceDescription* description = getDescription();
    if (description == nullptr)
        return CString();
    const CString path = description->getFileInfo().getFileName();
    if (path.IsEmpty())
        return CString();
    const FileString file(path);
    return file.getFileTitle() + "." + file.getExtension();
}

ServiceTitleObject::ServiceTitleObject(DescriptionSlot slot, int number)
    : TitleObject(slot), m_number(number), m_numbered(true)
{
}

ServiceTitleObject::ServiceTitleObject(DescriptionSlot slot) : TitleObject(slot) {}

CString ServiceTitleObject::getTitle()
{
    const CString file = getFileText();
    if (file.IsEmpty())
        return CString();
    CString base = file;
    for (DocumentAccess* other : DocumentShell::get().getOpenDocuments(m_document)) {
        if (other == nullptr || other == m_document)
            continue;
        if (withoutModifiedMark(other->getTitle()) == file && m_numbered) {
            base.Format("%s %d", file.GetString(), m_number);
            break;
        }
    }
    return base + getModifiedMark();
}

void ServiceDocTitleObject::setUntitledCounterForTesting(int next)
{
    g_untitledCounter = next;
}

CString ServiceDocTitleObject::getTreeKindText() const
{
    const int mode = m_document != nullptr ? m_document->getServiceTreeMode() : -1;
    UINT id = 0;
    switch (mode) {
    case 0: id = 18744; break;
    case 1: id = 18745; break;
    case 2: id = 18746; break;
    case 3: id = 18747; break;
    case 4: id = 18748; break;
    case 6:
    case 11: id = 18749; break;
    case 7:
    case 12: id = 18750; break;
    case 8: id = 18751; break;
    case 9: id = 18752; break;
    case 10:
    case 14: id = 18753; break;
    case 13: {
        DeviceDescription* description = getDescription();
        id = description != nullptr && description->getFileInfo().getOpFlag() ? 18763 : 18752;
        break;
    }
    case 15:
    case 16: id = 18757; break;
    default: break;
    }
    return id != 0 ? DocumentSettings::text(id) : CString();
}

CString ServiceDocTitleObject::getNameText()
{
    DeviceDescription* description = getDescription();
    if (description && !description->getFileInfo().getFileName().IsEmpty()) {
        const CString file = getFileText();
        if (!file.IsEmpty())
            return file;
    }
    // Not saved yet: numbered, so that documents read from one meter stay
    // apart in their windows and questions, with the meter's name beside.
    if (m_number == 0)
        m_number = g_untitledCounter++;
    CString untitled = DocumentSettings::text(61443);
    if (untitled.IsEmpty())
        untitled = "Untitled";
    CString name;
    name.Format("%s%i", untitled.GetString(), m_number);
    const CString meter = description ? description->getName() : CString();
    if (!meter.IsEmpty())
        name += " (" + meter + ")";
    return name;
}

CString ServiceDocTitleObject::getTitle()
{
    if (m_document != nullptr && m_document->getServiceTreeMode() == 8)
        return getTreeKindText();
    return getTreeKindText() + " : " + getNameText() + getModifiedMark();
}
