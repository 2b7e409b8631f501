#include "meterinterfacecat/morivacat/MorivaFactory.h"

#include <memory>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "comm/layer/DLMS_RequestExchange.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ReadResponse.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaDDDStringConstants.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"

namespace {
constexpr const char* kObjectKeyword = "MorivaObject";

CString signedText(WORD value)
{
    return int32ToString(static_cast<std::int16_t>(value));
}

CString objectNameFrom(const CString& token)
{
    CString name = token;
    MorivaDDDStringConstants::removeDots(name);
    return name;
}
} // namespace

MorivaObject* MorivaFactory::createObject(WORD classId, WORD subType, WORD version, bool vostel, WORD ownClassVersion)
{
    if (const MorivaClassDescr* descr =
            MorivaDescrManager::findClassDescr(classId, subType, version, vostel, ownClassVersion)) {
        if (MorivaObject* object = descr->createObject())
            return object;
    }
    const CString text = "ClassId=" + signedText(classId) + " Version=" + signedText(version) +
                         " SubType=" + signedText(subType) + " OwnClass=" + signedText(ownClassVersion) +
                         " Vostel=" + boolToString(vostel);
    auto* object = new MorivaObject;
    object->setName("UNKNOWN-CLASS:" + text);
    object->setError(MorivaError::kClassDescriptionNotFound, SEVERITY_ERROR, text);
    return object;
}

MorivaObject* MorivaFactory::createObjectAt(WORD shortNameBase, WORD classId, WORD subType, WORD version,
                                            bool vostel, WORD ownClassVersion)
{
    MorivaObject* object = createObject(classId, subType, version, vostel, ownClassVersion);
    object->setShortName(shortNameBase);
    return object;
}

MorivaObject* MorivaFactory::createObjectForKey(WORD shortNameBase, const MorivaClassKey& key)
{
    return createObjectAt(shortNameBase, key.getClassId(), key.getSubType(), key.getVersion(),
                          key.isManufacturerSpecific(), key.getOwnClassVersion());
}

bool MorivaFactory::classExists(const MorivaClassKey& key)
{
    return MorivaDescrManager::findClassDescr(key.getClassId(), key.getSubType(), key.getVersion(),
                                              key.isManufacturerSpecific(), key.getOwnClassVersion()) != nullptr;
}

MorivaObject* MorivaFactory::readObject(StreamReader& reader)
{
    // "begin class MorivaObject" and the words "class name".
    for (int i = 0; i < 5; ++i)
        reader.getToken();
    const WORD classId = static_cast<WORD>(stringToUInt16(reader.getToken()));
    reader.getToken();
    const WORD subType = static_cast<WORD>(stringToUInt16(reader.getToken()));
    reader.getToken();
    const WORD version = static_cast<WORD>(stringToUInt16(reader.getToken()));
    reader.getToken();
    const bool vostel = stringToInt64(reader.getToken()) != 0;
    WORD ownClassVersion = 0;
    // Older files have no own class version: this is already "object".
    if (reader.getToken().CompareNoCase("OwnClassVersion") == 0) {
        ownClassVersion = static_cast<WORD>(stringToUInt16(reader.getToken()));
        reader.getToken();
    }

    MorivaObject* object = createObject(classId, subType, version, vostel, ownClassVersion);
    if (object->hasError()) {
        reader.getToken();
        reader.getToken();
        object->setName(objectNameFrom(MorivaPartFactory::readEscapedToken(reader)));
        reader.getTokenUpTo(kObjectKeyword);
        return object;
    }

    reader.getToken(); // "name"
    const CString shortName = reader.getToken();
    const CString name = MorivaPartFactory::readEscapedToken(reader);
    if (reader.isEof() && name.IsEmpty()) {
        // The head was cut off: no body to read.
        object->setError(MorivaError::kFileCorrupted, SEVERITY_ERROR, object->getName());
        return object;
    }
    object->setShortName(static_cast<WORD>(stringToInt16(shortName)));
    object->setName(objectNameFrom(name));
    object->streamLoad(reader);

    if (reader.checkToken("end")) {
        reader.getToken();
        reader.getToken();
    } else {
        reader.getTokenUpTo(kObjectKeyword);
    }
    return object;
}

MorivaObject* MorivaFactory::readObjectFromStream(std::istream& stream)
{
    StreamReader reader(stream);
    return readObject(reader);
}

MorivaObject* MorivaFactory::createPlainObject()
{
    return new MorivaObject;
}

MorivaObject* MorivaFactory::createPlainObject(WORD shortNameBase)
{
    MorivaObject* object = createPlainObject();
    object->setShortName(shortNameBase);
    return object;
}

MorivaObject* MorivaFactory::createObjectForShortName(WORD shortNameBase, WORD)
{
    return createPlainObject(shortNameBase);
}

MorivaObject* MorivaFactory::readObjectFromMeter(WORD shortNameBase, DLMS_RequestExchange& interface)
{
    // The class id sits in the object's second slot.
    DLMS_ReadRequest request;
    if (request.appendVariableAccess(static_cast<std::int16_t>(static_cast<WORD>(shortNameBase + 8)))) {
        std::unique_ptr<DLMS_Response> response(interface.sendReceive(request));
        if (const auto* readResponse = dynamic_cast<const DLMS_ReadResponse*>(response.get())) {
            MorivaUInt8 classId;
            classId.setFromDlmsData(readResponse->getData(0));
        }
    }
    return createPlainObject(shortNameBase);
}
