#pragma once
// What the program puts in for the database's lists and helpers: how a
// data set of the database is opened in a document, and whether a
// description is open in one already. Unset, nothing opens and nothing
// counts as open. GUI thread.
#include <functional>

class ObjectInfo;

class DataSetOpening {
public:
    // The application's answer: true when a document was opened.
    using Opener = std::function<bool(ObjectInfo& info)>;
    // False when the description is open in a document (activate: that
    // document is brought to the front).
    using OpenCheck = std::function<bool(ObjectInfo& info, bool activate)>;

    static void setOpener(Opener opener);
    static void setOpenCheck(OpenCheck check);
    static bool isOpenerInstalled();

    static bool open(ObjectInfo& info);
    static bool checkNotOpen(ObjectInfo& info, bool activate);

    virtual ~DataSetOpening() = default;
};
