// Pictures of the configuration forms of the second-generation families,
// compared with the committed ones.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "viewmodelcat/resourcemodelbased/configuration/CommunicationUnitTables.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationCUModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelOKA.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelQJ.h"
#include "views/forms/configuration/ConfigurationCUView.h"
#include "views/forms/configuration/ConfigurationOKAView.h"
#include "views/forms/configuration/HardwareConfigQJView.h"
#include "views/forms/configuration/SoftwareConfigQJView.h"
#include "views/forms/configuration/tests/ConfigurationFormFixture.h"

namespace {

// Each test writes a meter identity and then hands picture() a view type, a model type and the
// name of a reference picture. The base fixture supplies dd and root.
class FamilyConfigurationPicturesTest : public ConfigurationFormFixture {
protected:
    void TearDown() override
    {
        // The tables are reached through static calls, so what one test loaded would still be
        // there for the next one.
        CommunicationUnitTables::forget();
        ConfigurationFormFixture::TearDown();
    }
    // Builds the model over the references, puts the form on it and compares the drawn form with
    // the picture called name. With shownText null the form keeps what the model filled in. A
    // failed ASSERT leaves just this function, so a test with two pictures goes on to the second.
    template <class View, class Model>
    void picture(const char* references, const char* name, const char* shownText = nullptr)
    {
        ModelInfo info(dd.get());
        ASSERT_TRUE(info.setReferences(references, false, false));
        Model model(info, "TITLE=Configuration", root.get());
        model.releaseNotifications();
        auto v = form<View>(model);
        ASSERT_TRUE(v);
        if (shownText)
            v->refreshFromModel(shownText);
        v->enableControls(true);
        ui::test::pump();
        ui::test::expectMatchesReference(*v, name);
        // The view goes while the model is still alive, and the posted work then runs with the
        // form already gone.
        v.reset();
        runPostedConfigurationWork();
    }
};

TEST_F(FamilyConfigurationPicturesTest, OkaMeter)
{
    identity("IxM11APTSC0000000000lR2 40", "I06");
    picture<ConfigurationOKAView, ConfigurationOKAModel>("CFG01!PRV01!EVL01!STV01!MMS01", "configuration_oka_view",
                                                         "0|M|I06|1|2|2|5|9|P|0202|Z|4|4|230|0|0|1000|1|1||Type I");
}

TEST_F(FamilyConfigurationPicturesTest, QJMeterHardwareAndSoftware)
{
    identity("QJRM0205AHS40000", "H03", "80CPSDOLFRQTaV4HtPisnLGa");
    picture<HardwareConfigQJView, HardwareConfigQJModel>("CFG01", "hardware_config_qj_view");
    picture<SoftwareConfigQJView, SoftwareConfigQJModel>("CFG01!CLK01", "software_config_qj_view");
}

TEST_F(FamilyConfigurationPicturesTest, CommunicationUnit)
{
    std::ifstream in(QUORLA_SOURCE_DIR "/resources/cu/CommunicationUnit.txt", std::ios::binary);
    // The output stream is a temporary, closed at the end of this statement, so the copy is
    // complete before anything below reads it.
    std::ofstream(m_root + "/data/CommunicationUnit.txt", std::ios::binary) << in.rdbuf();
    CommunicationUnitTables::forget();
    identity("P3A40CPTSCMDO030000000000000000000000000", "P05");
    text("CFG02.ConfigurationId.0")->setValue("D.A1MD");
    text("CFG02.SoftwareVersion.0")->setValue("D10");
    // Comes after both values are set, so that the refresh sees the new identifier and version.
    dd->refreshHelper();
    picture<ConfigurationCUView, ConfigurationCUModel>("CFG02!CST02", "configuration_cu_view",
                                                       "D.A1MD|D10|V22bis|A|RS232|CS|0|CU-A1 /+    ");
}

} // namespace
