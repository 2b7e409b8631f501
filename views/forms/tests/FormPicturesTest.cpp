// Pictures of the forms, compared with the committed ones; where the
// layout follows the meter family, one per layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "platform/Clock.h"
#include "viewmodelcat/editors/BitModel.h"
#include "viewmodelcat/editors/LinkedEnumModelEx.h"
#include "viewmodelcat/editors/SimpleModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DemandRegisterModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayFormatModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayListModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/EnergyRegisterModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/CaptureObjectListModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ActiveControlSourcesModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ClockSynchModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ControlMatrixModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DateTimeModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DaylightSavingModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/IntegrationPeriodModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TOUModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "views/forms/timecontrol/ActiveControlSourcesView.h"
#include "views/forms/editors/BitView.h"
#include "views/forms/monitors/CaptureObjectListView.h"
#include "views/forms/timecontrol/ClockSynchView.h"
#include "views/forms/configuration/ConfigurationView.h"
#include "views/forms/timecontrol/ControlMatrixView.h"
#include "views/forms/timecontrol/DateTimeView.h"
#include "views/forms/timecontrol/DaylightSavingView.h"
#include "views/forms/measurement/DemandRegisterView.h"
#include "views/forms/measurement/DisplayFormatView.h"
#include "views/forms/measurement/DisplayListView.h"
#include "views/forms/measurement/EnergyRegisterView.h"
#include "views/forms/timecontrol/IntegrationPeriodView.h"
#include "views/forms/editors/LinkedEnumViewEx.h"
#include "views/forms/measurement/MeasuredQuantityView.h"
#include "views/forms/editors/SimpleView.h"
#include "views/forms/timecontrol/TerminalView.h"
#include "views/forms/timecontrol/TouDlg.h"
#include "views/tests/FormFixture.h"

