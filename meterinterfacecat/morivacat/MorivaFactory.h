#pragma once
// Makes objects by class key through the descriptor manager and reads one
// object from the object text stream. A class that is not described gives a
// named placeholder object that carries error 25.
#include <iosfwd>

#include "platform/CString.h"
#include "platform/Types.h"

class DLMS_RequestExchange;
class MorivaClassKey;
class MorivaObject;
class StreamReader;

class MorivaFactory {
public:
    virtual ~MorivaFactory() = default;

    // All results belong to the caller and are never null.
    static MorivaObject* createObject(WORD classId, WORD subType, WORD version, bool vostel, WORD ownClassVersion);
    static MorivaObject* createObjectAt(WORD shortNameBase, WORD classId, WORD subType, WORD version, bool vostel,
                                        WORD ownClassVersion);
    static MorivaObject* createObjectForKey(WORD shortNameBase, const MorivaClassKey& key);
    static bool classExists(const MorivaClassKey& key);
    // Malformed or cut-off input gives an object carrying an error (25 for
    // an undescribed class, 7 when the head is incomplete).
    static MorivaObject* readObject(StreamReader& reader);
    static MorivaObject* readObjectFromStream(std::istream& stream);
    static MorivaObject* createPlainObject();
    static MorivaObject* createPlainObject(WORD shortNameBase);
    // Neither picks the class from the class id.
    static MorivaObject* createObjectForShortName(WORD shortNameBase, WORD classId);
    static MorivaObject* readObjectFromMeter(WORD shortNameBase, DLMS_RequestExchange& interface);
};
