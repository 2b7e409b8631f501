#include "app/documents/TreeMarkVisitors.h"

#include "app/documents/ApplicationObject.h"
#include "app/documents/DocumentShell.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "viewmodelcat/framework/RootViewModel.h"

int ServiceTreeMarkSameGroupVisitor::visit(ApplicationObject* application, ApplicationInfo*)
{
    if (application == nullptr)
        return 0;
    DDConverter* converter = nullptr;
    if (DeviceDescription* dd = application->getDeviceDescription()) {
        CString kind = dd->getTreeType().Mid(1);
        kind.MakeUpper();
        if (kind == "SERVICE")
            converter = application->getConverter(dd->getFirmwareVersion(), "_ST");
    }
    if (converter == nullptr)
        converter = application->getConverter(m_softwareId, CString());
    if (converter == nullptr)
        return 0;
    const CString groups = converter->getGroupNames(m_withFieldParam);
    if (groups.IsEmpty())
        return 0;
    const CString expanded = converter->getFieldParamGroupText(groups);
    if (m_withFieldParam)
        converter->setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_MARKED, 0, expanded);
    else
        converter->clearFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_MARKED, 0, expanded, true);
    return 0;
}

int RecalculateRuleAndTreeVisitor::visit(ApplicationObject* application, ApplicationInfo*)
{
    if (application == nullptr)
        return 0;
    if (DeviceDescription* dd = application->getDeviceDescription()) {
        RuleList& rules = dd->getRuleList();
        for (int i = 0; i < rules.getCount(); ++i)
            if (RuleBase* rule = rules.getAt(i))
                rule->evaluateForObserver(nullptr);
    }
    if (RootViewModel* root = application->getRootViewModel())
        root->notifyTree();
    DocumentShell::get().refreshActiveTree();
    return 0;
}
