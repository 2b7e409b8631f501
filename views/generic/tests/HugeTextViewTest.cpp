#include <gtest/gtest.h>

#include "views/generic/HugeTextView.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/AtomicFile.h"
#include "platform/DataProtection.h"
#include "views/tests/ElementViewFixture.h"

namespace {

namespace fs = std::filesystem;

class HugeTextViewTest : public ElementViewFixture {
protected:
    static std::string fileText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

} // namespace

TEST_F(HugeTextViewTest, BoxFillsThePaneAndTheTextKeepsItsLineBreaks)
{
    build({viewRecord("HugeText", 10, "EMV01.TextValue.0", "Notes")});
    node(10)->setValueString("one\r\ntwo");
    HugeTextView& v = show<HugeTextView>(10);
    const int pane = m_pane.getRect().height();
    EXPECT_EQ(v.textBox()->getRect(), (ui::Rect{20, 20, 740, std::max(pane - 80, 160) + 20}));
    EXPECT_EQ(ui::test::shownText(*v.textBox()), "one\ntwo");
    EXPECT_EQ(v.getValueString(), "one\r\ntwo");
    EXPECT_FALSE(v.isModified());

    ui::test::click(*v.textBox());
    ui::test::key(*v.textBox(), ui::VK_END, ui::MOD_CONTROL);
    ui::test::type(*v.textBox(), "!");
    EXPECT_TRUE(v.isModified());
    EXPECT_EQ(v.getValueString(), "one\r\ntwo!");
}

TEST_F(HugeTextViewTest, ExportWritesTheTextShownAsItStands)
{
    build({viewRecord("HugeText", 10, "EMV01.TextValue.0", "Notes")});
    node(10)->setValueString("a\r\nb");
    HugeTextView& v = show<HugeTextView>(10);
    ui::test::click(*v.textBox());
    ui::test::key(*v.textBox(), ui::VK_END, ui::MOD_CONTROL);
    ui::test::type(*v.textBox(), "c");

    const std::string path = m_root + "/notes.txt";
    write("CurrentDirectory", "ExportFiles", m_root.c_str());
    ui::test::FileDialogScript dialog({ui::FileDialogResult{true, {path}, 0}});
    ui::test::click(*v.exportButton());
    ASSERT_EQ(dialog.requests().size(), 1u);
    EXPECT_EQ(dialog.requests()[0].fileName, "Notes");
    EXPECT_EQ(dialog.requests()[0].folder, m_root);
    EXPECT_EQ(fileText(path), "a\r\nbc");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0600)) << "the description's data";
    // Not applied: the model still has its own text.
    EXPECT_EQ(node(10)->getValueString(), "a\r\nb");

    // Cancelled: nothing is written.
    ui::test::FileDialogScript cancel({ui::FileDialogResult{}});
    std::remove(path.c_str());
    ui::test::click(*v.exportButton());
    EXPECT_FALSE(std::ifstream(path).good());
}

TEST_F(HugeTextViewTest, AnExportThatCannotBeWrittenSaysSoAndLeavesTheOldFile)
{
    build({viewRecord("HugeText", 10, "EMV01.TextValue.0", "Notes")});
    node(10)->setValueString("new");
    HugeTextView& v = show<HugeTextView>(10);
    const std::string path = m_root + "/notes.txt";
    std::ofstream(path, std::ios::binary) << "old";
    for (const std::string& target : {path, m_root + "/missing/notes.txt"}) {
        const platform::FullDiskForTesting full;
        ui::test::FileDialogScript dialog({ui::FileDialogResult{true, {target}, 0}});
        ui::test::MessageBoxScript box({ui::IDOK});
        ui::test::click(*v.exportButton());
        ASSERT_EQ(box.requests().size(), 1u) << target;
        EXPECT_NE(box.requests()[0].text.find("Cannot write the export file " + target), std::string::npos)
            << box.requests()[0].text;
        EXPECT_EQ(box.requests()[0].type & ui::MB_ICONMASK, ui::MB_ICONSTOP);
    }
    EXPECT_EQ(fileText(path), "old");
}

TEST_F(HugeTextViewTest, APasswordIsTypedMaskedAndItsExportHoldsTheMaskOwnerOnly)
{
    part<MorivaVisibleString>("FCP01.AMRPW.0")->setValue("Sesam4711");
    build({viewRecord("HugeText", 10, "FCP01.AMRPW.0", "Password")});
    HugeTextView& v = show<HugeTextView>(10);
    EXPECT_EQ(ui::test::shownText(*v.textBox()).find_first_of("Sesam4711"), std::string::npos);
    ui::test::click(*v.textBox());
    ui::test::key(*v.textBox(), ui::VK_END);
    ui::test::type(*v.textBox(), "!");
    EXPECT_EQ(v.getValueString(), "Sesam4711!");
    // A long one pasted is kept whole, as the text it is.
    const std::string pasted(300, 'k');
    ui::test::key(*v.textBox(), 'A', ui::MOD_CONTROL);
    ui::test::setClipboardText(pasted);
    ui::test::key(*v.textBox(), 'V', ui::MOD_CONTROL);
    EXPECT_EQ(v.getValueString(), CString(pasted));

    const std::string path = m_root + "/password.txt";
    std::ofstream(path, std::ios::binary) << "old";
    fs::permissions(path, fs::perms(0644));
    ui::test::FileDialogScript dialog({ui::FileDialogResult{true, {path}, 0}});
    ui::test::click(*v.exportButton());
    EXPECT_EQ(fileText(path), platform::MASKED_SECRET_TEXT);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0600));
}
