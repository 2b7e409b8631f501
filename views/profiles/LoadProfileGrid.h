#pragma once
// The read-only grid of a load profile's entries, one column per captured
// value. In the load-profile view it also sets up the profile's columns: a
// click on a column header, or on the empty grid of a profile without
// columns, runs the column operations on the profile's "Header" list.
#include <cstdint>
#include <memory>

#include "platform/CString.h"
#include "ui/Grid.h"

class MorivaPart;

// What the grid needs of its view and the view's profile model.
class LoadProfileSource {
public:
    virtual ~LoadProfileSource() = default;
    // The view type code of the view's model.
    virtual std::uint16_t viewTypeCode() const = 0;
    // The profile's meta-model structure (members "Header" and "Data").
    virtual MorivaPart* getProfilePart() const = 0;
    // The column map: per grid column the first grid column of the
    // captured value it shows; -1 outside it.
    virtual int getColumnMapEntry(int column) const = 0;
    virtual int getColumnMapSize() const = 0;
};

// The column-operations dialog (25097) and the reload warning (25100).
class ProfileColumnDialogs {
public:
    static constexpr int kDeleteColumn = 25068;
    static constexpr int kInsertColumn = 25070;
    static constexpr int kSetColumnName = 25074;

    virtual ~ProfileColumnDialogs() = default;
    // The id of the pressed button (2 for Cancel); entered is the edit's
    // text after "Set Column Name". Restricted offers only "Insert Column".
    virtual int runColumnOperations(const CString& text, bool restricted, CString& entered) = 0;
    // "You have to reload the meter profile. Proceed?": true for OK.
    virtual bool confirmReload() = 0;
};

class LoadProfileGridCtrl : public ui::Grid {
public:
    static constexpr std::uint16_t kLoadProfileViewCode = 25;

    LoadProfileGridCtrl(LoadProfileSource& source, ProfileColumnDialogs& dialogs);
    ~LoadProfileGridCtrl() override = default;

    virtual bool OnLButtonDown(unsigned flags, ui::Point point);
    bool onMouse(const ui::MouseEvent& e) override;
    bool onReflect(const ui::Notification& n) override;

private:
    void headerClicked(int col);

    bool m_inPress = false;
    LoadProfileSource& m_source;
    ProfileColumnDialogs& m_dialogs;
};

// Made on the rectangle lowered by 100 pixels, not editable, without a
// fixed column.
std::unique_ptr<LoadProfileGridCtrl> CreateLoadProfileGrid(const ui::Rect& rect, ui::Window* parent, int id,
                                                           LoadProfileSource& source, ProfileColumnDialogs& dialogs);

// The column operations for column number columnNumber (from 1).
void EditProfileColumn(LoadProfileSource& source, ProfileColumnDialogs& dialogs, int columnNumber);
