// Pictures of the configuration forms of the Tav, Plyma and Belmora
// families, compared with the committed ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationBelmoraModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationPlymaModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVModel.h"
#include "views/forms/configuration/ConfigurationBelmoraView.h"
#include "views/forms/configuration/ConfigurationPlymaView.h"
#include "views/forms/configuration/ConfigurationTAVView.h"
#include "views/tests/FormFixture.h"

namespace {

// Takes one reference picture per call: picture() describes the meter in the device description,
// builds a root and a model of the family on it, shows the form and compares it under the given
// name. The view and model types are template arguments, so one body serves the three families.
class ConfigurationFamilyPicturesTest : public FormFixture {
protected:
    template <class View, class Model>
    void picture(const char* designation, const char* version, const char* references, const char* name,
                 std::initializer_list<std::pair<const char*, std::int64_t>> numbers = {})
    {
        // The root is declared before the model, so it is destroyed after it; the model keeps
        // company with its address from construction on.
        RootViewModel root(dd.get(), "", false);
        identity(designation, version);
        // The numbers are written before the model is built and prepared, so that it starts from
        // the wanted ratings. A family that passes none, as Plyma does, is shown with the values
        // the fixture meter already has.
        for (const auto& [path, value] : numbers)
            number(path)->setValue64(value);
        ModelInfo info(dd.get());
        // A failed ASSERT here leaves only this call of picture(), and the test goes on with the
        // next family.
        ASSERT_TRUE(info.setReferences(references, false, false));
        Model model(info, "TITLE=Configuration", &root);
        root.setConfigurationModel(&model);
        model.releaseNotifications();
        model.prepare(true);
        {
            // The inner block ends the form's life while its model and root still exist.
            auto v = form<View>(model);
            ASSERT_TRUE(v);
            ui::test::pump();
            ui::test::expectMatchesReference(*v, name);
        }
        // Work posted by the configuration must run before this function returns, because the
        // model and the root on its stack go then.
        runPostedConfigurationWork();
    }
};

TEST_F(ConfigurationFamilyPicturesTest, OneFormPerFamily)
{
    picture<ConfigurationTAVView, ConfigurationTAVModel>("P3M41CPTSCMDO004170L44SVtsftIlrbGFhLcVaS64lr", "P06",
                                                         "CFG01!PRV01!DMM01!MMS01!CLK01!LDP01!LDP03",
                                                         "configuration_tav_view_p06",
                                                         {{"CFG01.NominalVoltage.0", 230},
                                                          {"CFG01.NominalVoltageRange.0", 2},
                                                          {"CFG01.BasicCurrent.0", 2},
                                                          {"PRV01.MaximumCurrent.0", 7},
                                                          {"CFG01.ActivePulseNbr.0", 10000}});
    picture<ConfigurationPlymaView, ConfigurationPlymaModel>("M.MA2CBa", "M40", "CFG01!PRV01",
                                                             "configuration_plyma_view_m40");
    picture<ConfigurationBelmoraView, ConfigurationBelmoraModel>("06.MG2D111Bp2s", "T24", "CFG01!SOT02!SVP01",
                                                                 "configuration_belmora_view_t24");
}

} // namespace
