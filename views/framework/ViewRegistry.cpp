#include "views/framework/ViewRegistry.h"

#include <map>

namespace {

// An empty creator is kept: it marks a removal that a later
// registerUnderneath must not undo.
std::map<std::string, ViewCreator>& creators()
{
    static std::map<std::string, ViewCreator> table;
    return table;
}

} // namespace

void registerViewClass(const std::string& className, ViewCreator creator)
{
    creators()[className] = std::move(creator);
}

const ViewCreator* findViewCreator(const std::string& className)
{
    const auto it = creators().find(className);
    return it == creators().end() || !it->second ? nullptr : &it->second;
}

void registerUnderneath(const std::function<void()>& registerAll)
{
    std::map<std::string, ViewCreator> before = creators();
    registerAll();
    for (auto& [name, creator] : before)
        creators()[name] = std::move(creator);
}
