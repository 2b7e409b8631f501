// "Send to Meter" as a user works it: clicks on the group boxes, "more
// ..." and "Configuration", OK and Cancel, over a small group file.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/paramdialogs/fieldparam/GroupFieldParam_Dlg.h"
#include "app/paramdialogs/fieldparam/MeterConfigCheckDlg.h"
#include "app/paramdialogs/fieldparam/SendToMeterDlg.h"
#include "app/paramdialogs/fieldparam/SendToMeterOptDlg.h"
#include "app/paramdialogs/tests/ParamDialogsFixture.h"
#include "base/GeneralFileInfo.h"
#include "ui/Controls.h"
#include "ui/testing/UiTest.h"

namespace {

// GA1 needs the configuration sub-group CF1; GB1 needs GA2; GC1 has
// sub-groups of its own; CF is the fourth top-level element.
constexpr const char* kGroups = "GA#|GA1#CF1|GA2|GB#|GB1#GA2|GC#|GC1|GC11|GC12|CF|CF1|CF2";

// The meter answers the IDs the test sets.
class ScriptedCheck : public GroupFieldParam_Dlg {
public:
    ScriptedCheck(const CString& deviceId, const CString& newId)
        : GroupFieldParam_Dlg("AB12", 15, nullptr, nullptr, "B21"), device(deviceId), next(newId)
    {
    }
    bool readConfigurationIds(const CString& keys, CString& deviceId, CString& newId) override
    {
        ++reads;
        readKeys = keys;
        deviceId = device;
        newId = next;
        return true;
    }
    CString device, next, readKeys;
    int reads = 0;
};

class SendToMeterTest : public ParamDialogsTest {
protected:
    void SetUp() override
    {
        ParamDialogsTest::SetUp();
        path = root_ + "/Meter_B21.lpc";
        writeGroups(kGroups);
    }
    void writeGroups(const std::string& info)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << "Device_Description_Translator_V_1_1\r\n\"Groups\"\r\nTest\r\n"
            << "Begin_Additional_Declaration\r\nFP_Group_Info \"" << info
            << "\"\r\nGA \"Identification\"\r\nGC1 \"Tariffs\"\r\nEnd_Additional_Declaration\r\n"
            << "\r\nDevice_Description_Translator_V_1_1_end 0x0000\r\n";
    }
    void load(FP_Dlg_Interface& dialog)
    {
        file = std::make_unique<GeneralFileInfo>(path.c_str());
        file->setFormatName("Device_Description_Translator_V_1_1");
        ASSERT_TRUE(file->openForReadingDefault());
        ASSERT_TRUE(dialog.load(file.get()));
    }
    static int state(ui::Dialog& d, int id) { return d.isButtonChecked(id); }
    // On the box's mark: a wide check box takes clicks on its mark and text only.
    static void clickItem(ui::Dialog& d, int id)
    {
        ui::Window& item = *d.getItem(id);
        if (item.getText() == "OK" || item.getText() == "Cancel" || item.getText() == "Configuration" ||
            item.getText() == "more ...")
            ui::test::click(item);
        else
            ui::test::click(item, {6, item.getClientRect().height() / 2});
    }

    std::string path;
    std::unique_ptr<GeneralFileInfo> file;
};

constexpr int kGroupA = SendToMeterDlg::kFirstGroupId;
const int kGA1 = SendToMeterDlg::subGroupBoxId(0, 0);
const int kGA2 = SendToMeterDlg::subGroupBoxId(0, 1);
const int kGB1 = SendToMeterDlg::subGroupBoxId(1, 0);
const int kGC1 = SendToMeterDlg::subGroupBoxId(2, 0);

