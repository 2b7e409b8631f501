// The rule list of a node's parts.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/ChildFrameTools.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/RuleBase.h"
#include "rules/RuleFactory.h"
#include "ui/testing/UiTest.h"
#include "views/tests/CatalogueFixture.h"

namespace {

// CatalogueFixture has made a description in dd before the rule file is in place. SetUp therefore
// adds Param21.rul to the test's own data folder and builds dd a second time, so the test sees a
// meter with rules attached.
class RuleResultTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        // The catalogue meter again, now with its rules.
        std::filesystem::copy_file(std::string(QUORLA_SOURCE_DIR) + "/testdata/models/Param21.rul",
                                   m_root + "/data/Param21.rul");
        // Installed before attachRules runs. The maker is held statically, so TearDown clears it
        // again and later tests in the same process do not inherit it.
        RuleFactory::install();
        // The order matters: the old description is released first, then the cached models are
        // dropped, and only then is a new description created. Otherwise createFromLogicalModel
        // could meet the model cached by the base fixture.
        dd.reset();
        LogicalModel::deleteCache();
        dd = std::make_unique<DeviceDescription>();
        ASSERT_TRUE(dd->createFromLogicalModel("Param21", false));
        ASSERT_TRUE(dd->getLogicalModel()->attachRules("Param21", dd.get(), dd->getRuleList()));
    }
    void TearDown() override
    {
        CatalogueFixture::TearDown();
        RuleFactoryBase::setMaker(nullptr);
    }
};

TEST_F(RuleResultTest, EachRuleOfEachPartHasItsOwnRow)
{
    ModelInfo info(dd.get());
    // The reference string joins three part names with '!'. The rows show the same names with
    // commas: "CFG01.SoftwareVersion.0" becomes "CFG01,SoftwareVersion,0".
    ASSERT_TRUE(info.setReferences("CFG01.SoftwareVersion.0!ITP01.CapturePeriod.0!DMC01.ActivationDelay.0", false, false));
    ASSERT_EQ(info.getPartCount(), 3);
    int rules = 0;
    for (int p = 0; p < info.getPartCount(); ++p)
        rules += info.getPart(p)->getRuleCount();
    ASSERT_EQ(rules, 3);

    // A valid version passes; a capture period out of its range fails.
    auto* version = dynamic_cast<MorivaVisibleString*>(dd->findPart("CFG01.SoftwareVersion.0"));
    // A dynamic_cast gives null when the part is missing or of another type, so both pointers are
    // checked together before values are set through them.
    auto* period = dynamic_cast<MorivaNumValue*>(dd->findPart("ITP01.CapturePeriod.0"));
    ASSERT_TRUE(version && period);
    version->setValue("B25");
    period->setValue64(5);

    // The rows are taken after the values are set, because each row's image tells whether its rule
    // passes at that moment.
    const std::vector<RuleResult::Row> rows = RuleResult::rowsOf(info);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].number, "2");
    EXPECT_EQ(rows[0].className, "MinMaxSizeRule");
    EXPECT_EQ(rows[0].type, "CFG01,SoftwareVersion,0");
    EXPECT_EQ(rows[1].number, "1");
    EXPECT_EQ(rows[1].className, "RangeRule");
    EXPECT_EQ(rows[1].type, "ITP01,CapturePeriod,0");
    EXPECT_EQ(rows[2].number, "4");
    EXPECT_EQ(rows[2].type, "DMC01,ActivationDelay,0");
    EXPECT_NE(rows[0].image, rows[1].image); // passed and failed look apart

    // The dialog shows the rows under their headers.
    std::vector<std::vector<std::string>> shown;
    // The script must exist before doModal, which returns only when the dialog has ended. The
    // lambda therefore does its checks while the dialog is open.
    ui::test::ModalScript script([&](ui::Dialog& d) {
        auto& dialog = dynamic_cast<RuleResult&>(d);
        ASSERT_NE(dialog.getList(), nullptr);
        const ui::GridModel& grid = dialog.getList()->model();
        for (int r = 0; r < grid.rowCount(); ++r)
            shown.push_back({grid.text(r, 0), grid.text(r, 1), grid.text(r, 2)});
        // Grid row 0 holds the headers, so rows[0] stands in grid row 1. Its image is an index
        // into kImages.
        EXPECT_EQ(grid.cell(1, 0).image, RuleResult::kImages[rows[0].image]);
        // The columns fit their texts: "DMC01,ActivationDelay,0" is wider than "Type".
        EXPECT_GT(grid.colWidth(2), grid.colWidth(0));
        d.endDialog(ui::IDOK);
    });
    RuleResult dialog(nullptr);
    // The dialog gets a plain pointer, so info has to outlive it; both are locals here and the
    // dialog goes first.
    dialog.modelInfo = &info;
    EXPECT_EQ(dialog.doModal(), ui::IDOK);
    // One header line and three rules make four lines, so shown[2] is rows[1], the RangeRule.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"Number", "Class", "Type"}));
    EXPECT_EQ(shown[2], (std::vector<std::string>{"1", "RangeRule", "ITP01,CapturePeriod,0"}));
}

} // namespace
