#pragma once
// What the browser's commands and the description code share when a data
// set of the database is opened, named or locked: the checks that the
// model files and masks of a description are there, the three ways of
// opening it, and the existence and lock requests by name. Messages go
// through the program's message boxes. GUI thread.
#include "platform/CString.h"
#include "platform/Types.h"

class DeviceDescription;
class ObjectInfo;

namespace dbHelpers {

// Texts of the messages.
inline constexpr UINT kProgressText = 11032;          // "Open in Progress"
inline constexpr UINT kArticleMaskMissing = 11039;    // "... you see more than usual!"
inline constexpr UINT kRestrictionMaskMissing = 11040;
inline constexpr UINT kNameExists = 11041;            // "Name already exists in Database"
inline constexpr UINT kArticleMaskViewOnly = 11043;   // "Article Mask does not exist, view only!"
inline constexpr UINT kDeviceMaskMissing = 11044;     // "Device Mask of %s not found. ..."
inline constexpr UINT kTreeModelMissing = 11045;      // "Tree Model of %s not found. ..."
inline constexpr UINT kLogicalModelMissing = 11046;   // "Logical Model of %s not found. ..."
inline constexpr UINT kInstanceMaskMissing = 11049;
inline constexpr UINT kNoSpecialCharacters = 11064;
inline constexpr UINT kLoadFailed = 11078;            // "  Device Description <%s>, load failed \n"

// The logical and tree model must be there (false, after a message, when
// not); a missing device-type mask is told and passed.
bool checkModelFiles(DeviceDescription& description);
// An optional mask that is named must be stored for the description's
// view model.
bool checkArticleMask(DeviceDescription& description);
bool checkRestrictionMask(DeviceDescription& description);
bool checkInstanceMask(DeviceDescription& description);

// The information must point at a device description; the answer is the
// application's (true when a document was opened).
bool openDataSetAsNew(ObjectInfo& info);
bool openDataSetForViewing(ObjectInfo& info);
bool openDataSetForEditing(ObjectInfo& info);

bool existsDeviceDescription(const CString& name);
bool existsViewMask(const CString& name);
// Locks (with the level) or unlocks the stored mask of that name.
void lockNamedViewMask(const CString& name, bool lock, BYTE level);

// The second-generation tree of a description, and its tree type.
CString getParamTreeName(DeviceDescription& description);
CString getTreeType(const DeviceDescription& description);
// ? * < > : \ | / " , . + = [ ] ' and the control characters 7 to 13.
bool hasInvalidNameCharacter(const CString& name);

} // namespace dbHelpers