TEST_F(SendToMeterTest, ClicksFollowLinksAndTheConfigurationSubGroupFollowsItsRequirer)
{
    FP_Dlg_Interface dialog("AB12", 15);
    load(dialog);
    FP_GroupElement* cf1 = dialog.getGroup().findElement("CF1");
    ui::test::ModalScript script([&](ui::Dialog& d) {
        EXPECT_EQ(d.getText(), "Send to Meter");
        EXPECT_EQ(d.getItemText(kGroupA), "Identification");
        EXPECT_EQ(d.getItemText(kGC1), "Tariffs");
        EXPECT_TRUE(d.getItem(kGC1 + 1)->isVisible());
        EXPECT_FALSE(d.getItem(kGA1 + 1)->isVisible());
        EXPECT_FALSE(d.getItem(SendToMeterDlg::subGroupBoxId(0, 2))->isVisible());

        clickItem(d, kGA1);
        EXPECT_EQ(state(d, kGA1), 1);
        EXPECT_EQ(state(d, kGroupA), 2);
        EXPECT_EQ(cf1->getState(), 1);
        clickItem(d, kGB1);
        EXPECT_EQ(state(d, kGA2), 1);
        EXPECT_EQ(state(d, kGroupA), 1);
        // Unchecking what GB1 needs unchecks GB1, never leaves a box partly set.
        clickItem(d, kGA2);
        EXPECT_EQ(state(d, kGA2), 0);
        EXPECT_EQ(state(d, kGB1), 0);
        EXPECT_EQ(state(d, kGroupA), 2);
        clickItem(d, kGroupA);
        EXPECT_EQ(state(d, kGroupA), 0);
        EXPECT_EQ(state(d, kGA1), 0);
        EXPECT_EQ(cf1->getState(), 0);

        ui::test::ModalScript more([&](ui::Dialog& o) {
            EXPECT_EQ(o.getText(), "Tariffs");
            EXPECT_EQ(o.getItemText(SendToMeterOptDlg::kFirstBoxId + 1), "GC12");
            EXPECT_FALSE(o.getItem(SendToMeterOptDlg::kFirstBoxId + 2)->isVisible());
            clickItem(o, SendToMeterOptDlg::kFirstBoxId + 1);
            clickItem(o, ui::IDOK);
        });
        clickItem(d, kGC1 + 1);
        EXPECT_EQ(state(d, kGC1), 2);
        clickItem(d, kGA1);
        clickItem(d, ui::IDOK);
    });
    EXPECT_EQ(dialog.showDialog(), ui::IDOK);
    EXPECT_EQ(dialog.getSelectedKeys(), "GA1|GC12|CF1");
}

TEST_F(SendToMeterTest, OkStoresTheStatesAndCancelStoresNothing)
{
    {
        FP_Dlg_Interface first("AB12", 15);
        load(first);
        ui::test::ModalScript script([&](ui::Dialog& d) {
            clickItem(d, kGB1);
            clickItem(d, ui::IDOK);
        });
        ASSERT_EQ(first.showDialog(), ui::IDOK);
    }
    {
        FP_Dlg_Interface second("AB12", 15);
        load(second);
        EXPECT_EQ(second.getSelectedKeys(), "GA2|GB|GB1");
        ui::test::ModalScript script([&](ui::Dialog& d) {
            EXPECT_EQ(state(d, kGB1), 1);
            EXPECT_EQ(state(d, kGroupA), 2);
            clickItem(d, kGroupA);
            clickItem(d, ui::IDCANCEL);
        });
        EXPECT_EQ(second.showDialog(), ui::IDCANCEL);
    }
    FP_Dlg_Interface third("AB12", 15);
    load(third);
    EXPECT_EQ(third.getSelectedKeys(), "GA2|GB|GB1");
}

