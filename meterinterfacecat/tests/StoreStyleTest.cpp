#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/SetOldStyleStore.h"

namespace {

// The flag keywords that the object text stream writes for a part that is
// touched, flagged and a field parameter.
std::string flagWords()
{
    MorivaUInt16 part;
    part.setTouched(true);
    part.setFlagged(true);
    part.setFieldParam(true);
    std::ostringstream out;
    part.writeFlags(out, 0);
    std::string words;
    std::istringstream in(out.str());
    for (std::string word; in >> word;)
        words += (words.empty() ? "" : " ") + word;
    return words;
}

bool startsWith(const std::string& text, const std::string& head)
{
    return text.rfind(head, 0) == 0;
}

TEST(StoreStyle, ApplicationGuardReducesAndVisitorGuardRestoresTheFullStore)
{
    const SetOldStyleStore application(false, true);
    EXPECT_EQ(flagWords(), "ASW_Defined FieldParam");
    {
        // Compare, block and field-parameter visitors: the full store.
        const SetOldStyleStore visitor(false);
        const std::string full = flagWords();
        EXPECT_TRUE(startsWith(full, "ASW_Defined FieldParam Flag Flags ")) << full;
        {
            const SetOldStyleStore oldStyle(true);
            EXPECT_EQ(flagWords(), "ASW_Defined");
            const SetOldStyleStore oldStyleNoFlags(true, false);
            EXPECT_EQ(flagWords(), "ASW_Defined");
        }
        EXPECT_EQ(flagWords(), full);
    }
    EXPECT_EQ(flagWords(), "ASW_Defined FieldParam");
}

} // namespace
