#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupModel.h"
#include "views/forms/communication/CommunicationSetupView.h"
#include "views/forms/tests/ScriptedModel.h"

using namespace ui;

namespace {

using View = CommunicationSetupView;
using Model = ScriptedModel<CommunicationSetupModel>;

// P/Q/R, firmware P06, board 1: the electrical port has the handshake lines
// with DSR and the access protection.
const Identity kBoard1 = familyPQR({{20, 'M'}, {21, '1'}}, "P06");
constexpr const char* kElectrical = "IEC02.Protocol.0!IEC02!IEC01!IEC03!HDL02!MCD03!CST01";
constexpr const char* kOptical = "CFG01.InitialProtocols.0!IEC01!IEC02!IEC03!HDL02";
// dlms at 9600, lines on, a buffer of 128, IEC protection.
constexpr const char* kDlms = "4|4|4|0|0|1|1|1|1|1|128|1|0|20";

class CommunicationSetupViewTest : public ScriptedFormTest {
protected:
    std::unique_ptr<Model> port(const char* type, const char* text = kDlms, const char* references = kElectrical,
                                const Identity& identity = kBoard1)
    {
        meter(identity);
        number("IEC02.Num.0.4")->setValue64(0);
        return scripted<CommunicationSetupModel>(references, ("TITLE=Port|TYPE=" + std::string(type)).c_str(), text);
    }
};

TEST_F(CommunicationSetupViewTest, EachProtocolCodeChecksItsRadioAndComesBackUnchanged)
{
    struct Case {
        int code;
        int radio;
    } const cases[] = {{0, View::Dlms}, {1, View::Iec}, {2, View::Autodetect}, {3, View::Dlt645}, {4, View::Iec60870}};
    auto m = port("ELECTRICAL");
    auto v = form<View>(*m);
    ASSERT_TRUE(v);
    for (const Case& c : cases) {
        const std::string text = "4|4|4|" + std::to_string(c.code) + "|0|1|1|1|1|1|128|1|0|20";
        refresh(*v, *m, text.c_str());
        EXPECT_EQ(v->getProtocolRadio(), c.radio) << c.code;
        EXPECT_EQ(field(v->getValueString(), 3), std::to_string(c.code)) << c.code;
    }
    // An empty buffer size is a field: the protection after it stays put.
    refresh(*v, *m, "4|4|4|0|0|1|1|1|1|1||1|0|20");
    EXPECT_EQ(item(*v, View::kBufferId).getText(), "");
    EXPECT_TRUE(checked(*v, View::kIecProtectionId));
    EXPECT_FALSE(checked(*v, View::kHdlcProtectionId));
    EXPECT_EQ(field(v->getValueString(), 13), "20");
}

TEST_F(CommunicationSetupViewTest, ClickingAutodetectSendsCode2AndPresetsTheStartRate)
{
    auto m = port("ELECTRICAL");
    auto v = form<View>(*m);
    ASSERT_TRUE(v);
    ASSERT_TRUE(item(*v, View::kAutodetectId).isVisible());
    ASSERT_TRUE(item(*v, View::kAutodetectId).isEnabled());
    clickOn(item(*v, View::kIecId));
    ASSERT_FALSE(m->sent.empty());
    EXPECT_EQ(field(m->lastSent(), 3), "1");
    clickOn(item(*v, View::kAutodetectId));
    EXPECT_EQ(field(m->lastSent(), 3), "2");
    EXPECT_EQ(field(m->lastSent(), 0), "0");
    // The kept field and the lines travel unchanged.
    EXPECT_EQ(field(m->lastSent(), 9), "1");
    EXPECT_EQ(field(m->lastSent(), 6), "1");
}

TEST_F(CommunicationSetupViewTest, OnlyTheRowsOfTheProtocolShowPackedUnderTheFirstRow)
{
    auto m = port("ELECTRICAL");
    auto v = form<View>(*m);
    ASSERT_TRUE(v);
    // dlms: the transmission rate in the first row, the buffer below it.
    const int first = topOf(*v, View::kStartRateId);
    const int step = topOf(*v, View::kBufferId) - first;
    ASSERT_GT(step, 10);
    EXPECT_FALSE(visible(*v, View::kStartRateId));
    EXPECT_FALSE(visible(*v, View::kMaxRateId));
    EXPECT_TRUE(visible(*v, View::kRateId));
    EXPECT_EQ(topOf(*v, View::kRateId), first);
    EXPECT_TRUE(visible(*v, View::kBufferId));
    EXPECT_EQ(topOf(*v, View::kResponseId), first + 2 * step);

    clickOn(item(*v, View::kIecId));
    EXPECT_TRUE(visible(*v, View::kStartRateId));
    EXPECT_TRUE(visible(*v, View::kMaxRateId));
    EXPECT_FALSE(visible(*v, View::kRateId));
    EXPECT_EQ(topOf(*v, View::kMaxRateId), first + step);
    EXPECT_GE(topOf(*v, View::kBufferId), first + 2 * step);

    // Many refreshes place everything where the first did.
    const int access = topOf(*v, View::kAccessGroupId);
    const int buffer = topOf(*v, View::kBufferId);
    for (int i = 0; i < 3; ++i)
        refresh(*v, *m, i % 2 ? kDlms : "1|4|4|1|0|1|1|1|1|1|128|1|0|20");
    EXPECT_EQ(topOf(*v, View::kAccessGroupId), access);
    EXPECT_EQ(topOf(*v, View::kBufferId), buffer);
    EXPECT_EQ(topOf(*v, View::kStartRateId), first);
}

TEST_F(CommunicationSetupViewTest, AFixedProtocolDecidesWhichRadiosAndRateBoxesStayEditable)
{
    struct Case {
        const char* type;
        bool radios, start, others;
    } const cases[] = {
        {"ELECTRICAL", true, true, true},
        // Autodetect fixed: only the start rate stays open.
        {"AUTO,ELECTRICAL", false, true, false},
        {"IEC,ELECTRICAL", false, false, false},
        {"PROTOCOL_READONLY,ELECTRICAL", false, true, true},
    };
    for (const Case& c : cases) {
        auto m = port(c.type);
        auto v = form<View>(*m);
        ASSERT_TRUE(v);
        for (int id : {View::kAutodetectId, View::kIecId, View::kDlmsId})
            EXPECT_EQ(item(*v, id).isEnabled(), c.radios) << c.type << " " << id;
        EXPECT_EQ(item(*v, View::kStartRateId).isEnabled(), c.start) << c.type;
        EXPECT_EQ(item(*v, View::kMaxRateId).isEnabled(), c.others) << c.type;
        EXPECT_EQ(item(*v, View::kRateId).isEnabled(), c.others) << c.type;
    }
}

TEST_F(CommunicationSetupViewTest, HandshakeBoxesShowTheLinesAndClearWhereThereAreNone)
{
    {
        auto m = port("ELECTRICAL");
        auto v = form<View>(*m);
        ASSERT_TRUE(v);
        for (int id : {View::kDtrId, View::kCtsId, View::kDsrId}) {
            EXPECT_TRUE(visible(*v, id)) << id;
            EXPECT_TRUE(checked(*v, id)) << id;
        }
        clickOn(item(*v, View::kDtrId));
        EXPECT_EQ(field(m->lastSent(), 6), "0");
        EXPECT_EQ(field(m->lastSent(), 8), "1");
    }
    // The optical port has no lines: every box clears, DSR too.
    auto m = port("OPTICAL", kDlms, kOptical);
    auto v = form<View>(*m);
    ASSERT_TRUE(v);
    EXPECT_FALSE(visible(*v, View::kHandshakeGroupId));
    const CString sent = v->getValueString();
    for (std::size_t i : {6u, 7u, 8u})
        EXPECT_EQ(field(sent, i), "0") << i;
    EXPECT_FALSE(visible(*v, View::kAccessGroupId));
}

} // namespace

namespace {

TEST_F(CommunicationSetupViewTest, TheOpticalPortOfATVariantMeterSpeaksIec)
{
    auto m = port("OPTICAL", kDlms, kOptical, familyPQR({{21, '1'}}, "P05", 'Q'));
    auto v = form<View>(*m);
    ASSERT_TRUE(v);
    test::pump();
    EXPECT_EQ(v->getProtocolRadio(), View::Iec);
    EXPECT_FALSE(visible(*v, View::kDlmsId));
    EXPECT_FALSE(visible(*v, View::kAutodetectId));
    ASSERT_FALSE(m->sent.empty()) << "the forced protocol is reported";
    EXPECT_EQ(field(m->lastSent(), 3), "1");
}

} // namespace
