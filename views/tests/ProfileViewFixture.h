/*
 * Fills the load profile of the description in memory and shows it in a view. Columns go into the
 * Header array through capture(), rows into the Data array through row(), and the asked range is
 * written beside them; showLoadProfile() then builds a tree with one record over that data and
 * loads the view from it, so the profile is filled first. The helpers reach the parts through dd
 * and work only after SetUp. The TZ variable and the clock of the views are shared by the whole
 * process, so TearDown undoes both.
 */
#pragma once
// Profile views over the catalogue meter's load profile (LDP01), filled row
// by row, under the zone Europe/Berlin and a fixed "now" of the views.
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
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
#include "ui/GuiThread.h"
#include "viewmodelcat/ProfileModel.h"
#include "views/LoadProfileView.h"
#include "views/StatusDialog.h"
#include "views/tests/ElementViewFixture.h"

class ProfileViewFixture : public ElementViewFixture {
protected:
    void SetUp() override
    {
        // The old zone is copied into m_zone because the pointer from getenv may no longer be
        // valid once setenv has changed the variable.
        const char* old = std::getenv("TZ");
        m_hadZone = old != nullptr;
        if (old)
            m_zone = old;
        setenv("TZ", "Europe/Berlin", 1);
        // Makes the C library take up the new TZ, here before the base SetUp runs, so that the
        // description and the pane are already made under this zone.
        tzset();
        ElementViewFixture::SetUp();
        // Thursday 14 March 2024, noon.
        LoadProfileView::setNowForTesting([] { return COleDateTime(2024, 3, 14, 12, 0, 0); });
    }
    void TearDown() override
    {
        LoadProfileView::setNowForTesting(nullptr);
        ElementViewFixture::TearDown();
        // m_hadZone keeps a TZ that was not set apart from an empty one: the first is removed
        // again, the second written back.
        if (m_hadZone)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    MorivaStructure* buffer()
    {
        // Looked up anew at each call, so no pointer is kept beyond the life of dd. The model must
        // have the object LDP01 with the attribute ProfileData.
        return dynamic_cast<MorivaStructure*>(
            dd->findObjectByName("LDP01")->findAttribute("ProfileData")->getValuePart());
    }
    // A name that is not found and a part of another type both end as null from the cast; the test
    // then fails with the name in its message.
    template <class T>
    T* member(MorivaPart* structure, const char* name)
    {
        auto* found = dynamic_cast<T*>(structure->findByPath(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    MorivaArray* headerArray() { return member<MorivaArray>(buffer(), "Header"); }
    MorivaArray* dataArray() { return member<MorivaArray>(buffer(), "Data"); }
    // The index counts entries of the Header array, which capture() appends to, so columns stand
    // in the order of the calls.
    bool isActive(int captureObject)
    {
        return member<MorivaBool>(headerArray()->getElement(captureObject), "Active")->getValue() != 0;
    }

    void capture(const ByteArray& ln, int attributeIndex, const char* name, bool active = true)
    {
        MorivaArray* header = headerArray();
        // The array makes the entry from its own member description, which gives it the named
        // fields filled below. It joins the header only with appendElement.
        MorivaPart* entry = header->createElement(header->getMember());
        member<MorivaOctetString>(entry, "LogicalName")->setValue(ln);
        member<MorivaUInt8>(entry, "AttributeIndex")->setValue(static_cast<std::uint8_t>(attributeIndex));
        member<MorivaVisibleString>(entry, "VisibleName")->setValue(name);
        member<MorivaBool>(entry, "Active")->setValue(active ? 1 : 0);
        header->appendElement(entry);
    }
    // The fields have no names here and are told apart by their order: year, month, day, hour,
    // minute and a second of 0. The year takes 16 bits, as 2024 does not fit into 8.
    static MorivaPart* stamp(int year, int month, int day, int hour, int minute)
    {
        auto* s = new MorivaStructure;
        auto* y = new MorivaUInt16;
        y->setValue(static_cast<std::uint16_t>(year));
        s->addChild(y);
        for (int v : {month, day, hour, minute, 0}) {
            auto* f = new MorivaUInt8;
            f->setValue(static_cast<std::uint8_t>(v));
            s->addChild(f);
        }
        return s;
    }
    // The caller names T, which sets the width and sign of the cell, while V follows from the
    // argument: -5 needs a signed part such as MorivaInt32.
    template <class T, class V>
    static MorivaPart* number(V v)
    {
        auto* p = new T;
        p->setValue(v);
        return p;
    }
    static MorivaPart* octets(const ByteArray& b)
    {
        auto* p = new MorivaOctetString;
        p->setValue(b);
        return p;
    }
    // Cells come in the order of the capture() calls, with one for an inactive column too:
    // standardProfile() passes four although A+ is not active.
    void row(std::initializer_list<MorivaPart*> cells)
    {
        auto* structure = new MorivaStructure;
        for (MorivaPart* cell : cells)
            structure->addChild(cell);
        MorivaArray* data = dataArray();
        MorivaPart* element = data->createElement(data->getMember());
        // The elements of Data must be of the type MorivaAny; the row's structure is put in as the
        // value of one.
        dynamic_cast<MorivaAny*>(element)->setValuePart(structure);
        data->appendElement(element);
    }
    // The casts cut without notice, so the year must fit into 16 bits and the other numbers into
    // 8.
    void setDate(const char* name, int year, int month, int day, int hour, int minute, int second)
    {
        MorivaPart* s = buffer()->findByPath(name);
        member<MorivaUInt16>(s, "Year")->setValue(static_cast<std::uint16_t>(year));
        member<MorivaUInt8>(s, "Month")->setValue(static_cast<std::uint8_t>(month));
        member<MorivaUInt8>(s, "Day")->setValue(static_cast<std::uint8_t>(day));
        member<MorivaUInt8>(s, "Hour")->setValue(static_cast<std::uint8_t>(hour));
        member<MorivaUInt8>(s, "Minute")->setValue(static_cast<std::uint8_t>(minute));
        member<MorivaUInt8>(s, "Second")->setValue(static_cast<std::uint8_t>(second));
        member<MorivaBool>(s, "ValidDate")->setValue(1);
        member<MorivaBool>(s, "ValidTime")->setValue(1);
    }
    std::uint32_t selection() { return member<MorivaUInt8>(buffer(), "Selection")->getValue(); }
    CString from() { return profileColonDateTime(buffer()->findByPath("DateTimeFrom")); }
    CString until() { return profileColonDateTime(buffer()->findByPath("DateTimeUntil")); }

    // Clock, EDIS status (three bit columns), an average and an energy
    // column that is not active; the last seven days asked for.
    void standardProfile()
    {
        // 900 seconds are the 15 minutes between the stamps of the rows below.
        member<MorivaUInt32>(buffer(), "CapturePeriod")->setValue(900);
        capture({0, 0, 1, 0, 0, 0xFF}, 2, "Time");
        capture({0, 0, 96, 240, 12, 0xFF}, 18, "Status");
        capture({1, 0, 1, 5, 0, 0xFF}, 2, "P+");
        capture({1, 0, 1, 8, 0, 0xFF}, 2, "A+", false);
        // 0x09 is 1001 in binary, so this row has status bits 0 and 3 set; the other two rows have
        // none.
        row({stamp(2024, 3, 13, 10, 0), number<MorivaUInt32>(0x09u), number<MorivaInt32>(125), number<MorivaUInt32>(1000u)});
        row({stamp(2024, 3, 13, 10, 15), number<MorivaUInt32>(0u), number<MorivaInt32>(5), number<MorivaUInt32>(1005u)});
        row({stamp(2024, 3, 13, 10, 30), number<MorivaUInt32>(0u), number<MorivaInt32>(-5), number<MorivaUInt32>(1010u)});
        // From 8 March 00:00:01 to 15 March 00:00:00 is one second short of seven days: 8 to 14
        // March, the last being the fixed today.
        setDate("DateTimeFrom", 2024, 3, 8, 0, 0, 1);
        setDate("DateTimeUntil", 2024, 3, 15, 0, 0, 0);
        member<MorivaUInt8>(buffer(), "Selection")->setValue(2);
    }

    LoadProfileView& showLoadProfile(const char* kind = "LoadProfileModel")
    {
        build({viewRecord(kind, 10, "LDP01.ProfileData", "Load profile")});
        LoadProfileView& view = show<LoadProfileView>(10);
        view.show(true);
        return view;
    }

    // The user presses Cancel as soon as the status dialog takes input;
    // shown tells whether it was shown then.
    static void pressCancelWhenAsked(bool& shown)
    {
        // Only posts the click and returns, so it is called before the step that opens the dialog.
        // The variable behind shown is held by reference and must live until the posted call has
        // run; without a dialog it becomes false and nothing is clicked.
        ui::GuiThread::post([&shown] {
            StatusDialog* d = StatusDialog::getInstance(false, false);
            shown = d && d->isVisible();
            if (d)
                if (ui::Window* cancel = d->getItem(StatusDialog::kCancelId))
                    ui::test::click(*cancel);
        });
    }

    static std::string fileText(const std::string& path)
    {
        // Binary mode keeps line ends as they are in the file. A file that cannot be opened gives
        // an empty text.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    bool m_hadZone = false;
    std::string m_zone;
};
