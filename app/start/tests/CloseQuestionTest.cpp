// A document window closed right after an edit that was typed but not yet
// left: every way of closing writes the edit first and asks about saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/start/tests/ProgramRoadSupport.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace devicedocsTest {
namespace {

class CloseQuestionTest : public ProgramWindowsTest {
public:
    using ProgramWindowsTest::child;
    using ProgramWindowsTest::frame;

protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        writeFactoryDocument();
        start();
    }
};

constexpr const char* kQuestion =
    "The document Factory Tree : Factory.ldd was modified.\nShall the changes be saved now?\n";

struct CloseCase {
    const char* name;
    std::function<void(CloseQuestionTest&)> close;
};

// The user types a new voltage and, still in the field, closes: the
// question comes with the edit in the document; Cancel keeps the window,
// No closes it.
TEST_F(CloseQuestionTest, ClosingRightAfterTypingAsksAboutTheTypedValue)
{
    const CloseCase cases[] = {
        {"the window's close box", [](CloseQuestionTest& t) { ui::test::closeWindow(*t.child()); }},
        {"File → Close", [](CloseQuestionTest& t) { ASSERT_TRUE(ui::test::pickMenuItem(t.frame(), 57602)); }},
        {"the program's close box", [](CloseQuestionTest& t) { ui::test::closeWindow(t.frame()); }},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(openDocument(work + "Factory.ldd"));
        ServiceDeviceDoc* doc = document();
        clickItem(itemNamed("NominalVoltage"));
        ui::Window* edit = editShowing("230");
        ASSERT_NE(edit, nullptr) << shownEdits();
        ui::test::click(*edit);
        ui::test::key(*edit, 'A', ui::MOD_CONTROL);
        ui::test::type(*edit, "231");
        ui::test::pump();
        ASSERT_FALSE(doc->isModified()) << "the value is still in the field";

        buttons.push_back(ui::IDCANCEL);
        c.close(*this);
        ui::test::pump();
        EXPECT_EQ(boxes, std::vector<std::string>{kQuestion});
        boxes.clear();
        buttons.clear();
        if (m_app->getDocTemplate()->getDocuments() != std::vector<BaseDoc*>{doc}) {
            ADD_FAILURE() << "Cancel keeps it open";
            continue;
        }
        auto* voltage = dynamic_cast<MorivaNumValue*>(doc->getDeviceDescription()->findPart("CFG01.NominalVoltage.0"));
        ASSERT_NE(voltage, nullptr);
        EXPECT_EQ(voltage->getValue64(), 231);

        buttons.push_back(ui::IDNO);
        c.close(*this);
        ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }))
            << ::testing::PrintToString(boxes);
        EXPECT_EQ(boxes, std::vector<std::string>{kQuestion});
        boxes.clear();
    }
}

} // namespace
} // namespace devicedocsTest
