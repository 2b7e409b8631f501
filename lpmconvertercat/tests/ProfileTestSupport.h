#pragma once
// The fixture of the profile converter tests: the catalogue meter on both
// sides behind a real converter set (which owns the physical side), the
// logical names of a clock, an energy register and a maximum demand, and
// helpers to build capture objects and buffer rows.
#include <memory>
#include <string>

#include "base/ResourceMgmt.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

// A real converter class whose lists take strategies made by the test.
template <class Converter>
class Built : public Converter {
public:
    using Converter::Converter;
    void left(std::unique_ptr<ElementAccessStrategy> s) { this->m_left.add(s.release()); }
    void right(std::unique_ptr<ElementAccessStrategy> s) { this->m_right.add(s.release()); }
    template <class S>
    S* left(S* s)
    {
        this->m_left.add(s);
        return s;
    }
};

class ProfileTest : public StrategyTest {
protected:
    void SetUp() override
    {
        StrategyTest::SetUp();
        // The profile kinds come from the program's texts.
        ASSERT_TRUE(ResourceMgmt::loadResourceLibrary(QUORLA_SOURCE_DIR "/resources/quorla/strings.txt"));
        physical = right.get();
        set.setLogicalDescription(left.get());
        set.setPhysicalDescription(right.release());
        for (DeviceDescription* side : {left.get(), physical}) {
            name(side, "CLK01", {0, 0, 1, 0, 0, 0xFF});
            name(side, "ERT01", {1, 0, 1, 8, 0, 0xFF});
            name(side, "MDR01", {1, 0, 1, 6, 0, 0xFF});
            name(side, "LDP01", {1, 0, 99, 1, 0, 0xFF});
            name(side, "EVL01", {0, 0, 99, 98, 0, 0xFF});
        }
    }
    void TearDown() override
    {
        trace.reset();
        sides.reset();
        set.setPhysicalDescription(nullptr);
        ResourceMgmt::loadResourceLibrary(nullptr);
        StrategyTest::TearDown();
    }
    static void name(DeviceDescription* side, const char* object, const ByteArray& octets)
    {
        auto* part = dynamic_cast<MorivaOctetString*>(side->findPartByIndex(object, "LogicalName", 0));
        ASSERT_NE(part, nullptr) << object;
        part->setValue(octets);
    }
    // The converter's owner is the set; its strategies bind like the
    // fixture's.
    template <class C>
    void own(C& converter)
    {
        converter.getInfo().setOwner(&set);
    }
    std::unique_ptr<ElementAccessStrategy> logical(const char* element) { return make(element, true); }
    MorivaAttribute* physicalAttribute(const char* object, const char* attribute)
    {
        return physical->findObjectByName(object)->findAttribute(attribute);
    }
    MorivaAttribute* logicalAttribute(const char* object, const char* attribute)
    {
        return left->findObjectByName(object)->findAttribute(attribute);
    }
    MorivaArray* physicalArray(const char* object, const char* attribute)
    {
        return dynamic_cast<MorivaArray*>(physicalAttribute(object, attribute)->getValuePart());
    }
    MorivaStructure* profileData() { return dynamic_cast<MorivaStructure*>(logicalAttribute("LDP01", "ProfileData")->getValuePart()); }
    MorivaArray* header() { return dynamic_cast<MorivaArray*>(profileData()->findByPath("Header")); }
    MorivaArray* data() { return dynamic_cast<MorivaArray*>(profileData()->findByPath("Data")); }
    template <class T>
    static T* member(MorivaPart* structure, const char* path)
    {
        return dynamic_cast<T*>(structure->findByPath(path));
    }
    // A capture-object entry appended to an array.
    static void capture(MorivaArray* array, std::uint16_t classId, const ByteArray& ln, std::int8_t attribute)
    {
        MorivaPart* entry = array->createElement(array->getMember());
        member<MorivaUInt16>(entry, "class_id")->setValue(classId);
        member<MorivaOctetString>(entry, "LogicalName")->setValue(ln);
        member<MorivaInt8>(entry, "attribute_Index")->setValue(attribute);
        array->appendElement(entry);
    }
    // A buffer row: an any-typed element holding a structure of the cells.
    static void row(MorivaArray* buffer, std::initializer_list<MorivaPart*> cells)
    {
        auto* structure = new MorivaStructure;
        for (MorivaPart* cell : cells)
            structure->addChild(cell);
        MorivaPart* element = buffer->createElement(buffer->getMember());
        auto* any = dynamic_cast<MorivaAny*>(element);
        ASSERT_NE(any, nullptr);
        any->setValuePart(structure);
        buffer->appendElement(element);
    }
    static MorivaPart* octetCell(const ByteArray& bytes)
    {
        auto* cell = new MorivaOctetString;
        cell->setValue(bytes);
        return cell;
    }
    static MorivaPart* numberCell(std::uint32_t value)
    {
        auto* cell = new MorivaUInt32;
        cell->setValue(value);
        return cell;
    }
    static std::string hex(const ByteArray& bytes) { return byteArrayToHexString(bytes).GetString(); }

    DDConverterBase set;
    DeviceDescription* physical = nullptr;
};
