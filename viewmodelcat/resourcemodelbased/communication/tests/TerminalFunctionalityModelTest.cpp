/*
 * Checks how TerminalFunctionalityModel treats the function stored in TFN01.Function.0, depending
 * on the board in the meter's identity. onBoard() builds the meter and the model for one board;
 * the tests then compare availability, the rule check, the function stored by prepare(), the value
 * text and the print.
 */
#include <gtest/gtest.h>

#include "viewmodelcat/resourcemodelbased/communication/TerminalFunctionalityModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

using TfnModel = TerminalFunctionalityModel;

class TerminalFunctionalityTest : public MonitorModelTest {
protected:
    void SetUp() override
    {
        MonitorModelTest::SetUp();
        // The board's own choice.
        setNumber("TFN01.Num.0.0", 0);
    }
    std::unique_ptr<TfnModel> onBoard(char board)
    {
        // The board is the character at position 21 of the identity, so each call describes a new
        // meter before the model is made.
        meter(familyPQR({{21, board}}, "P05"));
        return make<TfnModel>("TFN01", "TITLE=Terminal");
    }
};

TEST_F(TerminalFunctionalityTest, TheBoardDecidesWhatTheTerminalMayServe)
{
    // The choice goes to TFN01.Num.0.0 and the function to TFN01.Function.0; the last column is
    // the function after prepare(). On board 4, choice 0 turns function 2 into CS and choice 1
    // turns function 1 into S0, but choice 7 selects neither, so 2 stays and the check fails.
    struct Case {
        char board;
        int choice;
        int function;
        bool available;
        bool passes;
        int stored;
    } const cases[] = {
        // Board 4 offers CS and S0; its own choice replaces another function.
        {'4', 1, 1, true, true, TfnModel::S0},
        {'4', 0, 2, true, true, TfnModel::Cs},
        {'4', 7, 2, true, false, 2},
        {'4', 0, TfnModel::S0, true, true, TfnModel::S0},
        // Boards 3, 5 and 6 fix the function.
        {'3', 0, 1, false, false, TfnModel::Cs},
        {'6', 0, 1, false, false, TfnModel::S0},
        {'5', 0, 1, false, true, TfnModel::MBus},
        // The others want their own number.
        {'2', 0, 1, false, false, 1},
        {'2', 0, 2, false, true, 2},
    };
    for (const Case& c : cases) {
        setNumber("TFN01.Num.0.0", c.choice);
        setNumber("TFN01.Function.0", c.function);
        const auto model = onBoard(c.board);
        EXPECT_EQ(model->evaluateAvailable(), c.available) << c.board << c.function;
        EXPECT_EQ(model->checkRules(), c.passes) << c.board << c.function;
        // This has to be read before prepare(), which is the call that may replace the function.
        EXPECT_EQ(valueOf("TFN01.Function.0"), c.function) << "answers write nothing";
        model->prepare(false);
        EXPECT_EQ(valueOf("TFN01.Function.0"), c.stored) << c.board << c.function;
    }
    EXPECT_EQ(onBoard('4')->getComBoardNumber(), 4);
}

TEST_F(TerminalFunctionalityTest, TheValueTextIsTheFunctionCode)
{
    setNumber("TFN01.Function.0", 2);
    const auto model = onBoard('2');
    EXPECT_EQ(model->getValueString(), "2");
    for (const char* text : {"x", "", "2x"}) {
        model->setValueString(text);
        EXPECT_EQ(valueOf("TFN01.Function.0"), 2) << text;
    }
    // Function 1 is stored although the check refuses it on board 2, as the table of the first
    // test shows.
    model->setValueString("1");
    EXPECT_EQ(valueOf("TFN01.Function.0"), 1) << "the limits are the check's";
    // On an object other than TFN01 the value text is empty.
    EXPECT_EQ(make<TfnModel>("IDC01", "TITLE=Terminal")->getValueString(), "");
}

TEST_F(TerminalFunctionalityTest, ThePrintNamesTheFunction)
{
    struct Case {
        int function;
        const char* print;
    } const cases[] = {{1, "Terminal\tRS232"}, {3, "Terminal\tCS"}, {5, "Terminal\tM-Bus"}, {0, "Terminal\t"}};
    for (const Case& c : cases) {
        setNumber("TFN01.Function.0", c.function);
        const auto model = onBoard('2');
        EXPECT_EQ(model->printText(), c.print);
        CString line = c.print;
        // The one-line text is the print with the tab replaced, so function 0, which has no name,
        // gives "Terminal = " with nothing after it.
        line.Replace("\t", " = ");
        EXPECT_EQ(model->getOneLineText(), line);
    }
}

} // namespace
