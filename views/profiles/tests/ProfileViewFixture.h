#pragma once
// Profile views over the catalogue meter's load profile (LDP01), filled row
// by row, under the zone Europe/Berlin and a fixed "now" of the views.
#include <fstream>
#include <iterator>
#include <string>

#include "ui/GuiThread.h"
#include "viewmodelcat/profiles/ProfileModel.h"
#include "viewmodelcat/tests/ProfileBufferFixture.h"
#include "views/profiles/LoadProfileView.h"
#include "views/dialogs/StatusDialog.h"
#include "views/tests/ElementViewFixture.h"

class ProfileViewFixture : public ProfileBufferFixture<ElementViewFixture> {
protected:
    void SetUp() override
    {
        ElementViewFixture::SetUp();
        // Thursday 14 March 2024, noon.
        LoadProfileView::setNowForTesting([] { return COleDateTime(2024, 3, 14, 12, 0, 0); });
    }
    void TearDown() override
    {
        LoadProfileView::setNowForTesting(nullptr);
        ElementViewFixture::TearDown();
    }

    bool isActive(int captureObject)
    {
        return member<MorivaBool>(headerArray()->getElement(captureObject), "Active")->getValue() != 0;
    }
    void setDate(const char* name, int year, int month, int day, int hour, int minute, int second)
    {
        ProfileBufferFixture::setDate(name, year, month, day, hour, minute, second);
        MorivaPart* s = buffer()->findByPath(name);
        member<MorivaBool>(s, "ValidDate")->setValue(1);
        member<MorivaBool>(s, "ValidTime")->setValue(1);
    }
    std::uint32_t selection() { return member<MorivaUInt8>(buffer(), "Selection")->getValue(); }
    CString from() { return profileColonDateTime(buffer()->findByPath("DateTimeFrom")); }
    CString until() { return profileColonDateTime(buffer()->findByPath("DateTimeUntil")); }

    // The standard columns; the last seven days asked for.
    void standardProfile()
    {
        captureStandardColumns();
        row({stamp(2024, 3, 13, 10, 0), number<MorivaUInt32>(0x09u), number<MorivaInt32>(125), number<MorivaUInt32>(1000u)});
        row({stamp(2024, 3, 13, 10, 15), number<MorivaUInt32>(0u), number<MorivaInt32>(5), number<MorivaUInt32>(1005u)});
        row({stamp(2024, 3, 13, 10, 30), number<MorivaUInt32>(0u), number<MorivaInt32>(-5), number<MorivaUInt32>(1010u)});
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
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