namespace {

// Compares each form with a committed picture by name. What a picture shows comes from the
// attributes, the meter family and the value text set before the view is built.
class FormPicturesTest : public FormFixture {
protected:
    // The view lives only for this call, so one model can be pictured again after the meter family
    // has changed. A failed ASSERT leaves this helper but not the calling test, which goes on with
    // its next step.
    template <class View, class Model>
    void picture(Model& model, const char* name)
    {
        auto v = form<View>(model);
        ASSERT_TRUE(v);
        ui::test::expectMatchesReference(*v, name);
    }
};

TEST_F(FormPicturesTest, SimpleValueWithItsHint)
{
    // The model gets no value text in this test; the shown value comes from this attribute.
    text("IDN01.VisibleValue.0")->setValue("Plant 7");
    auto m = make<SimpleModel>("IDN01.VisibleValue.0", "TITLE=Name|TEXT=2;20");
    picture<SimpleView>(*m, "simple_view");
}

TEST_F(FormPicturesTest, FlagsOneBelowTheOther)
{
    // Only positions 0, 3 and 10 of the 16 are named, so the picture covers gaps in the numbering
    // as well as an entry marked [RO].
    auto m = make<BitModel>("EVT02.EventMask.0", "TITLE=Events|LENGTH=16|0=(1) Power up|3=(2) Cover open|"
                                                 "10=(3) Fixed[RO]");
    picture<BitView>(*m, "bit_view");
}

TEST_F(FormPicturesTest, ClockSynchronisationByFamily)
{
    // SIT02 refers to SIS02, which is also offered in the ENUM list and named in the last field of
    // the value text, so the three have to be changed together.
    text("SIT02.InputSignal.0")->setValue("SIS02");
    number("SIS02.State.0")->setValue64(1);
    number("ITP02.Length.0")->setValue64(15);
    auto m = make<ClockSynchModel>("CLK01!ITP02.Length.0", "TITLE=Clock|ENUM=NTU01,SIS02");
    m->setValueString("|02:30|15|5|SIS02");
    picture<ClockSynchView>(*m, "clock_synch_view");
    // The family changes under an existing model; the second picture comes from a new view on that
    // model with its value text untouched.
    meter(familyI({}, "I05"));
    picture<ClockSynchView>(*m, "clock_synch_view_family_i");
}

// Unlike the clock test, this one makes a separate model for each family, after meter() has set
// the family.
TEST_F(FormPicturesTest, ControlSourcesByFamily)
{
    meter(classic({{7, 'X'}, {9, 'C'}}, "B32"));
    auto standard = make<ActiveControlSourcesModel>("ACS01.ActiveControlSource.0", "TITLE=Active Control Sources");
    picture<ActiveControlSourcesView>(*standard, "active_control_sources_view");
    meter(familyPQR({{9, 'C'}, {24, 'T'}}));
    auto pqr = make<ActiveControlSourcesModel>("ACS01.ActiveControlSource.0", "TITLE=Active Control Sources");
    picture<ActiveControlSourcesView>(*pqr, "active_control_sources_view_pqr");
}

// The value text depends on the family: 9 fields for the classic meter and 11 for the PQR one,
// whose last two are appended.
TEST_F(FormPicturesTest, IntegrationPeriodByFamily)
{
    meter(classic({{6, 'P'}}, "B23"));
    // From here on the name hides the fixture's classic() helper, so the call that sets the meter
    // has to stand before it.
    auto classic = make<IntegrationPeriodModel>("ITP02!LDP01!LDP03", "TITLE=Period");
    classic->setValueString("15|1|0|0|0|0|0|9|0");
    picture<IntegrationPeriodView>(*classic, "integration_period_view");
    meter(familyPQR({{6, 'P'}, {7, 'T'}}, "P05"));
    auto pqr = make<IntegrationPeriodModel>("ITP02!LDP01!LDP03", "TITLE=Period");
    pqr->setValueString("15|1|0|0|0|0|0|9|0|0|0");
    picture<IntegrationPeriodView>(*pqr, "integration_period_view_pqr");
}

// Each round gives the same meter another firmware version with matching start addresses, then
// builds a model and a view of its own. The electrical values are written once and hold for all
// rounds.
TEST_F(FormPicturesTest, MeterConfigurationByFirmware)
{
    // Declared outside the loop, so it outlives the models that are given its address.
    RootViewModel root(dd.get(), "", false);
    // A transformer-operated meter on 3 x 58/100 V with In 5 A, Imax 10 A
    // and 10000 imp/kWh, as it comes from the factory.
    number("CFG01.NominalVoltageRange.0")->setValue64(0);
    number("CFG01.NominalVoltage.0")->setValue64(58);
    // The two currents are list codes, 2 for 5 A and 6 for 10 A, whereas the voltage of 58 and the
    // 10000 pulses are plain numbers.
    number("CFG01.BasicCurrent.0")->setValue64(2);
    number("PRV01.MaximumCurrent.0")->setValue64(6);
    number("CFG01.ActivePulseNbr.0")->setValue64(10000);
    number("CFG01.ReactivePulseNbr.0")->setValue64(10000);
    // The memory split each firmware's meter holds: the default event-log
    // and stored-value pages, 3500 pages of the second load profile and
    // the rest for the first (start addresses of the stored values, the
    // event log and the two load profiles).
    struct Meter {
        const char* version;
        const char* picture;
        std::int64_t storedValues, eventLog, loadProfile, loadProfile2;
    };
    // On B31 and B40 the starts rise in the order of the fields, so the first load profile of B31
    // reaches over 1118362 - 98806 = 1019556 addresses. On B20 the event log comes first, at 0. A
    // wrong start changes the split the form has to show.
    const Meter meters[] = {{"B20", "configuration_view_b20", 2893, 0, 7364, 0},
                            {"B31", "configuration_view_b31", 91694, 96012, 98806, 1118362},
                            {"B40", "configuration_view_b40", 128270, 132588, 141732, 1149350}};
    for (const auto& [version, name, storedValues, eventLog, loadProfile, loadProfile2] : meters) {
        SCOPED_TRACE(version);
        // All four starts are rewritten in each round, before the model is made, so none is left
        // over from the version before.
        number("STV01.MemoryStartAddress.0")->setValue64(storedValues);
        number("EVL01.MemoryStartAddress.0")->setValue64(eventLog);
        number("LDP01.MemoryStartAddress.0")->setValue64(loadProfile);
        number("LDP03.MemoryStartAddress.0")->setValue64(loadProfile2);
        identity("BxM41CPTSCMDO.2407 LR2STvGsarhsPPNAGL", version);
        ModelInfo info(dd.get());
        ASSERT_TRUE(info.setReferences("CFG01!PRV01!EVL01!STV01!LDP01!LDP03!CLK01!MMS01!DMM01", false, false));
        ConfigurationModel model(info, "TITLE=Configuration", &root);
        model.releaseNotifications();
        model.prepare(true);
        auto v = form<ConfigurationView>(model);
        ASSERT_TRUE(v);
        // Done before the picture because it also settles the layout: on firmware before B32 it
        // hides the smart grid group and moves other groups up.
        v->enableControls(true);
        ui::test::pump();
        ui::test::expectMatchesReference(*v, name);
        // The view goes first, then the posted work runs while the model, a local of this round,
        // is still alive. Left for later, that work would outlast the model.
        v.reset();
        runPostedConfigurationWork();
    }
}

// The energy model is pictured twice, first on a classic meter and at the end on family I. The
// switch comes last because it would affect the demand and quantity pictures too.
TEST_F(FormPicturesTest, RegistersByFamily)
{
    meter(classic({{5, 'C'}, {6, 'P'}, {12, 'O'}}, "B33"));
    text("ERG07.DynamicName.0")->setValue("0101010801FF");
    // Activates the quantities, the signal and the registers that the specifications and
    // attributes below refer to, before any of the models is made.
    dd->getHelper()->activation().setObjectsActive("MQT01,MQT02,CTS01,CAD01,CAD02");
    const char* spec = "TITLE=Energy|TYPE=SECONDARY|MEASURED=MQT01,MQT02|SIGNALS=ALW01,CTS01";
    auto energy = make<EnergyRegisterModel>("ERG07", spec);
    // Both MQT01 and ALW01 have to occur in the MEASURED and SIGNALS lists of the specification
    // above.
    energy->setValueString("MQT01|0|0|ALW01|1");
    picture<EnergyRegisterView>(*energy, "energy_register_view");
    text("MDR01.DynamicName.0")->setValue("0101010600FF");
    // Links the demand register to CAD01, one of the active objects. This model is given no value
    // text, so its picture rests on the attributes.
    text("MDR01.ObservedRegister.0")->setValue("CAD01");
    auto demand = make<DemandRegisterModel>("MDR01!CDR01", "TITLE=Maximum demand|MEASURED=MQT01,MQT02|SIGNALS=ALW01,CTS01");
    picture<DemandRegisterView>(*demand, "demand_register_view");
    text("ERT01.DynamicName.0")->setValue("0101010800FF");
    text("MQT01.DynamicName.0")->setValue("0101018000FF");
    auto quantity = make<MeasuredQuantityModel>("MQT01!ERT01!CAD01!LAD01", "TITLE=Active import");
    quantity->setValueString("1|9|0|4|0");
    picture<MeasuredQuantityView>(*quantity, "measured_quantity_view");
    meter(familyI({}, "I05"));
    picture<EnergyRegisterView>(*energy, "energy_register_view_family_i");
}

TEST_F(FormPicturesTest, DisplayFormatAndItsPreview)
{
    meter(classic({{5, 'C'}, {6, 'P'}}, "B40"));
    auto m = make<DisplayFormatModel>("IVG03!PRV01!IVG03.PrePointDigits.0!IVG03.PostPointDigits.0",
                                      "TITLE=Format|TYPE=ENERGY_NORMAL|SCALER=FULL");
    m->setValueString("8|3|k");
    // Built here and not through picture(), because the second comparison needs an item of the
    // same view.
    auto v = form<DisplayFormatView>(*m);
    ASSERT_TRUE(v);
    ui::test::expectMatchesReference(*v, "display_format_view");
    // The LCD face is the program's own, so the digits look alike everywhere.
    ui::test::expectMatchesReference(*v->item(DisplayFormatView::kPreviewId), "display_format_preview");
}

TEST_F(FormPicturesTest, DisplayListOfTheCatalogueMeter)
{
    // The registers with the catalogue's values: logical names,
    // identification strings and measured quantities.
    std::filesystem::copy_file(QUORLA_SOURCE_DIR "/testdata/models/Param21.def", m_root + "/data/Param21.def");
    // Reads the file just copied, so the copy must come first. Without an overwrite option
    // copy_file() fails on an existing target, which means the data folder must not hold the file
    // yet.
    ASSERT_TRUE(dd->applyDefaultValues("Param21"));
    // Set after the defaults, so nothing they write can replace the identity.
    pqr("P05");
    dd->getHelper()->activation().setObjectsActive("ERT01,ERT02,ERT03,ERT04,IDN01,CLK01,END01,LDP01,ITP01");
    auto display = make<DisplayListModel>("DPL01!LDP01", "TITLE=List|TYPE=AUTOSCROLL|ELEMENTS=ERT01,ERT02,ERT03,ERT04,"
                                                          "IDN01,CLK01");
    // Takes two of the six ELEMENTS, which leaves four that are offered but not chosen.
    display->setValueString("ERT01,ERT02|1|0");
    picture<DisplayListView>(*display, "display_list_view");
}

TEST_F(FormPicturesTest, CaptureObjectList)
{
    dd->getHelper()->activation().setObjectsActive("ERT01,ERT02,ERT03,ERT04,IDN01,CLK01,END01,LDP01,ITP01");
    meter(classic({{6, 'P'}, {8, 'S'}, {17, '7'}}, "B21"));
    auto capture = make<CaptureObjectListModel>(
        "LDP01!ITP01", "TITLE=Load Profile|TYPE=LOADPROFILE|EXTTYPE=DRAGDROP|ELEMENTS=ERT01,ERT02,CLK01");
    // Each entry is an object and a number joined by a dash. EVT01 is neither among the ELEMENTS
    // nor active, so the picture also covers an entry the form does not offer.
    capture->setValueString("CLK01-2,EVT01-18,ERT01-2|10|0");
    picture<CaptureObjectListView>(*capture, "capture_object_list_view");
}

TEST_F(FormPicturesTest, MeterClockByMode)
{
    // The PC's time as the labels show it: fixed, in UTC.
    const char* zone = std::getenv("TZ");
    // Copied because setenv() may invalidate the text that getenv() returned. Afterwards the
    // pointer only tells whether TZ was set at all, which differs from set but empty.
    const std::string savedZone = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // Read as Unix seconds this is 14:30:00 in UTC. The clock is a local object, so the global
    // pointer to it has to be cleared before the test ends.
    platform::FixedWallClock clock(1709649000);
    platform::setWallClockForTesting(&clock);
    auto m = make<DateTimeModel>("CLK01.SynchronisationSource.0", "TITLE=Clock");
    // No value text has been set yet, which gives the system time picture; the text set next gives
    // the manual one. A failure inside picture() returns here, so the clock and the time zone are
    // restored in any case.
    picture<DateTimeView>(*m, "date_time_view_system_time");
    m->setValueString("07E80401010C0000FF8000FF");
    picture<DateTimeView>(*m, "date_time_view_manual");
    platform::setWallClockForTesting(nullptr);
    if (zone)
        setenv("TZ", savedZone.c_str(), 1);
    else
        unsetenv("TZ");
    // Makes the C library read TZ again; without it later tests in this process would keep working
    // in UTC.
    tzset();
}

// Attribute and TYPE are the same in both specifications. Only the number of values differs: three
// are drawn as radios, five as a list.
TEST_F(FormPicturesTest, LinkedEnumerationAsRadiosAndAsList)
{
    number("CFG01.Control.0")->setValue64(1);
    auto radios = make<LinkedEnumModelEx>("CFG01.Control.0", "TITLE=Choice|ENUMVALUES=off,on,auto|TYPE=");
    picture<LinkedEnumViewEx>(*radios, "linked_enum_view_ex_radios");
    auto list = make<LinkedEnumModelEx>("CFG01.Control.0", "TITLE=Choice|ENUMVALUES=a,b,c,d,e|TYPE=");
    picture<LinkedEnumViewEx>(*list, "linked_enum_view_ex_list");
}

TEST_F(FormPicturesTest, TerminalWithItsLorneTexts)
{
    meter(familyPQR({{14, '2'}, {15, '4'}}));
    text("SIT01.InputSignal.0")->setValue("SIS01");
    auto m = make<TerminalModel>("TRM22", "TITLE=Terminal |TYPE=T1-2|EXTTYPE=Lorne|INPUTSIGNALS=SIS01,SIS02,SIS03");
    m->prepare(true);
    // "|" separates the fields and "~" the parts within one. The text chooses SIS03, one of the
    // INPUTSIGNALS, although SIT01 holds SIS01.
    m->setValueString("IN~SIS03|0|2~X1|Y2");
    picture<TerminalView>(*m, "terminal_view");
}

// The letter at position 32 of the designation selects the calendar, and each one gets its own
// default rule, model and picture.
TEST_F(FormPicturesTest, DaylightSavingByCalendar)
{
    for (const auto& [calendar, name] : {std::pair<char, const char*>{'G', "daylight_saving_view"},
                                         std::pair<char, const char*>{'J', "daylight_saving_view_jalali"}}) {
        SCOPED_TRACE(name);
        meter(familyPQR({{32, calendar}}));
        // The rule is one text whose first field is the begin and whose second is the end; both go
        // to the clock object before the model is made.
        const std::vector<CString> rule = valueText::split(DaylightSavingModel::defaultRule(calendar == 'G'));
        text("CLK01.DaylightSavingBegin.0")->setValue(rule[0]);
        text("CLK01.DaylightSavingEnd.0")->setValue(rule[1]);
        number("CLK01.TimeShifting.0")->setValue64(60);
        number("CLK01.DaylightSavingEnable.0")->setValue64(1);
        auto m = make<DaylightSavingModel>("CLK01", "TITLE=DST");
        m->prepare(true);
        picture<DaylightSavingView>(*m, name);
    }
}

TEST_F(FormPicturesTest, TariffCalendar)
{
    meter(familyPQR({{7, 'T'}, {32, 'G'}}));
    auto m = make<TOUModel>("TOU01", "TITLE=Tariff|TYPE=190");
    // Written before prepare(), so the model is prepared with a calendar already in place.
    m->writeDefaultCalendar();
    m->prepare(true);
    picture<TouDlg>(*m, "tou_dlg");
}

TEST_F(FormPicturesTest, ControlMatrixRows)
{
    meter(classic());
    for (const auto& [type, name] : {std::pair<const char*, const char*>{"AND", "control_matrix_view_and"},
                                     std::pair<const char*, const char*>{"OR", "control_matrix_view_or"}}) {
        SCOPED_TRACE(name);
        auto m = make<ControlMatrixModel>("CTS02.Matrix.0!CTS02.Mode.0",
                                          (std::string("TITLE=Signal|TYPE=") + type).c_str());
        // The matrix is "21" followed by 22 zeros, 24 characters in all, with the mode as second
        // field. Both types get the same text, so the pictures differ by type alone.
        m->setValueString(CString("21") + std::string(22, '0').c_str() + "|1");
        picture<ControlMatrixView>(*m, name);
    }
}

} // namespace
