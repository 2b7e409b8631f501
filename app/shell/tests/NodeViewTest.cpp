/*
 * Checks how a node view builds its two labels and lets go of its model, and how a burst of
 * triggers is gathered into one notification. LabelModel hands the view fixed texts, so each table
 * row states the input beside the tree and print label it must give. CountingObserver is called on
 * the notifier's thread while the test waits on its condition variable, so its counters are read
 * and written under its lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "app/shell/DelayNotify.h"
#include "app/shell/NodeView.h"
#include "viewmodelcat/framework/NodeModel.h"

namespace {

class LabelModel : public NodeModel {
public:
    CString getValueString() const override { return value; }
    void setValueString(const CString& text) override { value = text; }
    CString expandLinkText() const override { return link; }
    CString getOneLineText() const override { return value; }
    CString printText() const override { return print; }

    CString value;
    CString link;
    CString print;
};

struct LabelCase {
    const char* help;
    const char* title;
    const char* link;
    const char* value;
    const char* print;
    const char* treeLabel;
    const char* printLabel;
};

TEST(NodeViewTest, LabelsJoinHelpTitleLinkAndValue)
{
    // Row two traced: help "7 : ", title "A&&B" without its ampersands, link "L1" framed by
    // blanks, then " = " and the value give "7 : AB L1  = 5". The print label stops before the
    // equals sign, and a print text that does not start with the title is appended to it, as in
    // "TariffRates".
    const LabelCase cases[] = {
        {"", "Volt&age", "", "230", "", "Voltage = 230", "Voltage"},
        // Two blanks before the equals sign: the link text is framed by them.
        {"7 : ", "A&&B", "L1", "5", "", "7 : AB L1  = 5", "7 : AB L1 "},
        {"", "Plain", "", "", "", "Plain", "Plain"},
        {"", "", "", "9", "", "9", ""},
        // A print text that starts with the title replaces it.
        {"", "Tariff", "", "", "Tariff 1\r\nTariff 2", "Tariff", "Tariff 1\r\nTariff 2"},
        {"", "Tariff", "", "", "Rates", "Tariff", "TariffRates"},
    };
    for (const LabelCase& c : cases) {
        LabelModel model;
        model.setHelpText(c.help);
        model.setTitle(c.title);
        model.link = c.link;
        model.value = c.value;
        model.print = c.print;
        NodeView view(&model, nullptr);
        EXPECT_EQ(view.treeLabel(), c.treeLabel) << c.title;
        EXPECT_EQ(view.printLabel(), c.printLabel) << c.title;
    }
}

TEST(NodeViewTest, ForgetsItsModelWhenTheModelGoes)
{
    auto model = std::make_unique<LabelModel>();
    model->setTitle("Gone");
    NodeView view(model.get(), nullptr);
    EXPECT_TRUE(view.hasModel());
    // A notification before the item exists changes nothing.
    model->notify();
    // The view outlives its model here and was given a raw pointer, so hasModel must turn false
    // without any call to the view.
    model.reset();
    EXPECT_FALSE(view.hasModel());
    EXPECT_EQ(view.viewTypeCode(), 0);
}

// Counts the notifications that reach it (on the notifier's thread).
class CountingObserver : public AdvObserver {
public:
    void updateWithHint(AdvSubject* source, const Hint* hint) override
    {
        std::lock_guard<std::mutex> hold(lock);
        ++count;
        lastSource = source;
        lastHint = hint ? hint->getId() : -1;
        changed.notify_all();
    }
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;
    AdvSubject* lastSource = nullptr;
    int lastHint = 0;
};

TEST(DelayNotifyTest, ABurstOfTriggersGivesOneNotificationWithTheLastTrigger)
{
    CountingObserver observer;
    AdvSubject first;
    AdvSubject second;
    {
        DelayNotify notifier(30);
        notifier.attach(&observer);
        const Hint one(1);
        const Hint two(2);
        for (int i = 0; i < 5; ++i)
            notifier.updateWithHint(&first, &one);
        notifier.updateWithHint(&second, &two);
        {
            std::unique_lock<std::mutex> hold(observer.lock);
            // Waiting releases the lock, which lets updateWithHint run. The five seconds are an
            // upper limit; the wait ends with the first notification.
            ASSERT_TRUE(observer.changed.wait_for(hold, std::chrono::seconds(5), [&] { return observer.count > 0; }));
            // Quiet for three delays more: nothing else comes.
            observer.changed.wait_for(hold, std::chrono::milliseconds(90), [&] { return observer.count > 1; });
            EXPECT_EQ(observer.count, 1);
            EXPECT_EQ(observer.lastSource, &second);
            EXPECT_EQ(observer.lastHint, 2);
        }
        // Reached with the lock given up by the inner block, so a notification under way can
        // finish.
        notifier.detach(&observer);
    }
}

} // namespace
