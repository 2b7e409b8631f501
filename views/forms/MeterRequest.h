#pragma once
// A form's own read or write of its value: the document prepares the
// request on the form's parts and runs it. Nothing happens without a
// document, and nothing of the form is touched after the run, which may
// rebuild the tree and the form with it.
class ResourceView;

namespace meterRequest {

void read(ResourceView& view, bool continuous);
// The write passes the view code the document asks for (0: none).
void write(ResourceView& view, int viewCode);

} // namespace meterRequest
