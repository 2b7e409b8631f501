/*
 * Walks the three lists of a ModelInfo and hands each node to MultiStopSubject, which does the
 * holding; the ModelInfo itself is only read during the call.
 */
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"

ModelInfoStopNotify::ModelInfoStopNotify(const ModelInfo& modelInfo)
{
    add(modelInfo);
}

void ModelInfoStopNotify::add(const ModelInfo& modelInfo)
{
    for (int i = 0; i < modelInfo.getPartCount(); ++i) {
        if (MorivaPart* part = modelInfo.getPart(i))
            MultiStopSubject::add(part);
    }
    for (int i = 0; i < modelInfo.getAttributeCount(); ++i) {
        if (MorivaAttribute* attribute = modelInfo.getAttribute(i))
            MultiStopSubject::add(attribute);
    }
    for (int i = 0; i < modelInfo.getObjectCount(); ++i) {
        // The cast names the DescriptionComponent base explicitly; parts and attributes convert to
        // the parameter type by themselves.
        if (MorivaObject* object = modelInfo.getObject(i))
            MultiStopSubject::add(static_cast<DescriptionComponent*>(object));
    }
}
