#include "viewmodelcat/generic/TableModels.h"

#include "base/Conversion.h"
#include "base/FileTokenReader.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/SpecFields.h"

DayTableModel::DayTableModel(MorivaOctetString* part, const CString& specification)
    : TableModel(part, specification)
{
    setEnumValues(specification, 1);
}

GroupViewModel::GroupViewModel(std::istream& in, LORNEMap& lorneMap, DeviceDescription* description,
                               RootViewModel* root, const CString& nodeText)
{
    const CString keyText = readFileToken(in);
    setNodeKey(static_cast<std::uint32_t>(stringToLong(keyText)));
    if (description)
        description->addRuleInterfacePart(keyText, this);
    setTitle(nodeText);
    const auto count = static_cast<std::uint16_t>(stringToUInt16(readFileToken(in)));
    CString specification = readFileToken(in);
    if (LinkedResourceMgmt* library = LinkedResourceMgmt::peekInstance())
        library->translate(specification);
    setTitle(splitKeepingEmpty(specification, '|')[0]);
    setEnumValues(specification, 1);
    readNodeTail(in, this, lorneMap, root);
    readChildRecords(in, count, lorneMap, description, root, [this](NodeModel* member) {
        // A record the factory cannot turn into a model leaves no member.
        if (isErrorFolder(member)) {
            delete member;
            return;
        }
        member->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
        member->setParent(this);
        addMember(member);
        member->releaseNotifications();
    });
}

GroupViewModel::~GroupViewModel() = default;
