/*
 * Recognizes listed meter-model trees by file name, marks descriptions in pre-release builds, and
 * writes release, connection and identity texts into a tree's LORNE map. The map visitor takes
 * tree and description from the info record and falls back on the application object for whichever
 * is null. It changes the map in memory only, so it has to run before a store that should include
 * the texts.
 */
#include "app/documents/AppVisitor.h"

#include "app/documents/ApplicationObject.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/DocumentShell.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace {

// The maker's meter-model trees that the documents treat as listed types.
const char* const kListedTrees[] = {"Param21_Ppara", "Param21_Rpara", "Param21_BPara"};

// Cuts off the folder, with either kind of slash, and the last extension:
// "models/Param21_Ppara.ttm" gives "Param21_Ppara". A dot in first place is kept as part of the
// name.
CString listedTreeName(const CString& path)
{
    CString name = path;
    const int slash = name.ReverseFind('/') > name.ReverseFind('\\') ? name.ReverseFind('/') : name.ReverseFind('\\');
    if (slash >= 0)
        name = name.Mid(slash + 1);
    const int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

} // namespace

bool ApplicationInfo::isListedType() const
{
    if (m_rootViewModel == nullptr)
        return false;
    const CString path = m_rootViewModel->getFilePath();
    if (path.IsEmpty() || path == RootViewModel::kConstructorName)
        return false;
    // The comparison is exact, so upper and lower case matter.
    const CString name = listedTreeName(path);
    for (const char* listed : kListedTrees)
        if (name == listed)
            return true;
    return false;
}

void AppVisitor::preVisit(ApplicationObject* application)
{
    if (application == nullptr || application->getDeviceDescription() == nullptr)
        return;
    if (!DocumentSettings::programVersion().isPreRelease())
        return;
    if (auto* mark = dynamic_cast<MorivaNumValue*>(application->getDeviceDescription()->findPart("DMM01.DemoData.0")))
        mark->setValue64(1);
}

int LorneUpdateVisitor::visit(ApplicationObject* application, ApplicationInfo* info)
{
    RootViewModel* root = info != nullptr ? info->getRootViewModel() : nullptr;
    DeviceDescription* description = info != nullptr ? info->getDeviceDescription() : nullptr;
    if (root == nullptr && application != nullptr)
        root = application->getRootViewModel();
    if (description == nullptr && application != nullptr)
        description = application->getDeviceDescription();
    if (root == nullptr)
        return 0;
    LORNEMap& map = root->getLorneMap();
    map.setValueText(502, DocumentSettings::packageRelease());

    const CString connection = DocumentShell::get().getDatabaseConnectionText();
    const CString name = description != nullptr ? description->getName() : CString();
    const bool article = description != nullptr && description->isArticle();
    const bool isTemplate = description != nullptr && description->isTemplate();

    const auto kindOne = [&] {
        if (!isTemplate) {
            map.setValueText(419, "0");
        } else if (article) {
            // Entry 402 gets the name without its last character and 404 the whole name: "AB12"
            // gives "AB1" and "AB12". An empty name is passed on as it is, which avoids a negative
            // length.
            map.setValueText(402, name.IsEmpty() ? name : name.Left(name.GetLength() - 1));
            map.setValueText(404, name);
            map.setValueText(419, "2");
        } else {
            map.setValueText(419, "3");
        }
        map.setValueText(100001, connection);
    };
    // The cases fall through on purpose. Kind 3 empties 416, then does the work of kinds 0 and 1;
    // kind 0 writes 100000 and goes on to kind 1; kind 2 writes 416 alone.
    switch (m_kind) {
    case 2:
        map.setValueText(416, m_text);
        break;
    case 3:
        map.setValueText(416, CString());
        [[fallthrough]];
    case 0:
        map.setValueText(100000, connection);
        [[fallthrough]];
    case 1:
        kindOne();
        break;
    default:
        break;
    }
    // Written for every kind: id 7 gives "7" in 420 and "P7" in 100002. Without a description the
    // id is 0.
    CString id;
    id.Format("%d", description != nullptr ? description->getPersistenceId() : 0);
    map.setValueText(420, id);
    map.setValueText(100002, "P" + id);
    DocumentShell::get().refreshActiveDocument();
    return 0;
}
