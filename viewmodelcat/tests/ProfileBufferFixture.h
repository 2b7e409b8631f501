/*
 * Fills the profile buffer by hand: capture appends a column to the header, and row appends one
 * entry of cells to the data. Cells are made by stamp, u32, i32 and octets and handed to row as
 * plain pointers, in the order of the columns. The buffer is looked up through dd on each call, so
 * the fixture keeps no pointers into it. The zone member holds the local time zone for as long as
 * the fixture object exists.
 */
#pragma once
// Builds a load profile in the catalogue meter's profile buffer (LDP01) row
// by row, under the zone Europe/Berlin; Base provides the description dd.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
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

// Sets the zone for its lifetime and puts the earlier state back, including the case where TZ was
// not set at all. The old text is copied because setenv may invalidate the pointer from getenv.
class BerlinZone {
public:
    BerlinZone()
    {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", "Europe/Berlin", 1);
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
    // A copy would restore TZ in its own destructor, while the first object still needs the Berlin
    // zone.
    BerlinZone(const BerlinZone&) = delete;
    BerlinZone& operator=(const BerlinZone&) = delete;

private:
    bool m_had = false;
    std::string m_old;
};

template <class Base>
class ProfileBufferFixture : public Base {
protected:
    // Base is a template parameter, so dd has to be reached through this->; the plain name would
    // not be looked up in Base.
    MorivaAttribute* attribute() { return this->dd->findObjectByName("LDP01")->findAttribute("ProfileData"); }
    MorivaStructure* buffer() { return dynamic_cast<MorivaStructure*>(attribute()->getValuePart()); }
    template <class T>
    T* member(MorivaPart* structure, const char* name)
    {
        auto* found = dynamic_cast<T*>(structure->findByPath(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    MorivaArray* headerArray() { return member<MorivaArray>(buffer(), "Header"); }
    MorivaArray* dataArray() { return member<MorivaArray>(buffer(), "Data"); }

    void capture(const ByteArray& ln, int attributeIndex, const char* visibleName = "", bool active = true)
    {
        MorivaArray* header = headerArray();
        // The element is created from the array's own member description, filled by field name and
        // appended last. The order of the calls is the order of the columns.
        MorivaPart* entry = header->createElement(header->getMember());
        member<MorivaOctetString>(entry, "LogicalName")->setValue(ln);
        member<MorivaUInt8>(entry, "AttributeIndex")->setValue(static_cast<std::uint8_t>(attributeIndex));
        member<MorivaVisibleString>(entry, "VisibleName")->setValue(visibleName);
        member<MorivaBool>(entry, "Active")->setValue(active ? 1 : 0);
        header->appendElement(entry);
    }
    static MorivaPart* stamp(int year, int month, int day, int hour, int minute, int second = 0)
    {
        // The fields are added by position: a 16-bit year, then month, day, hour, minute and
        // second in 8 bits each. The casts cut larger values without notice.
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
    // Makes a part of type T holding v. The name hides any member called number in Base, which
    // then needs the qualified form Base::number.
    template <class T, class V>
    static MorivaPart* number(V v)
    {
        auto* p = new T;
        p->setValue(v);
        return p;
    }
    static MorivaPart* u32(std::uint32_t v) { return number<MorivaUInt32>(v); }
    static MorivaPart* i32(std::int32_t v) { return number<MorivaInt32>(v); }
    static MorivaPart* octets(const ByteArray& b) { return number<MorivaOctetString>(b); }
    void row(std::initializer_list<MorivaPart*> cells)
    {
        auto* structure = new MorivaStructure;
        for (MorivaPart* cell : cells)
            structure->addChild(cell);
        MorivaArray* data = dataArray();
        MorivaPart* element = data->createElement(data->getMember());
        // An entry of the data array has to be a MorivaAny, with the structure of cells set as its
        // value. The fatal assertion leaves only this method, so the calling test goes on without
        // the row.
        auto* any = dynamic_cast<MorivaAny*>(element);
        ASSERT_NE(any, nullptr);
        any->setValuePart(structure);
        data->appendElement(element);
    }
    void setPeriod(std::uint32_t seconds) { member<MorivaUInt32>(buffer(), "CapturePeriod")->setValue(seconds); }
    void setDate(const char* name, int year, int month, int day, int hour, int minute, int second)
    {
        // Unlike stamp, this writes into a date that already exists in the buffer and finds its
        // fields by name.
        MorivaPart* s = buffer()->findByPath(name);
        member<MorivaUInt16>(s, "Year")->setValue(static_cast<std::uint16_t>(year));
        member<MorivaUInt8>(s, "Month")->setValue(static_cast<std::uint8_t>(month));
        member<MorivaUInt8>(s, "Day")->setValue(static_cast<std::uint8_t>(day));
        member<MorivaUInt8>(s, "Hour")->setValue(static_cast<std::uint8_t>(hour));
        member<MorivaUInt8>(s, "Minute")->setValue(static_cast<std::uint8_t>(minute));
        member<MorivaUInt8>(s, "Second")->setValue(static_cast<std::uint8_t>(second));
    }
    // Clock, EDIS status, an average and an energy column that is not active.
    void captureStandardColumns()
    {
        // 900 seconds are 15 minutes. The period is only stored: row takes the stamps as given and
        // does not check their spacing against it.
        setPeriod(900);
        capture({0, 0, 1, 0, 0, 0xFF}, 2, "Time");
        capture({0, 0, 96, 240, 12, 0xFF}, 18, "Status");
        capture({1, 0, 1, 5, 0, 0xFF}, 2, "P+");
        capture({1, 0, 1, 8, 0, 0xFF}, 2, "A+", false);
    }

    // Built after Base and destroyed before it. SetUp and TearDown both run in between, so they
    // see the Berlin zone as well.
    BerlinZone zone;
};
