#pragma once
// What the view rooms register into: a creator under each view class's
// name. The factory (views/factory) decides which class shows a node and
// makes the view through the creator found here.
#include <cstdint>
#include <functional>
#include <string>

#include "viewmodelcat/framework/NodeModel.h"

class GroupView;
namespace ui {
class Window;
}

// The factory's own entry, handed to a view that shows its members' views.
using GroupViewMaker = GroupView* (*)(NodeModel* model, ui::Window* parent, std::uint16_t position,
                                      NodeModel* layoutSource);

// What a creator gets: the model, the parent, the caller's position and
// layout source, and the arguments the factory derived for the class.
struct ViewArgs {
    NodeModel* model = nullptr;
    ui::Window* parent = nullptr;
    std::uint16_t position = 0;
    NodeModel* layoutSource = nullptr;
    // Folder views: top view, variant, shape.
    bool top = false;
    int variant = 0;
    Shape shape;
    // Id-detail and tariff-control views: their flag.
    int flag = 0;
    // Table views (codes 103 to 107): the id of their grid.
    int gridId = 0;
    GroupViewMaker makeView = nullptr;
};

using ViewCreator = std::function<GroupView*(const ViewArgs&)>;

// Registering a name again replaces its creator; an empty creator removes it.
void registerViewClass(const std::string& className, ViewCreator creator);

// Null for a class without a creator.
const ViewCreator* findViewCreator(const std::string& className);

// Runs registerAll, whose registrations yield to every one made before it:
// a stand-in registered before the built-in views keeps its place, and so
// does a removal.
void registerUnderneath(const std::function<void()>& registerAll);
