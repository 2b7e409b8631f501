/*
 * Checks how communication layers find each other downwards and pass news upwards. setLowerLayer
 * builds the path that getInterface searches by category, while attachUpperLayer makes a layer
 * hear the one below it. An observer on the top layer counts what gets through. The other tests
 * cover circles, an upper layer destroyed first and the error a layer keeps.
 */
#include <gtest/gtest.h>

#include "comm/layer/InterfaceBase.h"

#include "comm/layer/SerialPhysicalInterface.h"

namespace {

// Counts what reaches the top of a chain.
class CountingObserver : public AdvObserver {
public:
    void updateWithHint(AdvSubject* source, const Hint* hint) override
    {
        ++calls;
        lastSource = source;
        lastHint = hint;
    }
    int calls = 0;
    AdvSubject* lastSource = nullptr;
    const Hint* lastHint = nullptr;
};

// DLMS over HDLC over a serial line, each below the other.
struct Chain {
    SerialPhysicalInterface serial{"SerialCommCat", 0};
    InterfaceBase hdlc{"HDLCCat"};
    InterfaceBase dlms{"DLMSCat"};
    // A test about news attaches the upper layers itself. The members are destroyed in reverse
    // order, so no layer outlives the one it points down to.
    Chain()
    {
        hdlc.setLowerLayer(&serial);
        dlms.setLowerLayer(&hdlc);
    }
};

TEST(InterfaceBaseTest, FindsLayersOfTheChainByCategory)
{
    Chain chain;
    // An empty category gives the next lower layer. Names are compared with case, and the search
    // doesn't go up.
    const struct {
        InterfaceBase* from;
        const char* category;
        InterfaceBase* expected;
    } cases[] = {
        {&chain.dlms, "", &chain.hdlc},
        {&chain.hdlc, "", &chain.serial},
        {&chain.serial, "", nullptr},
        {&chain.dlms, "DLMSCat", &chain.dlms},
        {&chain.dlms, "HDLCCat", &chain.hdlc},
        {&chain.dlms, "SerialCommCat", &chain.serial},
        {&chain.hdlc, "DLMSCat", nullptr},
        {&chain.dlms, "NetworkCat", nullptr},
        {&chain.dlms, "hdlccat", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.from->getInterface(c.category), c.expected) << c.from->getCategoryName() << " / " << c.category;
}

TEST(InterfaceBaseTest, OwnCategoryWinsOverALowerLayerWithTheSameOne)
{
    InterfaceBase lower("WrapperCat");
    InterfaceBase upper("WrapperCat");
    upper.setLowerLayer(&lower);
    EXPECT_EQ(upper.getInterface("WrapperCat"), &upper);
}

TEST(InterfaceBaseTest, RefusesALowerLayerThatClosesACircle)
{
    Chain chain;
    EXPECT_FALSE(chain.serial.setLowerLayer(&chain.dlms));
    EXPECT_FALSE(chain.serial.setLowerLayer(&chain.serial));
    EXPECT_EQ(chain.serial.getLowerLayer(), nullptr);
    // A search for an absent category has to reach the end of the chain, which a circle wouldn't
    // have.
    EXPECT_EQ(chain.dlms.getInterface("ModemCat"), nullptr);
}

TEST(InterfaceBaseTest, NewsOfTheBottomLayerTravelsUpWithoutItsHint)
{
    Chain chain;
    chain.serial.attachUpperLayer(&chain.hdlc);
    chain.hdlc.attachUpperLayer(&chain.dlms);
    CountingObserver window;
    chain.dlms.AdvSubject::attach(&window, static_cast<InterThreadNotifyPost*>(nullptr));

    const Hint hint(7);
    // Each layer passes the news on in its own name: the window sees dlms as the source, not
    // serial.
    chain.serial.notify(&chain.serial, &hint);
    EXPECT_EQ(window.calls, 1);
    EXPECT_EQ(window.lastSource, &chain.dlms);
    EXPECT_EQ(window.lastHint, nullptr);

    chain.hdlc.detachUpperLayer(&chain.dlms);
    chain.serial.notify();
    EXPECT_EQ(window.calls, 1);
    // The window is destroyed before the chain, so it is taken off while both still exist.
    chain.dlms.AdvSubject::detach(&window);
}

TEST(InterfaceBaseTest, AnUpperLayerThatGoesFirstLeavesTheLowerOneSafe)
{
    InterfaceBase lower("SerialCommCat");
    {
        InterfaceBase upper("HDLCCat");
        lower.attachUpperLayer(&upper);
        EXPECT_EQ(lower.getObserverCount(), 1);
    }
    EXPECT_EQ(lower.getObserverCount(), 0);
    // With the count at 0, this call can't reach the destroyed layer.
    lower.notify();
}

TEST(InterfaceBaseTest, ErrorStateCarriesTheCategoryAndTheBaseHasNoExtras)
{
    InterfaceBase layer("HDLCCat");
    EXPECT_EQ(layer.getCategoryName(), "HDLCCat");
    EXPECT_EQ(layer.getCategory(), "HDLCCat");
    EXPECT_EQ(layer.getTracer(), nullptr);
    layer.addError(3);
    layer.addError(5);
    EXPECT_TRUE(layer.hasError());
    // The first error is the one reported, 3 and not the later 5.
    EXPECT_EQ(layer.getErrorCode(), 3u);
    EXPECT_EQ(layer.getLastErrorCategory(), "HDLCCat");
}

} // namespace
