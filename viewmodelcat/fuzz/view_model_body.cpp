// Reads arbitrary bytes as the body of a view-model file into a root
// without a description, resolves its links, joins a mask, writes the node
// lines and deletes the tree.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "viewmodelcat/framework/MaskAssignment.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    RootViewModel root(nullptr, "", false);
    root.readTree(in);
    resolveLinksInTree(&root, &root);
    assignViewMaskToTree(&root, new ViewMask, -1);
    std::ostringstream out;
    root.writeTree(out);
    if (root.childCount() > 0)
        root.removeChild(root.child(0));
    return 0;
}