TEST_F(SendToMeterTest, AChangedConfigurationIdAsksAndNoKeepsTheDialog)
{
    ScriptedCheck dialog("ABC1", "ABD1");
    load(dialog);
    ui::test::ModalScript script([&](ui::Dialog& d) {
        clickItem(d, kGA1);
        {
            ui::test::MessageBoxScript no({ui::IDNO});
            clickItem(d, ui::IDOK);
            ASSERT_EQ(no.requests().size(), 1u);
            EXPECT_EQ(no.requests()[0].text, "Proceeding will change the Config ID. Proceed?");
        }
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(state(d, kGA1), 1);
        EXPECT_EQ(dialog.readKeys, "GA1|CF1");

        ui::test::ModalScript check([&](ui::Dialog& c) {
            EXPECT_EQ(c.getText(), "CF");
            EXPECT_EQ(c.getItemText(MeterConfigCheckDlg::kTreeIdEdit), "AB12");
            EXPECT_EQ(c.getItemText(MeterConfigCheckDlg::kDeviceIdEdit), "ABC1");
            EXPECT_EQ(c.getItemText(MeterConfigCheckDlg::kNewIdEdit), "ABD1");
            EXPECT_EQ(c.getItemText(MeterConfigCheckDlg::kMarkerEdit), "  ^ ");
            EXPECT_EQ(c.getItem(MeterConfigCheckDlg::kMarkerEdit)->getFont().face, "Courier New");
            EXPECT_EQ(state(c, MeterConfigCheckDlg::kFirstBoxId), 1);
            EXPECT_TRUE(c.getItem(MeterConfigCheckDlg::kFirstBoxId + 1)->isVisible());
            clickItem(c, ui::IDOK);
        });
        clickItem(d, SendToMeterDlg::kConfigurationId);
        auto& send = static_cast<SendToMeterDlg&>(d);
        EXPECT_EQ(send.getIndicatorBitmap(), SendToMeterDlg::kChangedBitmap);
        clickItem(d, kGA2);
        EXPECT_EQ(send.getIndicatorBitmap(), SendToMeterDlg::kUncheckedBitmap);
        {
            ui::test::MessageBoxScript yes({ui::IDYES});
            clickItem(d, ui::IDOK);
        }
    });
    EXPECT_EQ(dialog.showDialog(), ui::IDOK);
}

TEST_F(SendToMeterTest, TheMarkerLineComparesThePositionsBothIdsHave)
{
    struct Case {
        const char* device;
        const char* next;
        const char* marker;
        bool unchanged;
    } cases[] = {
        {"ABC1", "ABD1", "  ^ ", false},
        {"ABC", "ABC12", "   ", true},
        {"", "", "", true},
        // An empty new ID is the meter's.
        {"XY", "", "  ", true},
    };
    for (const Case& c : cases) {
        ScriptedCheck dialog(c.device, c.next);
        load(dialog);
        CString tree, device, next, marker;
        EXPECT_EQ(dialog.checkConfiguration(tree, device, next, marker), c.unchanged) << c.device;
        EXPECT_EQ(marker, c.marker) << c.device;
        EXPECT_EQ(tree, "AB12");
    }
    ScriptedCheck same("AB12", "AB12");
    load(same);
    ui::test::ModalScript script([&](ui::Dialog& d) { clickItem(d, ui::IDOK); });
    EXPECT_EQ(same.showDialog(), ui::IDOK);
}

TEST_F(SendToMeterTest, BoxesOfMissingGroupsAreHidden)
{
    writeGroups("GA#|GA1");
    FP_Dlg_Interface dialog("", 15);
    load(dialog);
    ui::test::ModalScript script([&](ui::Dialog& d) {
        EXPECT_TRUE(d.getItem(kGroupA)->isVisible());
        EXPECT_FALSE(d.getItem(kGroupA + 1)->isVisible());
        EXPECT_FALSE(d.getItem(kGroupA + 2)->isVisible());
        clickItem(d, ui::IDCANCEL);
    });
    dialog.showDialog();
}

TEST_F(SendToMeterTest, Picture)
{
    FP_Dlg_Interface dialog("AB12", 15);
    load(dialog);
    ui::test::ModalScript script([&](ui::Dialog& d) {
        clickItem(d, kGA1);
        ui::test::expectMatchesReference(d, "SendToMeter");
        clickItem(d, ui::IDCANCEL);
    });
    dialog.showDialog();
}

} // namespace
