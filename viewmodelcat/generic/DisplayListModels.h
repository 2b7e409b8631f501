#pragma once
// The entries of a meter's display and readout lists and the folder that
// keeps their switches and positions in step with the meter's lists.
#include <cstdint>
#include <istream>

#include "viewmodelcat/framework/FolderModel.h"

class DeviceDescription;
class LORNEMap;
class MorivaArray;
class MorivaAttribute;
class MorivaObject;
class MorivaOctetString;
class MorivaUInt16;
class RootViewModel;

// One entry: identification with a control byte, the logical name in hex,
// a mark, three switches and a position. Value text fields: identification,
// hex name, position, flags, box count.
class IdERegisterModel : public FolderModel {
public:
    IdERegisterModel(MorivaOctetString* identification, MorivaOctetString* name, MorivaUInt16* mark,
                     MorivaObject* object, const CString& specification);
    ~IdERegisterModel() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 101; }
    void collectParts(ModelInfo& info) const override;
    CString getSpecText() const;
    CString quotedTitle() const override { return getSpecText(); }
    CString printText() const override;
    CString getOneLineText() const override;

    bool getSwitchA() const { return m_switches[0]; }
    bool getSwitchM() const { return m_switches[1]; }
    bool getSwitchS() const { return m_switches[2]; }
    void setSwitchA(bool on) { setSwitch(0, on); }
    void setSwitchM(bool on) { setSwitch(1, on); }
    void setSwitchS(bool on) { setSwitch(2, on); }
    bool isMarked() const;
    void setMarked(bool marked);
    std::uint16_t getObjectNumber() const;
    std::uint16_t getPosition() const { return m_position; }
    void setPosition(std::uint16_t position);
    // 0 with fewer than five boxes.
    std::uint8_t getControlNibble() const;
    void setSharedNibble(std::uint8_t nibble);
    std::uint16_t getBoxCount() const { return m_boxCount; }

private:
    CString identification() const;
    void writeIdentification(const CString& text, std::uint8_t lowNibble);
    void setSwitch(int i, bool on);
    void notifyPosition(std::uint16_t entryId);

    MorivaOctetString* m_identification;
    MorivaOctetString* m_name;
    MorivaUInt16* m_mark;
    MorivaObject* m_object;
    std::uint16_t m_boxCount = 0;
    std::uint16_t m_position = 0;
    bool m_switches[3] = {false, false, false};
    std::uint8_t m_sharedNibble = 0;
    bool m_busy = false;
};

// Lists A, M and S hold 0xFFFE, the object numbers of the entries whose
// switch is on, 0xFFFF; the order list holds every entry's number at its
// position.
class DisplayReadoutFolderModel : public FolderModel {
public:
    DisplayReadoutFolderModel(std::istream& in, LORNEMap& lorneMap, DeviceDescription* description,
                              RootViewModel* root, const CString& name);
    ~DisplayReadoutFolderModel() override;

    void collectParts(ModelInfo& info) const override;
    CString getSpecText() const;
    CString quotedTitle() const override { return getSpecText(); }
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // False when the references do not name four lists; the rules then
    // leave everything unchanged.
    bool hasLists() const;

private:
    void listsToSwitches();
    void orderToPositions();
    // False, with the order untouched, when the number is not in it or the
    // position lies past it.
    bool moveInOrder(std::uint16_t number, std::uint16_t position);
    void switchesToLists();
    void shareNibble();

    MorivaAttribute* m_attributes[4] = {nullptr, nullptr, nullptr, nullptr};
    MorivaArray* m_lists[4] = {nullptr, nullptr, nullptr, nullptr};
    bool m_busy = false;
};
