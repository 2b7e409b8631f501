#include "viewmodelcat/TableModels.h"

#include "base/Conversion.h"
#include "base/FileTokenReader.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "viewmodelcat/LORNEMap.h"
#include "viewmodelcat/ModelFactory.h"
#include "viewmodelcat/RootViewModel.h"
#include "viewmodelcat/SpecFields.h"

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
    readLinkFields(in);
    if (root && &lorneMap == &root->getLorneMap())
        root->registerLorneNumber(in, this);
    else
        lorneMap.registerFromStream(in, this);

    const bool tooDeep = root && root->enterRecord() > RootViewModel::kMaxRecordDepth;
    for (std::uint16_t i = 0; i < count; ++i) {
        // A file cut short announces members it does not hold.
        in >> std::ws;
        if (!in || in.peek() == std::char_traits<char>::eof() || tooDeep)
            break;
        NodeModel* member = createModelFromStream(in, lorneMap, "G", description, root);
        if (isErrorFolder(member)) {
            delete member;
            continue;
        }
        member->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
        member->setParent(this);
        addMember(member);
        member->releaseNotifications();
    }
    if (root)
        root->leaveRecord();
}

GroupViewModel::~GroupViewModel() = default;
