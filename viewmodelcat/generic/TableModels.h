#pragma once
// The calendar tables over one octet string, a group of member nodes read
// from the view-model file, and a read-only resource string.
#include <cstdint>
#include <istream>

#include "viewmodelcat/generic/FirstGenModels.h"

class DeviceDescription;
class LORNEMap;
class RootViewModel;

class DayTableModel : public TableModel {
public:
    // The grid takes its heading texts from the node's enumeration values.
    DayTableModel(MorivaOctetString* part, const CString& specification);
    std::uint16_t viewTypeCode() const override { return 103; }
    CString getOneLineText() const override { return CString(); }
};

class WeekTableModel : public TableModel {
public:
    using TableModel::TableModel;
    std::uint16_t viewTypeCode() const override { return 104; }
    CString getOneLineText() const override { return CString(); }
};

class SeasonTableModel : public TableModel {
public:
    using TableModel::TableModel;
    std::uint16_t viewTypeCode() const override { return 105; }
    CString getOneLineText() const override { return CString(); }
};

class SpecialDayTableModel : public TableModel {
public:
    using TableModel::TableModel;
    std::uint16_t viewTypeCode() const override { return 106; }
    CString getOneLineText() const override { return CString(); }
};

// Reads its record (key, member count, specification, node tail) and then
// its member records from the stream. With a description, rules address
// the group through a boolean part named after its key.
class GroupViewModel : public GroupViewModelBase {
public:
    GroupViewModel(std::istream& in, LORNEMap& lorneMap, DeviceDescription* description, RootViewModel* root,
                   const CString& nodeText);
    ~GroupViewModel() override;
};

class RStringModel : public StringModel {
public:
    using StringModel::StringModel;
    std::uint16_t viewTypeCode() const override { return 304; }
    bool isReadWriteInTree(bool /*nodeOnly*/, bool /*force*/) const override { return false; }
};
