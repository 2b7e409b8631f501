#pragma once
// The one place that decides which view shows a node: the node's view type
// code names a view class, and for the dialog-resource views also the
// dialog template that the factory writes into the model before the view
// is made. View classes register a creator under their class name
// (views/framework/ViewRegistry.h), and the factory registers the built-in
// ones, of the rooms below it, before its first lookup; a class that is not
// registered yet is shown, on a resource model, by the diagnostic view on
// template 25129.
#include <cstdint>
#include <string>

#include "viewmodelcat/framework/NodeModel.h"
#include "views/framework/ViewRegistry.h"

namespace viewCode {
inline constexpr std::uint16_t Folder = 1;
inline constexpr std::uint16_t CheckBox = 7;
inline constexpr std::uint16_t CheckBoxAlt = 9;
inline constexpr std::uint16_t FolderAlt = 19;
inline constexpr std::uint16_t ArrayRow = 28;
inline constexpr std::uint16_t IdDetail = 100;
inline constexpr std::uint16_t IdDetailAlt = 101;
inline constexpr std::uint16_t Resource = 300;
inline constexpr std::uint16_t ModemTimeWindow = 301;
inline constexpr std::uint16_t GSMField = 302;
inline constexpr std::uint16_t ControlMatrix = 325;
inline constexpr std::uint16_t Bit = 326;
} // namespace viewCode

// The factory's decision for one node.
struct ViewChoice {
    std::string className; // empty: no view for the node
    int templateId = 0;    // written into the model; 0: the model's own kept
    bool top = false;
    int variant = 0;
    int flag = 0;
    int gridId = 0;
    bool useSourceShape = false;
    bool resetControls = false; // once after construction
};

// Whether a class has a creator, the built-in views counted.
bool isViewClassRegistered(const std::string& className);

// The view class (and template) that shows the node; changes nothing.
ViewChoice chooseView(const NodeModel* model, std::uint16_t position);

// The new view, hidden, owned by the caller; null for a node that no view
// shows (a plain node whose code has no branch or whose class is not
// registered) and when the allocation fails.
GroupView* createGroupView(NodeModel* model, ui::Window* parent, std::uint16_t position, NodeModel* layoutSource);

inline constexpr int kTestViewTemplateId = 25129;
inline constexpr int kModemTimeWindowTemplateId = 25104;
