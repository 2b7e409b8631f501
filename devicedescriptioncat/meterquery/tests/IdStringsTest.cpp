/*
 * Checks how identification strings are validated, read from files in the data folder and turned
 * into labels. Validation takes a raw code and an optional helper or object name, returns
 * validity, fills three output forms and leaves a numeric result to be read by a separate call.
 * The file tests write their files before the meter is chosen, then look strings up through
 * objects() by logical name. The last test joins both halves: strings from a file reach the
 * objects only if they pass validation.
 */
#include <gtest/gtest.h>

#include "base/tests/TraceRecorder.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_IdStringFileInfo.h"
#include "devicedescriptioncat/IdStringValidation.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"
#include "dlms/types/LogicalNameAnalyser.h"

namespace {

using IdStringsTest = MeterTypeTest;

// A null normalised or shortForm means that the output is not compared for that row. The result
// number is no success flag: valid codes give 0, 5 or 13 here, so validity has a field of its own.
struct ParseCase {
    const char* what;
    const char* code;
    bool freeText;
    bool valid;
    int result;
    const char* normalised;
    const char* shortForm;
};

TEST_F(IdStringsTest, ValidationWithoutAFamily)
{
    // Short codes are padded on the left, so 1.8.0 is normalised with three blanks before it.
    // Rejected input can still fill the outputs: nine characters of free text fail with 500 but
    // leave the first eight. "rELAIS 1" passes as a text although free text is not allowed, and
    // loses its blank.
    const ParseCase cases[] = {
        {"three groups", "1.8.0", false, true, 5, "   1.8.0", "1.8.0"},
        {"blanks removed", " 1.8 .0", false, true, 5, "   1.8.0", "1.8.0"},
        {"leading separator", ".0", false, false, 32, nullptr, "0"},
        {"leading separator, three groups", ".1.8.0", false, false, 36, nullptr, "1.8.0"},
        {"two digits in the third group", "1.23.45", false, false, 272, nullptr, nullptr},
        {"with medium and channel", "1-0:1.8.0", false, true, 13, "1-0:  1.8.0", "1-0:1.8.0"},
        {"a character of no class", "1.8*0", false, false, 210, nullptr, "1.80"},
        {"free text of eight", "ABCDEFGH", true, true, 0, "ABCDEFGH", "ABCDEFGH"},
        {"free text of nine", "ABCDEFGHI", true, false, 500, "ABCDEFGH", "ABCDEFGH"},
        {"relay text", "rELAIS 1", false, true, 0, "rELAIS1", "rELAIS1"},
    };
    // Fresh strings per row keep one row's output from satisfying the next. The result is read
    // straight after the call, because it holds only the latest validation.
    for (const ParseCase& c : cases) {
        CString normalised, display, shortForm;
        EXPECT_EQ(IdStringValidation::validateIdString(c.code, normalised, display, shortForm, false, c.freeText,
                                                       nullptr),
                  c.valid)
            << c.what;
        EXPECT_EQ(IdStringValidation::getLastIdStringResult(), c.result) << c.what;
        if (c.normalised != nullptr)
            EXPECT_EQ(normalised, c.normalised) << c.what;
        if (c.shortForm != nullptr)
            EXPECT_EQ(shortForm, c.shortForm) << c.what;
    }
    CString normalised, display, shortForm;
    // The display form sets commas between the single characters of padding or free text, while
    // the code itself stays whole: three blanks and 1.8.0 become " , , ,1.8.0".
    IdStringValidation::validateIdString("1.8.0", normalised, display, shortForm, false, false, nullptr);
    EXPECT_EQ(display, " , , ,1.8.0");
    IdStringValidation::validateIdString("1-0:1.8.0", normalised, display, shortForm, true, false, nullptr);
    EXPECT_EQ(display, " , , ,1.8.0"); // the prefix became one blank
    IdStringValidation::validateIdString("AB1", normalised, display, shortForm, false, true, nullptr);
    EXPECT_EQ(display, "A,B,1");
}

TEST_F(IdStringsTest, ValidationByFamily)
{
    CString normalised, display, shortForm;
    // The letter-F variant reads "." after a two-digit group.
    DD_Helper& f = meter(familyPQR());
    ASSERT_TRUE(f.designation().isVariantLetterF());
    // Without a helper this same code failed with 272, so the variant alone decides.
    EXPECT_TRUE(IdStringValidation::validateIdString("1.23.45", normalised, display, shortForm, false, false, &f));
    EXPECT_EQ(IdStringValidation::getLastIdStringResult(), 9);
    EXPECT_EQ(normalised, "1.23.45");
    // Free text keeps its blanks on P/Q/R.
    EXPECT_TRUE(IdStringValidation::validateIdString("rELAIS 1", normalised, display, shortForm, false, false, &f));
    EXPECT_EQ(normalised, "rELAIS 1");

    // In I the medium and channel go; any ":" or "-" left is invalid.
    DD_Helper& i = meter(familyI());
    // Removing 1-0: leaves 1.8.0, which is valid; from 1-0:1:8 the part 1:8 remains, and its colon
    // fails the code with 388.
    EXPECT_TRUE(IdStringValidation::validateIdString("1-0:1.8.0", normalised, display, shortForm, false, false, &i));
    EXPECT_FALSE(IdStringValidation::validateIdString("1-0:1:8", normalised, display, shortForm, false, false, &i));
    EXPECT_EQ(IdStringValidation::getLastIdStringResult(), 388);

    // The short form of a THD code starts the parser two groups early, so
    // that six digits fit.
    DD_Helper& c = meter(classic());
    EXPECT_TRUE(IdStringValidation::checkIdString("123456", normalised, display, shortForm, false, &c, "THD01"));
    EXPECT_EQ(IdStringValidation::getLastIdStringResult(), 9);
    // The same digits under another object name fail, and the short form keeps just the last five
    // of the six.
    EXPECT_FALSE(IdStringValidation::checkIdString("123456", normalised, display, shortForm, false, &c, "ERT01"));
    EXPECT_EQ(IdStringValidation::getLastIdStringResult(), 286);
    EXPECT_EQ(shortForm, "23456");
}

// A data folder with three identification-string files of the P line: the
// default one, the letter's and the version's.
class IdStringFilesTest : public IdStringsTest {
protected:
    void writeIds(const char* name, const std::string& body)
    {
        writeDataFile(dataFolder + name, DD_IdStringFileInfo::kFormatName, "Param21", body);
    }
};

TEST_F(IdStringFilesTest, FilesLayerPerFirmware)
{
    // The first two entries share a key, and the earlier one wins within a file. The keyword is
    // matched in varying case. The entry without brackets and the one with the keyword Other are
    // not taken, which the lookups of 0100030800FF and 0100040800FF confirm below.
    writeIds("OBIS.ids", "[0100010800FF] IDString \"1.8.1\"\n"
                         "[0100010800FF] IDSTRING \"1.8.9\"\n"
                         "[0100020800FF] idstring = \"2.8.0\"\n"
                         "[acm0800FF] IDString \"m.8.0\"\n"
                         "0100030800FF IDString \"3.8.0\"\n"
                         "[0100040800FF] Other \"4.8.0\"\n");
    writeIds("OBIS_P.ids", "[0100010800FF] IDString \"1.8.2\"\n");
    writeIds("OBIS_P50.ids", "[0100010800FF] IDString \"1.8.3\"\n");

    // The recorder must be in place before the files are loaded, or their messages about
    // duplicates would be missed.
    TraceRecorder trace(*dd->getTracer());
    DD_Helper& h = meter(familyPQR({}, "P50"));
    setText("ERT01.DynamicName.0", "0100010800FF");
    MorivaObject* ert01 = dd->findObjectByName("ERT01");
    // Across files the later one wins, unlike within one file: 1.8.1 gives way to 1.8.2 and that
    // to 1.8.3. The replace messages carry the value being dropped.
    EXPECT_EQ(h.objects().lookupIdString(ert01, CString()), "1.8.3");
    EXPECT_TRUE(trace.has("DLMSId already defined: DLMSId: 0100010800FF   IECId: 1.8.1"));
    EXPECT_TRUE(trace.has("replace existing DLMSId: DLMSId: 0100010800FF   IECId: 1.8.1"));
    EXPECT_TRUE(trace.has("replace existing DLMSId: DLMSId: 0100010800FF   IECId: 1.8.2"));

    // A reload has to discard the earlier layers. P05 matches the letter's file but not the P50
    // one, so 1.8.2 returns; B20 matches neither and falls back to the default file.
    h.objects().reloadIdStrings("P05");
    EXPECT_EQ(h.objects().lookupIdString(ert01, CString()), "1.8.2");
    h.objects().reloadIdStrings("B20");
    EXPECT_EQ(h.objects().lookupIdString(ert01, CString()), "1.8.1");
    // A one-character token stands between the key and the value.
    EXPECT_EQ(h.objects().lookupIdString(ert01, "0100020800FF"), "2.8.0");
    // The placeholder pattern of the object, filled from the logical name.
    EXPECT_EQ(h.objects().lookupIdString(ert01, "0100150800FF"), "21.8.0");
    // Neither the name nor the pattern: the OBIS text, traced.
    MorivaObject* imc01 = dd->findObjectByName("IMC01");
    // IMC01 is used because ERT01 would match the acm0800FF pattern for these keys and never reach
    // the fallback.
    for (const char* key : {"0100030800FF", "0100040800FF"}) {
        EXPECT_EQ(h.objects().lookupIdString(imc01, key), LogicalNameAnalyser(CString(key)).getObisText()) << key;
        EXPECT_TRUE(trace.has(std::string("No IdString found for: IMC01 ") + key));
    }
    // Without a six-octet name there is nothing to look up.
    setText("IMC01.DynamicName.0", "0100");
    EXPECT_EQ(h.objects().lookupIdString(imc01, CString()), "");
    EXPECT_EQ(h.objects().lookupIdString(nullptr, CString()), "");
}

TEST_F(IdStringFilesTest, AMissingFileLeavesTheCache)
{
    writeIds("OBIS.ids", "[0100010800FF] IDString \"1.8.1\"\n");
    DD_Helper& h = meter(classic());
    setText("ERT01.DynamicName.0", "0100010800FF");
    EXPECT_EQ(h.objects().lookupIdString(dd->findObjectByName("ERT01"), CString()), "1.8.1");
    // The load reports failure, and the string cached from OBIS.ids must survive it.
    EXPECT_FALSE(h.objects().loadIdStringFile("NoSuchFile", true));
    EXPECT_EQ(h.objects().lookupIdString(dd->findObjectByName("ERT01"), CString()), "1.8.1");
}

TEST_F(IdStringFilesTest, LabelsAndUpdatedIdStrings)
{
    writeIds("OBIS.ids", "[0100010800FF] IDString \"1.8.0\"\n"
                         "[0100020800FF] IDString \".0\"\n");
    setText("ERT01.IdString.0", "1-0:1.8.0");
    MorivaObject* ert01 = dd->findObjectByName("ERT01");
    // P/Q/R drops both medium and channel, classic drops only the medium and keeps "0:", and the
    // last flag returns the stored text uncut.
    EXPECT_EQ(meter(familyPQR()).objects().getObjectLabel(ert01, 0, false, false, false), "1.8.0");
    EXPECT_EQ(meter(classic()).objects().getObjectLabel(ert01, 0, false, false, false), "0:1.8.0");
    EXPECT_EQ(helper().objects().getObjectLabel(ert01, 0, false, false, true), "1-0:1.8.0");
    setText("ERT01.DynamicName.0", "0100010800FF");
    EXPECT_EQ(helper().objects().getObjectLabel(ert01, 0, true, false, false),
              "[" + LogicalNameAnalyser(CString("0100010800FF")).getObisText() + "] (0:1.8.0)");
    EXPECT_TRUE(helper().objects().showsBField());
    EXPECT_FALSE(meter(familyPQR()).objects().showsBField());

    // Available objects with a valid code get it normalised; the others keep
    // their text.
    DD_Helper& h = meter(classic());
    setText("ERT02.DynamicName.0", "0100020800FF");
    setText("ERT02.IdString.0", "kept");
    setText("ERT03.IdString.0", "kept too");
    // ERT01 maps to 1.8.0 and receives the padded form. ERT02 maps to ".0", which validation
    // rejects, so its text stays; ERT03 has no logical name set yet.
    h.texts().updateIdStrings("ERT01,ERT02,ERT03", false);
    EXPECT_EQ(text("ERT01.IdString.0"), "   1.8.0");
    EXPECT_EQ(text("ERT02.IdString.0"), "kept");
    EXPECT_EQ(text("ERT03.IdString.0"), "kept too");

    setText("ERT03.DynamicName.0", "0100010800FF");
    // The list ends with a comma after its last name, and the comparison is case-sensitive. The
    // single-object search returns the first match, ERT01.
    EXPECT_EQ(h.texts().findObjectsByDynamicName("0100010800FF"), "ERT01,ERT03,");
    EXPECT_EQ(h.texts().findObjectsByDynamicName("0100010800ff"), "");
    EXPECT_EQ(h.activation().findObjectByDynamicName("0100010800FF"), ert01);

    EXPECT_EQ(h.texts().getDisplayTime("CFG01", false), 12);
    h.texts().setDisplayTime("CFG01", 30, false);
    EXPECT_EQ(h.texts().getDisplayTime("CFG01", false), 30);
    EXPECT_EQ(h.texts().getDisplayTime("NOP01", true), 12);
}

} // namespace
