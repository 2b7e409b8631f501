// Pictures of the monitor and communication forms, compared with the
// committed ones; where rows collapse by meter family, one per layout.
#include <gtest/gtest.h>

#include "viewmodelcat/resourcemodelbased/communication/CommunicationTimeModel.h"
#include "viewmodelcat/resourcemodelbased/communication/ShortMessageModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/EventModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/OperatingTimeModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorModel.h"
#include "views/forms/monitors/CurrentMonitorView.h"
#include "views/forms/monitors/EventView.h"
#include "views/forms/monitors/GeneralMonitorView.h"
#include "views/forms/communication/ModemTimeWindowView.h"
#include "views/forms/monitors/OperatingTimeView.h"
#include "views/forms/communication/ShortMessageView.h"
#include "views/forms/monitors/VoltageMonitorView.h"
#include "views/forms/tests/ScriptedModel.h"

namespace {

// Each test sets the meter and the parts' values first and then calls picture, because the form is
// built inside that call.
class MonitorFormPicturesTest : public ScriptedFormTest {
protected:
    // Builds the model and the form afresh and compares the form with the reference called name.
    // The form is declared after the model, so it is destroyed first and never outlives the model
    // it was built on. A failed ASSERT leaves only this function, so the pictures that follow in
    // the same test are still compared.
    template <class View, class Model>
    void picture(const char* references, const char* spec, const char* text, const char* name)
    {
        auto m = scripted<Model>(references, spec, text);
        auto v = form<View>(*m);
        ASSERT_TRUE(v);
        ui::test::expectMatchesReference(*v, name);
    }
};

TEST_F(MonitorFormPicturesTest, VoltageMonitorWithAndWithoutThePrimaryColumn)
{
    constexpr const char* kGroup = "IMC01!IMC02!IDN01!IDN02!IDN03!IVV01!CFG01.NominalVoltage.0";
    meter(classic({{2, 'M'}, {32, 'P'}}, "B32"));
    // The product is 6553600: 100 in the upper 16 bits and 0 in the lower 16.
    number("PRV01.VoltageRatio.0")->setValue64(100 * 65536);
    picture<VoltageMonitorView, VoltageMonitorModel>(kGroup, "TITLE=Voltage Monitor", "230|0|115|80|50|0",
                                                     "voltage_monitor_view");
    // The meter is changed between the two pictures, so the second form is laid out for the P/Q/R
    // family. The voltage ratio set above is not reset.
    meter(familyPQR({}, "P05"));
    picture<VoltageMonitorView, VoltageMonitorModel>(kGroup, "TITLE=Voltage Monitor|TYPE=UNBALANCED",
                                                     "230|0|30|30|50|0", "voltage_monitor_view_unbalanced_pqr");
}

TEST_F(MonitorFormPicturesTest, CurrentMonitorRowsByFamily)
{
    constexpr const char* kGroup = "IMC01!IMC02!IDN01!IDN02!IMC08!IMC09";
    meter(classic({{2, 'M'}}, "B32"));
    picture<CurrentMonitorView, CurrentMonitorModel>(kGroup, "TITLE=Overcurrent", "250|100|10|0",
                                                     "current_monitor_view");
    // Cut below the thresholds: the editors do not show.
    meter(familyPQR({}, "P05"));
    // This form gets other references than the one above, IMC04 to IMC07 in place of IMC01, IMC02,
    // IDN01 and IDN02; only IMC08 and IMC09 are common to both.
    picture<CurrentMonitorView, CurrentMonitorModel>("IMC04!IMC05!IMC06!IMC07!IMC08!IMC09", "TITLE=Overcurrent",
                                                     "250|100|10|1",
                                                     "current_monitor_view_pqr");
}

TEST_F(MonitorFormPicturesTest, OperatingTimeRowsByFamily)
{
    // Set once for both pictures, which differ in the meter and in the last field of the value
    // text, 1 and then 0.
    text("OTR01.DynamicName.0")->setValue("0000600800FF");
    meter(familyPQR({}, "P05"));
    picture<OperatingTimeView, OperatingTimeModel>("OTR01", "TITLE=Hours", "ALW01|1|1", "operating_time_view_pqr");
    meter(classic({}, "B32"));
    picture<OperatingTimeView, OperatingTimeModel>("OTR01", "TITLE=Hours", "ALW01|1|0", "operating_time_view");
}

TEST_F(MonitorFormPicturesTest, ShortMessageAndModemWindow)
{
    meter(familyPQR({{34, 'A'}}, "P05"));
    // The number 0123 and the word ALARM appear twice, inside the command in the second field and
    // as fields of their own. The closing bar leaves an empty last field. The codes in angle
    // brackets are plain characters of this literal, not control characters.
    picture<ShortMessageView, ShortMessageModel>("SMS01!CFG02.Modemtype.0", "TITLE=Short Message",
                                                 "Z<0D>+CMGF=1<0D>|+CMGS=0123<0D>ALARM<1A>|1|5|0123|ALARM|1|0|",
                                                 "short_message_view");
    // A weekly window that runs past midnight: Tuesday (02) at 22:00, hour 16 in hexadecimal, to
    // Wednesday (03) at 02:00.
    picture<ModemTimeWindowView, CommunicationTimeModel>(
        "CTW01.StartTime.0!CTW01.EndTime.0", "Window", "FFFFFFFF02160000FF8000FF|FFFFFFFF03020000FF8000FF",
        "modem_time_window_view");
}

TEST_F(MonitorFormPicturesTest, GeneralMonitorEditorsAndTheEventRow)
{
    meter(familyPQR({}, "Q01", 'Q'));
    number("CFG01.NominalVoltage.0")->setValue64(230);
    picture<GeneralMonitorView, GeneralMonitorModel>("GMM01!GMM02!DEL10", "TITLE=Undervoltage|TYPE=UV_CURRENT",
                                                     "184|60|6554|1|16384", "general_monitor_view_uv_current");
    // The same three references serve both pictures. The TYPE and the value text change, and this
    // text has four fields where the one above has five.
    picture<GeneralMonitorView, GeneralMonitorModel>("GMM01!GMM02!DEL10", "TITLE=Overvoltage|TYPE=OVERVOLTAGE",
                                                     "2530|60|0|1", "general_monitor_view_overvoltage");
    picture<EventView, EventModel>("EVT01", "TITLE=Voltage L1|HIDE=4|READONLY=3", "1|0|1|0|2", "event_view");
}

} // namespace
