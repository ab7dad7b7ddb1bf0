// The coin labels: the plain display rewrites on every change, the counting
// display counts earnings up in timed steps of game time and jumps on
// spending, and two earnings in a row end at the second total.
#include "engine/CoinsCounter.h"
#include "engine/coin/CoinsInfo.h"
#include "engine/coin/TotalCoinsCountText.h"
#include "engine/coin/TotalCoinsText.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::coin::CoinsInfo;
using engine::coin::TotalCoinsCountText;
using engine::coin::TotalCoinsText;

namespace {

// Checks coin labels by changing a shared balance and watching the text that results as frames
// run. Each test gets its own world, one label and a balance of 1500; a display component is put
// on the label's object and wired to both. The balance raises its event at once, while counted
// steps need frames to pass, so the tests run a first frame to start things before they earn or
// spend. A counter can also be driven directly, without a display.
class CoinDisplaysTest : public ::testing::Test {
protected:
    CoinDisplaysTest() {
        coins->_data.totalCoins = 1500;
        label = &world.create("Balance").addComponent<platform::Text>();
    }

    // The label and balance are set only after the component is added, so a test must run a frame
    // after this call before it relies on what the display shows.
    template <class Display> Display& display() {
        auto& d = label->object().addComponent<Display>();
        d._textTotalCoins = label;
        d._coinsInfo = coins;
        return d;
    }

    struct Change {
        double time;
        std::string text;
    };
    // Runs frames of 1/60 s for about this many game seconds, noting each new text.
    std::vector<Change> run(double seconds) {
        std::vector<Change> changes;
        std::string last = label->text();
        const double until = world.time().time() + seconds;
        // The small margin keeps rounding in the summed frame times from adding one frame more at
        // the end.
        while (world.time().time() < until - 1e-9) {
            loop.runFrame(1.0 / 60.0);
            // Text is compared after a whole frame, so rewriting the same text is not noted, and
            // of several writes in one frame only the last is.
            if (label->text() != last) {
                last = label->text();
                changes.push_back({world.time().time(), last});
            }
        }
        return changes;
    }
    static std::vector<std::string> texts(const std::vector<Change>& changes) {
        std::vector<std::string> out;
        for (const auto& c : changes) {
            out.push_back(c.text);
        }
        return out;
    }

    platform::World world;
    platform::FrameLoop loop{world};
    std::shared_ptr<CoinsInfo> coins = std::make_shared<CoinsInfo>();
    platform::Text* label = nullptr;
};

} // namespace

TEST_F(CoinDisplaysTest, ThePlainDisplayStartsAbbreviatedAndShowsEveryChangeInFull) {
    display<TotalCoinsText>();
    loop.runFrame(1.0 / 60.0);
    EXPECT_EQ(label->text(), "1.50K");
    coins->AddCoins(100);
    EXPECT_EQ(label->text(), "1600");
    coins->BuyProduct(1000);
    EXPECT_EQ(label->text(), "600");
}

TEST_F(CoinDisplaysTest, ADestroyedDisplayLeavesTheBalanceEvent) {
    auto& d = display<TotalCoinsCountText>();
    loop.runFrame(1.0 / 60.0);
    EXPECT_EQ(coins->_onUpdate.size(), 1u);
    world.destroy(&d);
    loop.runFrame(1.0 / 60.0);
    // The subscription is checked after a further frame, once the destruction has been carried
    // out; the earning that follows must then leave the label as it was.
    EXPECT_EQ(coins->_onUpdate.size(), 0u);
    coins->AddCoins(10);
    EXPECT_EQ(label->text(), "1.50K");
}

TEST_F(CoinDisplaysTest, AnEarningCountsUpInStepsOfTheUpdateTime) {
    auto& d = display<TotalCoinsCountText>();
    loop.runFrame(1.0 / 60.0);
    coins->_data.totalCoins = 900; // below a thousand, so every step shows in full
    // Writing the balance directly raises no event, so the counter is replaced by one that starts
    // from the same 900. Otherwise it would count from 1500.
    d.counter = std::make_unique<engine::CoinsCounter>(label, 900, 1.0f, 0.1f);
    const double start = world.time().time();
    coins->AddCoins(100);
    EXPECT_EQ(d.counter->stepSize(), 11);
    std::vector<Change> changes = run(1.5);
    // Nine steps of 11 lead from 900 to 999; a tenth full step would give 1010, so it is cut to
    // the target of 1000, which is shown abbreviated.
    EXPECT_EQ(texts(changes), (std::vector<std::string>{"911", "922", "933", "944", "955", "966",
                                                        "977", "988", "999", "1.00K"}));
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // A step can only land on a frame, so it may come up to one frame of 1/60 s away from its
        // multiple of 0.1 s.
        EXPECT_NEAR(changes[i].time - start, 0.1 * static_cast<double>(i + 1), 1.0 / 60.0 + 1e-6);
    }
    EXPECT_FALSE(d.counter->isCounting());
    EXPECT_EQ(d.counter->totalCoins(), 1000);
}

