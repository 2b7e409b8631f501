#pragma once
// The kit of the family configuration forms' tests: a root for the
// configuration models, whose posted work is run before they go, and the
// inputs of a form that a user could still change.
#include <initializer_list>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "views/tests/FormFixture.h"

class ConfigurationFormFixture : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        root = std::make_unique<RootViewModel>(dd.get(), "", false);
    }
    void TearDown() override
    {
        runPostedConfigurationWork();
        releaseForm();
        root.reset();
        FormFixture::TearDown();
    }
    // The form and its model go before the root.
    virtual void releaseForm() {}

    // The visible, enabled inputs of the form's content, but the ones named;
    // inputs counts every visible one looked at.
    static std::vector<int> enabledInputs(const ResourceView& v, std::initializer_list<int> skipped, int& inputs)
    {
        std::vector<int> enabled;
        inputs = 0;
        for (ui::Window* w : v.getContentDialog()->getChildren()) {
            bool skip = w->getClassName() == "Static" || !w->isVisible();
            for (int id : skipped)
                skip = skip || w->getId() == id;
            if (skip)
                continue;
            ++inputs;
            if (w->isEnabled())
                enabled.push_back(w->getId());
        }
        return enabled;
    }

    std::unique_ptr<RootViewModel> root;
};
