#pragma once
// Element models built from view-model records through the real factory
// over the catalogue meter's element-value objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/tests/HintRecorder.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "viewmodelcat/tests/CatalogueTree.h"

// One record line: kind, key, references, specification, extra tokens,
// then the empty link fields and Lorne number 0.
inline std::string record(const std::string& kind, int key, const std::string& references,
                          const std::string& specification, const std::string& extra = "")
{
    return "  " + kind + " " + std::to_string(key) + " " + references + " \"" + specification + "\" " + extra +
           (extra.empty() ? "" : " ") + "\"\" \"\" \"0\"\r\n";
}

// Counts the value changes a part announces.
class WriteCounter : public HintRecorder {
public:
    int writes() const { return count(HINT_VALUE_CHANGED); }
};

class ElementModelTest : public CatalogueTreeTest {
protected:
    // The records under a root; the tree is released so that notifications
    // flow.
    RootViewModel& build(const std::vector<std::string>& records)
    {
        std::string body = "RootViewModel 65000 " + std::to_string(records.size()) + " \"Meter\" \"\" \"\" \"0\"\r\n";
        for (const std::string& r : records)
            body += r;
        m_root = load(body);
        m_root->releaseNotifications();
        return *m_root;
    }
    NodeModel* node(std::uint32_t key) { return m_root->findByKey(key); }

    template <class Part>
    Part* part(const char* reference)
    {
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(reference, false, false)) << reference;
        auto* found = dynamic_cast<Part*>(info.getPart(0));
        EXPECT_NE(found, nullptr) << reference;
        return found;
    }
    MorivaNumValue* number(const char* reference) { return part<MorivaNumValue>(reference); }

    std::unique_ptr<RootViewModel> m_root;
};
