// Texts from view-model files and from users: the object specifications of
// the selection tree, object references, real numbers typed into edits and
// the keys the range-checked edit lets through.
#include <cstdint>
#include <cstdlib>

#include "views/dialogs/ObjectSelection.h"
#include "views/controls/StatusEdit.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));

    // Entries are pieces of the specification, never empty.
    int total = 0;
    for (const CString& entry : ObjectSelectionTree::splitSpecification(text)) {
        check(!entry.IsEmpty());
        total += entry.GetLength();
    }
    check(total <= text.GetLength());

    // What a removal leaves is tidy and loses nothing more a second time.
    const CString names = "IVV04,PFR,GDO12-3";
    const CString left = ObjectSelectionTree::removeEntries(text, names);
    check(left.Find(",,") < 0 && left.Left(1) != ",");
    check(ObjectSelectionTree::removeEntries(left, names) == left);

    const CString base = referenceBaseName(text);
    check(base.GetLength() <= text.GetLength() && base.Find('-') < 0);

    double value = 0;
    if (parseRealStrict(text, value))
        check(!text.IsEmpty());

    for (std::size_t i = 0; i < size && i < 64; ++i) {
        const bool integer = statusEditPasses(1, data[i]);
        // What an integer edit takes, a real-number edit takes too.
        check(!integer || statusEditPasses(2, data[i]));
        check(statusEditPasses(0, data[i]));
    }
    return 0;
}
