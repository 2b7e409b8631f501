#pragma once
// The model factories: one node record of a view-model file becomes its
// model. A record of a kind whose class is not built, or that fails its
// type test, becomes an error folder named after the kind; in every case
// the whole record is consumed, so that its siblings are read from where
// they start.
#include <cstdint>
#include <functional>
#include <istream>

#include "platform/CString.h"

class DeviceDescription;
class FolderModel;
class LORNEMap;
class MorivaMember;
class MorivaPart;
class MorivaTypeDescr;
class NodeModel;
class RootViewModel;

// Never null once called: the model or the error folder.
NodeModel* createModelFromStream(std::istream& in, LORNEMap& lorneMap, const CString& defaultTitle,
                                 DeviceDescription* description, RootViewModel* root);
// Null, with the stream put back, when the kind is none of the
// second-generation kinds.
NodeModel* createSecondGenModelFromStream(std::istream& in, const CString& defaultTitle,
                                          DeviceDescription* description, RootViewModel* root);
NodeModel* createDefaultModel(MorivaPart* part, const CString& title);
// The same for the owner's member of that name (the owner a class's or a
// structure's name as the class descriptions give it) and of that type: an
// enumeration shows its values' texts, a date or time of the standard its
// readable form.
NodeModel* createDefaultModel(MorivaPart* part, const CString& title, const CString& owner, const CString& member,
                              const MorivaTypeDescr* type = nullptr);

// The tail of a node record: the node's link fields, then its Lorne number
// into the map.
void readNodeTail(std::istream& in, NodeModel* node, LORNEMap& lorneMap, RootViewModel* root);
// The count records behind a folder's or group's own record, each handed to
// take; a file cut short or nested too deep ends early.
void readChildRecords(std::istream& in, std::uint16_t count, LORNEMap& lorneMap, DeviceDescription* description,
                      RootViewModel* root, const std::function<void(NodeModel*)>& take);
NodeModel* createDefaultModelForMember(MorivaMember* member, const CString& title);

// The folder titled " *** @@ *** ", the kind and " *** @@ *** ".
FolderModel* createErrorFolder(const CString& kind);
// Whether the node is such a folder.
bool isErrorFolder(const NodeModel* node);
