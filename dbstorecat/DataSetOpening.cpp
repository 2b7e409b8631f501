#include "dbstorecat/DataSetOpening.h"

#include <utility>

namespace {
DataSetOpening::Opener& opener()
{
    static DataSetOpening::Opener hook;
    return hook;
}

DataSetOpening::OpenCheck& openCheck()
{
    static DataSetOpening::OpenCheck check;
    return check;
}
} // namespace

void DataSetOpening::setOpener(Opener hook)
{
    opener() = std::move(hook);
}

void DataSetOpening::setOpenCheck(OpenCheck check)
{
    openCheck() = std::move(check);
}

bool DataSetOpening::isOpenerInstalled()
{
    return static_cast<bool>(opener());
}

bool DataSetOpening::open(ObjectInfo& info)
{
    return opener() && opener()(info);
}

bool DataSetOpening::checkNotOpen(ObjectInfo& info, bool activate)
{
    return !openCheck() || openCheck()(info, activate);
}
