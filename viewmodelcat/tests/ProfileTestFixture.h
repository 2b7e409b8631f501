/*
 * Builds a small load profile inside the test meter, so that tests can read a buffer whose
 * columns, stamps and values they know. The columns come from capture(), which fills the Header
 * array, and the rows from row(), which fills the Data array; the two are matched by position
 * only. The setters write the period and date members beside them, and all of this goes through
 * buffer(). A zone guard keeps local time the same on each machine that runs the tests.
 */
#pragma once
// A load profile in the catalogue meter's profile buffer (LDP01), built
// row by row, under the zone Europe/Berlin.
#include <cstdlib>
#include <ctime>
#include <string>

#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/tests/ElementModelFixture.h"

// Holds TZ for its own lifetime. The variable belongs to the whole process, so nested guards have
// to end in reverse order.
class BerlinZone {
public:
    BerlinZone()
    {
        const char* old = std::getenv("TZ");
        // An unset TZ and an empty one are different states, so a flag records which of them to
        // put back.
        m_had = old != nullptr;
        if (old)
            m_old = old;
        // The old value was copied first, because setenv() may invalidate the pointer that
        // getenv() gave.
        setenv("TZ", "Europe/Berlin", 1);
        // The C library takes up a changed TZ for certain only after tzset().
        tzset();
    }
    ~BerlinZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore the variable a second time when it ends.
    BerlinZone(const BerlinZone&) = delete;
    BerlinZone& operator=(const BerlinZone&) = delete;

private:
    bool m_had = false;
    std::string m_old;
};

class ProfileFixture : public ElementModelTest {
protected:
    MorivaAttribute* attribute() { return dd->findObjectByName("LDP01")->findAttribute("ProfileData"); }
    MorivaStructure* buffer() { return dynamic_cast<MorivaStructure*>(attribute()->getValuePart()); }
    // A missing name and a part of another type both come out as null, and the failure message
    // names the part. EXPECT is used because the fatal form needs a function that returns void.
    template <class T>
    T* member(MorivaPart* structure, const char* name)
    {
        auto* found = dynamic_cast<T*>(structure->findByPath(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    MorivaArray* headerArray() { return member<MorivaArray>(buffer(), "Header"); }
    MorivaArray* dataArray() { return member<MorivaArray>(buffer(), "Data"); }

    // The nth call describes the nth cell of each row, so the captures have to follow the order of
    // the cells.
    void capture(const ByteArray& ln, int attributeIndex, const char* visibleName = "", bool active = true)
    {
        MorivaArray* header = headerArray();
        MorivaPart* entry = header->createElement(header->getMember());
        member<MorivaOctetString>(entry, "LogicalName")->setValue(ln);
        member<MorivaUInt8>(entry, "AttributeIndex")->setValue(static_cast<std::uint8_t>(attributeIndex));
        member<MorivaVisibleString>(entry, "VisibleName")->setValue(visibleName);
        member<MorivaBool>(entry, "Active")->setValue(active ? 1 : 0);
        header->appendElement(entry);
    }
    // Unnamed fields in fixed order: a 16-bit year, then month, day, hour, minute and second as
    // one byte each.
    static MorivaPart* stamp(int year, int month, int day, int hour, int minute, int second = 0)
    {
        auto* s = new MorivaStructure;
        auto* y = new MorivaUInt16;
        y->setValue(static_cast<std::uint16_t>(year));
        s->addChild(y);
        for (int v : {month, day, hour, minute, second}) {
            auto* f = new MorivaUInt8;
            f->setValue(static_cast<std::uint8_t>(v));
            s->addChild(f);
        }
        return s;
    }
    // A compressed entry: the stamp follows from the one before.
    static MorivaPart* compressed() { return new MorivaStructure; }
    static MorivaPart* u32(std::uint32_t v)
    {
        auto* p = new MorivaUInt32;
        p->setValue(v);
        return p;
    }
    static MorivaPart* i32(std::int32_t v)
    {
        auto* p = new MorivaInt32;
        p->setValue(v);
        return p;
    }
    static MorivaPart* octets(const ByteArray& b)
    {
        auto* p = new MorivaOctetString;
        p->setValue(b);
        return p;
    }
    // The cells are wrapped in a structure that becomes the content of one "any" element, so rows
    // may differ in shape, as a compressed stamp does. A failed ASSERT leaves only this method,
    // and the test goes on without the row.
    void row(std::initializer_list<MorivaPart*> cells)
    {
        auto* structure = new MorivaStructure;
        for (MorivaPart* cell : cells)
            structure->addChild(cell);
        MorivaArray* data = dataArray();
        MorivaPart* element = data->createElement(data->getMember());
        auto* any = dynamic_cast<MorivaAny*>(element);
        ASSERT_NE(any, nullptr);
        any->setValuePart(structure);
        data->appendElement(element);
    }
    void setPeriod(std::uint32_t seconds) { member<MorivaUInt32>(buffer(), "CapturePeriod")->setValue(seconds); }
    void setDate(const char* name, int year, int month, int day, int hour, int minute, int second)
    {
        MorivaPart* s = buffer()->findByPath(name);
        member<MorivaUInt16>(s, "Year")->setValue(static_cast<std::uint16_t>(year));
        member<MorivaUInt8>(s, "Month")->setValue(static_cast<std::uint8_t>(month));
        member<MorivaUInt8>(s, "Day")->setValue(static_cast<std::uint8_t>(day));
        member<MorivaUInt8>(s, "Hour")->setValue(static_cast<std::uint8_t>(hour));
        member<MorivaUInt8>(s, "Minute")->setValue(static_cast<std::uint8_t>(minute));
        member<MorivaUInt8>(s, "Second")->setValue(static_cast<std::uint8_t>(second));
    }

    // Clock, EDIS status, an average and an energy column; three rows at
    // 15 minutes.
    void standardProfile()
    {
        // 900 seconds are 15 minutes, so the compressed third row stands for 10:30.
        setPeriod(900);
        capture({0, 0, 1, 0, 0, 0xFF}, 2, "Time");
        capture({0, 0, 96, 240, 12, 0xFF}, 18, "Status");
        capture({1, 0, 1, 5, 0, 0xFF}, 2, "P+", true);
        capture({1, 0, 1, 8, 0, 0xFF}, 2, "A+", false);
        // An inactive column, here the fourth, still has its cell in each row.
        row({stamp(2026, 3, 2, 10, 0), u32(0x09), i32(125), u32(1000)});
        row({stamp(2026, 3, 2, 10, 15), u32(0x00), i32(5), u32(1005)});
        row({compressed(), u32(0x02), i32(-5), u32(1010)});
        // Midnight to midnight, so all three rows lie within the dates.
        setDate("DateTimeFrom", 2026, 3, 2, 0, 0, 0);
        setDate("DateTimeUntil", 2026, 3, 3, 0, 0, 0);
    }

    // As a member it is set before SetUp() and restored after TearDown().
    BerlinZone zone;
};
