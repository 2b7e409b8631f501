#pragma once
// The DLMS layer as seen by the objects that send single requests through it.
// The layer itself sits above the link protocols, the meter objects of the
// meta-model below them, so they reach it through this base.
#include <cstddef>
#include <vector>

#include "base/Conversion.h"
#include "comm/layer/InterfaceBase.h"

class DLMS_Object;
class DLMS_Response;

class DLMS_RequestExchange : public InterfaceBase {
public:
    using InterfaceBase::InterfaceBase;

    // Sends the request (it stays the caller's) and returns the decoded
    // answer, which the caller deletes, or null when nothing usable came
    // back; the failure is then held in the layer's error state. With
    // rawResponse given, the answer's octets are left there and null is
    // returned.
    virtual DLMS_Response* sendReceive(DLMS_Object& request, ByteArray* rawResponse = nullptr) = 0;
    // The meter's maximum receive PDU size from the last association.
    virtual WORD getNegotiatedPduSize() const = 0;
    // The octets the line puts in front of each request (a header that the
    // size check against that PDU size counts too).
    virtual std::size_t getRequestOverhead() const { return 0; }
    // The meter's firmware version: the one read last, or read now.
    virtual CString getSoftwareVersion() const = 0;
    virtual CString loadSoftwareVersion() = 0;
    // An object at a short-name base as the caller's description of the
    // meter holds it, with the short names of its members that hold a
    // secret: the layer's traces tell what a request names by it, also
    // before the association's object list is read.
    virtual void describeObject(WORD /*baseName*/, WORD /*classId*/, BYTE /*version*/,
                                const std::vector<WORD>& /*secretNames*/)
    {
    }
    // By logical names: the attributes and methods of the object of that
    // class and logical name that the caller's description of the meter
    // calls secret, which the layer's traces then hide where they lie.
    virtual void describeSecretMembers(WORD /*classId*/, const ByteArray& /*logicalName*/,
                                       const std::vector<BYTE>& /*attributes*/, const std::vector<BYTE>& /*methods*/)
    {
    }
};