TEST_F(CoinDisplaysTest, TheCountFollowsGameTimeNotRealTime) {
    auto& d = display<TotalCoinsCountText>();
    loop.runFrame(1.0 / 60.0);
    world.time().setTimeScale(0.0f);
    coins->AddCoins(100);
    for (int i = 0; i < 120; ++i) {
        loop.runFrame(1.0 / 60.0);
    }
    // Two real seconds without game time: nothing moved.
    EXPECT_EQ(d.counter->totalCoins(), 1500);
    EXPECT_TRUE(d.counter->isCounting());

    // At half speed the one-second count takes two real seconds.
    world.time().setTimeScale(0.5f);
    int frames = 0;
    // The limit of 1000 frames ends the loop even if the count never finishes.
    while (d.counter->isCounting() && frames < 1000) {
        loop.runFrame(1.0 / 60.0);
        ++frames;
    }
    EXPECT_NEAR(frames, 120, 2);
    EXPECT_EQ(d.counter->totalCoins(), 1600);
    EXPECT_EQ(label->text(), "1.60K");
}

TEST_F(CoinDisplaysTest, SpendingDuringACountStopsItAndShowsTheNewBalanceAtOnce) {
    auto& d = display<TotalCoinsCountText>();
    loop.runFrame(1.0 / 60.0);
    coins->AddCoins(5000);
    // Stops partway through the one-second count, so spending meets a count with steps still to
    // come.
    run(0.35);
    EXPECT_TRUE(d.counter->isCounting());
    coins->BuyProduct(6000);
    EXPECT_EQ(label->text(), "500");
    EXPECT_FALSE(d.counter->isCounting());
    // A step left over from the stopped count would show up here as a change of text.
    EXPECT_TRUE(run(1.5).empty());
    EXPECT_EQ(label->text(), "500");
}

TEST_F(CoinDisplaysTest, TwoEarningsInARowEndAtTheSecondTotalNeverAbove) {
    auto& d = display<TotalCoinsCountText>();
    loop.runFrame(1.0 / 60.0);
    coins->_data.totalCoins = 0;
    d.counter = std::make_unique<engine::CoinsCounter>(label, 0, 1.0f, 0.1f);
    coins->AddCoins(500);
    // About two steps of the first count have run when the second earning arrives, so the new
    // count starts from a value between 0 and 500 and must end at 800.
    run(0.25);
    coins->AddCoins(300);
    int highest = 0;
    for (const Change& c : run(2.0)) {
        // std::stoi stops at the decimal point, so a text such as 1.20K would read as 1 and hide
        // an overshoot.
        if (c.text.find('K') == std::string::npos) {
            highest = std::max(highest, std::stoi(c.text));
        } else {
            highest = 1000000; // anything abbreviated is above 800
        }
    }
    EXPECT_EQ(label->text(), "800");
    EXPECT_EQ(highest, 800);
    EXPECT_FALSE(d.counter->isCounting());
    EXPECT_EQ(d.counter->totalCoins(), 800);
}

TEST_F(CoinDisplaysTest, ACountToTheShownValueTakesOneStepOfOne) {
    engine::CoinsCounter counter(label, 40, 1.0f, 0.1f);
    loop.runFrame(1.0 / 60.0);
    // With no distance to cover the step is still 1, but the value is held at the target: the
    // label gets 40, not 41, and the count ends.
    counter.UpdateCount(40, 0);
    EXPECT_EQ(counter.stepSize(), 1);
    std::vector<Change> changes = run(1.0);
    EXPECT_EQ(texts(changes), std::vector<std::string>{"40"});
    EXPECT_FALSE(counter.isCounting());
}

TEST_F(CoinDisplaysTest, HugeCountsStayInsideTheIntegerRange) {
    engine::CoinsCounter counter(label, -2000000000, 0.1f, 0.4f);
    loop.runFrame(1.0 / 60.0);
    counter.UpdateCount(2147483647, 1);
    // The distance is 4147483647, more than a 32-bit integer holds, so the step is held at the
    // largest one. One step gives 147483647, and a second would pass the limit, so it must stop at
    // the target.
    EXPECT_EQ(counter.stepSize(), 2147483647);
    run(1.0);
    EXPECT_EQ(counter.totalCoins(), 2147483647);
    EXPECT_EQ(label->text(), "2.15B");
}

TEST_F(CoinDisplaysTest, ACounterThatGoesAwayLeavesItsPendingUpdatesHarmless) {
    auto counter = std::make_unique<engine::CoinsCounter>(label, 0, 1.0f, 0.1f);
    loop.runFrame(1.0 / 60.0);
    counter->UpdateCount(100, 100);
    counter.reset();
    // Set after the counter is gone, so a late write by one of its pending updates would replace
    // this text.
    label->setText("kept");
    run(0.5);
    EXPECT_EQ(label->text(), "kept");
}
