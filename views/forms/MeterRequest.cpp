#include "views/forms/MeterRequest.h"

#include "viewmodelcat/framework/ComSpec.h"
#include "views/framework/ResourceView.h"
#include "views/framework/FormDocument.h"

namespace {

void run(ResourceView& view, bool load, bool continuous, int viewCode)
{
    FormDocument* document = view.prepareCommunication();
    if (!document)
        return;
    // Every part of the tree is sent by its own node, never a part list of
    // the request.
    ComSpec request(load ? 1 : 0, continuous ? 1 : 0, viewCode, 0);
    document->executeCommunication(request);
}

} // namespace

namespace meterRequest {

void read(ResourceView& view, bool continuous)
{
    run(view, true, continuous, 0);
}

void write(ResourceView& view, int viewCode)
{
    run(view, false, false, viewCode);
}

} // namespace meterRequest
