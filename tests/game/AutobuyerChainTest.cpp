// The autobuyer chain on a three-step fixture: A makes ticks, B makes A
// levels, C makes B levels. The controllers join the main scene through the
// frame's content builders, as the game registers them.

#include "FixtureChain.h"
#include "FrameFixture.h"

#include "engine/core/GameObject.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/autobuyers/AutoBuyerModelExtensions.h"
#include "game/events/EventsController.h"
#include "game/gears/EnhancementOrbsController.h"
#include "game/gears/GearsController.h"
#include "game/prestige/PrestigeController.h"
#include "game/save/PrestigeModel.h"
#include "game/save/SaveGameController.h"
#include "game/ticks/TicksController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using game::AutoBuyerController;
using game::BaseAutoBuyerSO;
using game::SaveGameController;
using numbers::BigDouble;

// Handlers and singleton instances are static and outlive a test. Several tests below add handlers
// that capture a local counter by reference, so a handler still registered when a later test
// raises the event would write to a dead variable. A new controller or static event used in these
// tests needs its line here too.
ticks::test::StaticReset economyResets{[] {
    game::EventsController::ResetForTests();
    game::EnhancementOrbEventController::ResetForTests();
    game::GearsController::ResetForTests();
    game::Singleton<game::AutoBuyerController>::ResetForTests();
    game::Singleton<game::TicksController>::ResetForTests();
    game::Singleton<game::GearsController>::ResetForTests();
    game::Singleton<game::PrestigeController>::ResetForTests();
}};

// Turns a BigDouble into a plain double so that gtest can compare and print it. The tests that
// demand exact equality pick amounts a double holds exactly, such as quarters or whole numbers
// below 2^53.
double D(const BigDouble& value) { return value.toDouble(); }

// Fixture for the chain A <- B <- C. A test opens the scene with OpenEconomy, writes levels
// straight into the save record through Model, sets the stock with SetWallets, and then either
// steps frames, so that the runners act, or calls a definition directly.
class Chain : public ticks::test::FrameFixture {
protected:
    // The chain is made anew for each test, so changes to a definition, such as a new tickCost,
    // stay within that test. The local `chain` ends with this method. The two lists are therefore
    // kept as shared pointers, and the plain pointers A, B and C are taken beside them.
    void SetUp() override {
        FrameFixture::SetUp();
        const ticks::test::FixtureChain chain = ticks::test::FixtureChain::Make();
        ticks = chain.ticks;
        generators = chain.generators;
        A = chain.A;
        B = chain.B;
        C = chain.C;
    }

    // The main scene with the economy's controllers, its first frame run; the
    // record starts with `startTicks` and no gears.
    void OpenEconomy(double startTicks = 1000.0) {
        game::FrameSceneSetup setup;
        setup.mixer = mixer;
        auto tickList = ticks;
        auto generatorList = generators;
        // The builder captures copies of the shared pointers, not `this`, so it keeps the lists
        // alive by itself. It still refers to the same list objects, which is why a definition
        // pushed into `generators` before OpenEconomy is seen when the controller is built.
        setup.mainSceneContent.push_back([tickList, generatorList](engine::Scene&) {
            engine::GameObject::Create("AutoBuyerController")
                .AddComponent<AutoBuyerController>(tickList, generatorList);
            engine::GameObject::Create("TicksController").AddComponent<game::TicksController>();
            engine::GameObject::Create("GearsController").AddComponent<game::GearsController>();
        });
        game::FrameScenes::Register(std::move(setup));
        // A test may put its own record in place before it opens the economy, as the one with
        // broken levels does. That record must survive, so a default one is made just when none
        // exists.
        if (!SaveGameController::HasSaveFile()) {
            game::SaveFileModel record;
            record.ShowBetaNotice = false;
            SaveGameController::SetSaveFile(std::move(record));
        }
        OpenMainScene();
        // Set after the scene has opened, because its first frame has already run and may have
        // changed the wallets. Tests can then count from exact figures.
        SetWallets(startTicks, 0.0);
    }

    // Overwrites both stocks in the record without going through a purchase or production, so a
    // test can set up a wallet in the middle of a run.
    static void SetWallets(double tickStock, double gears) {
        SaveGameController::ResourcesModel().Ticks = BigDouble(tickStock);
        SaveGameController::ResourcesModel().Gears = BigDouble(gears);
    }
    // Gives the model behind a definition for direct writing. The definition's getters read the
    // same model, so after `Model(A).Level = 4` a call of A->CurrentLevel() gives 4, with no event
    // raised by the assignment.
    static game::AutoBuyerModel& Model(const BaseAutoBuyerSO* definition) { return definition->autoBuyerModel(); }
    // Dereferences the singleton unchecked, so it may be called only after OpenEconomy has created
    // the controller.
    static AutoBuyerController& Controller() { return *AutoBuyerController::Instance(); }

    std::shared_ptr<game::TickGeneratingAutobuyerListSO> ticks;
    std::shared_ptr<game::AutobuyerGeneratingAutobuyerListSO> generators;
    game::TickGeneratingAutoBuyerSO* A = nullptr;
    game::AutoBuyerGeneratingAutoBuyerSO* B = nullptr;
    game::AutoBuyerGeneratingAutoBuyerSO* C = nullptr;
};


// ---------------------------------------------------------------------------
// Registry, runners and lookups

TEST_F(Chain, RegistryListsTickGeneratorsFirstAndSpawnsOneRunnerEach) {
    OpenEconomy();
    const auto& registry = Controller().CombinedAutoBuyers();
    ASSERT_EQ(registry.size(), 3u);
    EXPECT_EQ(registry[0].second, A);
    EXPECT_EQ(registry[1].second, B);
    EXPECT_EQ(registry[2].second, C);
    EXPECT_EQ(Controller().GetOne(), A);
    EXPECT_EQ(Controller().GetLast(), C);
    EXPECT_EQ(game::AutoBuyerModelExtensions::GetBaseAutoBuyerSO(B->GuidId()), B);
    // A fresh Guid belongs to no definition, and the lookup answers with null, not with the first
    // autobuyer as the selection lookups below do.
    EXPECT_EQ(game::AutoBuyerModelExtensions::GetBaseAutoBuyerSO(game::Guid::NewGuid()), nullptr);

    // The runners are children of the controller's object and come in two component types, so both
    // are tried on each child. Comparing the vectors also checks their order, on which the frame
    // sums of the production tests rest: A has to run before B, and B before C.
    std::vector<BaseAutoBuyerSO*> bound;
    for (engine::GameObject* child : Controller().gameObject().children()) {
        auto& object = *child;
        if (auto* r = object.GetComponent<game::TickGeneratingAutoBuyer>()) bound.push_back(r->tickGeneratingAutoBuyerSO);
        if (auto* r = object.GetComponent<game::AutoBuyerGeneratingAutoBuyer>())
            bound.push_back(r->autoBuyerGeneratingAutoBuyerSO);
    }
    EXPECT_EQ(bound, (std::vector<BaseAutoBuyerSO*>{A, B, C}));
}

TEST_F(Chain, SecondDefinitionWithTheSameIdIsLeftOutWithAnError) {
    // The twin shares nothing with B but its id, which is the key of the saved models. It has to
    // be in the list before the scene opens, and the error count is read before that too, since
    // the error is logged during opening.
    auto twin = std::make_shared<game::AutoBuyerGeneratingAutoBuyerSO>();
    twin->Id = B->Id;
    generators->AutoBuyerGeneratingAutoBuyers.push_back(twin);
    const std::size_t errors = LogCount(engine::LogType::Error);
    OpenEconomy();
    EXPECT_EQ(Controller().CombinedAutoBuyers().size(), 3u);
    EXPECT_EQ(LogCount(engine::LogType::Error), errors + 1);
}

TEST_F(Chain, ModelsAppearOnFirstReadAndLevelsActAsACurrency) {
    OpenEconomy();
    // Opening the scene may already have made models, so they are dropped to let the next read be
    // the first one.
    SaveGameController::AutoBuyers().clear();
    EXPECT_FALSE(B->Unlocked()); // reads A's model: made with zeros and switches on
    ASSERT_EQ(SaveGameController::AutoBuyers().count(A->GuidId()), 1u);
    EXPECT_TRUE(SaveGameController::AutoBuyers().at(A->GuidId()).AutomateAutobuyGearLevelBuyEnabled);
    EXPECT_TRUE(A->Unlocked()); // no child

    // The tiniest positive level of the child unlocks the parent; nothing is rounded down here.
    A->FreeUpgrade(BigDouble(0.001));
    EXPECT_TRUE(B->Unlocked());
    // 0.001 + 2.999 makes 3 levels. Taking 3.5 is refused as a whole: the level stays at 3 and is
    // not emptied as far as it goes.
    A->FreeUpgrade(BigDouble(2.999));
    EXPECT_FALSE(A->TakeAmount(BigDouble(3.5)));
    EXPECT_DOUBLE_EQ(D(A->CurrentLevel()), 3.0);
    // The result is the asked amount as a share of what is owned, capped at 100. With 3 levels, 6
    // would be 200 percent and gives 100, while 1.5 gives 50.
    EXPECT_EQ(A->GetPercentOfAmount(BigDouble(6.0)), 100.0);
    EXPECT_EQ(A->GetPercentOfAmount(BigDouble(1.5)), 50.0);
    EXPECT_TRUE(A->TakeAmount(A->CurrentLevel()));
    EXPECT_EQ(A->CurrentLevel(), BigDouble::dZero);
    EXPECT_EQ(A->GetPercentOfAmount(BigDouble(1.0)), 100.0); // nothing owned
}

TEST_F(Chain, HighestUnlockedIsTheLastInRegistryOrderStrictlyAboveTheAmount) {
    OpenEconomy();
    struct Case {
        double a, b, c, amount;
        BaseAutoBuyerSO* expected;
    };
    // Amounts are compared with their fractions: in the last row C owns 5.5 against 5 and
    // qualifies, which it would not if levels were floored first.
    const Case cases[] = {
        {1, 0, 0, 5, A},    // nobody exceeds: the first autobuyer, though it owns less
        {5, 9, 0, 5, B},    // A owns exactly 5: does not qualify
        {50, 6, 0, 5, B},   // later beats larger
        {50, 6, 5.5, 5, C},
    };
    for (const Case& c : cases) {
        Model(A).Level = BigDouble(c.a);
        Model(B).Level = BigDouble(c.b);
        Model(C).Level = BigDouble(c.c);
        EXPECT_EQ(Controller().GetHighestUnlockedAutobuyer(BigDouble(c.amount)), c.expected->GuidId())
            << c.a << " " << c.b << " " << c.c;
    }
}

TEST_F(Chain, RandomPickDrawsAmongLevelledAutobuyersAndFallsBackToTheFirst) {
    OpenEconomy();
    EXPECT_EQ(Controller().GetRandomUnlockedAutobuyer(), A->GuidId()); // nothing levelled, nothing drawn
    // Only B and C have levels, so the candidates are B at index 0 and C at index 1, and the
    // scripted draws 1 and 0 pick C and then B. Half a level is enough to be a candidate. The
    // script is set after the first call because that one draws nothing.
    Model(B).Level = BigDouble(1.0);
    Model(C).Level = BigDouble(0.5);
    ScriptRandom({1, 0});
    EXPECT_EQ(Controller().GetRandomUnlockedAutobuyer(), C->GuidId());
    EXPECT_EQ(Controller().GetRandomUnlockedAutobuyer(), B->GuidId());
}

TEST_F(Chain, LastSelectedFallsBackToTheFirstAutobuyer) {
    OpenEconomy();
    EXPECT_EQ(Controller().GetLastSelectedAutoBuyer(), A); // empty Guid
    // An id that is set but matches no definition must not yield null, since the caller expects an
    // autobuyer to show; the first one stands in, just as for an empty id.
    SaveGameController::SetLastSelectedAutobuyer(game::Guid::NewGuid());
    EXPECT_EQ(Controller().GetLastSelectedAutoBuyer(), A); // stale
    SaveGameController::SetLastSelectedAutobuyer(C->GuidId());
    EXPECT_EQ(Controller().GetLastSelectedAutoBuyer(), C);
}

TEST_F(Chain, BrokenLoadedLevelsAreSetToZeroWithAWarningAndTheRestIsKept) {
    game::SaveFileModel record;
    record.ShowBetaNotice = false;
    // Two fields are broken, one not a number and one negative, beside good values of the same
    // model. The mending has to work field by field: a model reset as a whole would lose the 2 and
    // 4 levels and the switch that is off.
    game::AutoBuyerModel broken;
    broken.Level = BigDouble::dNaN;
    broken.PowerLevel = BigDouble(-3.0);
    broken.MultiLevel = BigDouble(2.0);
    broken.PrestigLevel = BigDouble(4.0);
    broken.AutomateAutobuyLevelBuyEnabled = false;
    record.AutoBuyers[A->GuidId()] = broken;
    record.Resources.Gems = 321.0;
    SaveGameController::SetSaveFile(std::move(record));
    // Counted before the scene opens, because the mending happens after this point. Two broken
    // fields in one model make a single warning.
    const std::size_t warnings = LogCount(engine::LogType::Warning);

    OpenEconomy();
    StepFrames(3);
    const game::AutoBuyerModel& mended = SaveGameController::AutoBuyers().at(A->GuidId());
    EXPECT_EQ(mended.Level, BigDouble::dZero);
    EXPECT_EQ(mended.PowerLevel, BigDouble::dZero);
    EXPECT_EQ(mended.MultiLevel, BigDouble(2.0));
    EXPECT_EQ(mended.PrestigLevel, BigDouble(4.0));
    EXPECT_FALSE(mended.AutomateAutobuyLevelBuyEnabled);
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 321.0);
    EXPECT_EQ(LogCount(engine::LogType::Warning), warnings + 1); // once, not every frame
    // A level that is not a number would turn the tick stock into NaN in the first producing
    // frame, and no later sum could bring it back.
    EXPECT_TRUE(SaveGameController::ResourcesModel().Ticks.IsFinite());
}

// ---------------------------------------------------------------------------
// Production

TEST_F(Chain, FramesProduceTheHandComputedAmounts) {
    OpenEconomy(1000.0); // above the trickle
    Model(A).Level = BigDouble(10.0);
    Model(B).Level = BigDouble(2.0);
    Model(C).Level = BigDouble(1.0);
    // The lifetime total may already be above zero after the opening frame, so the test compares
    // its growth and not its value.
    const BigDouble totalBefore = SaveGameController::Stats().TotalTicksEver;

    // Runners run A, B, C in turn; dt 0.25 keeps every value a binary fraction.
    // Frame 1: ticks += 1 x 1.75 x 10 x 0.25; A += 0.5 x 2 x 0.25; B += 0.25 x 1 x 0.25.
    StepFrames(1, 0.25);
    // The order of the runners shows in these sums. A has paid out for 10 levels, 4.375 ticks,
    // before B raises it to 10.25. With B first, the frame would have paid 4.484375, the amount
    // that comes in frame 2.
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Ticks), 1004.375);
    EXPECT_EQ(D(A->CurrentLevel()), 10.25);
    EXPECT_EQ(D(B->CurrentLevel()), 2.0625);
    EXPECT_EQ(D(C->CurrentLevel()), 1.0);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Gears), 3.5 * 0.25);
    // Frame 2: ticks += 1.75 x 10.25 x 0.25; A += 0.5 x 2.0625 x 0.25; B += 0.0625.
    StepFrames(1, 0.25);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Ticks), 1004.375 + 4.484375);
    EXPECT_EQ(D(A->CurrentLevel()), 10.25 + 0.2578125);
    EXPECT_EQ(D(B->CurrentLevel()), 2.125);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Gears), 3.5 * 0.5);
    EXPECT_EQ(D(SaveGameController::Stats().TotalTicksEver - totalBefore), 4.375 + 4.484375);
}

TEST_F(Chain, PowerPrestigeAndEnhancementScaleProduction) {
    OpenEconomy();
    Model(A).Level = BigDouble(4.0);
    Model(A).PowerLevel = BigDouble(10.0);
    Model(A).PrestigLevel = BigDouble(2.0);
    Model(A).EnhancementBaseProductionLevel = BigDouble(1.0);
    // Power level 10 gives 1 + 10^1.1, about 13.589, and prestige level 2 multiplies that by 1.05,
    // about 14.269 together. One level then makes 2.75 x 14.269, about 39.24 ticks a second, and
    // four make about 156.96. The tolerances scale with the factor because pow is not exact.
    const double power = (1.0 + std::pow(10.0, 1.1)) * 1.05;
    EXPECT_NEAR(D(A->PowerEffect()), power, 1e-12 * power);
    // The tick bonus multiplies only the designer value, not the enhancement.
    EXPECT_NEAR(D(A->GetAmountPerLevel()), (1.75 + 1.0) * power, 1e-12 * power);
    EXPECT_NEAR(D(A->GetIncreaseAmount()), 4.0 * 2.75 * power, 1e-11 * power);
    EXPECT_NEAR(D(game::TicksController::TicksPerSecond()), 4.0 * 2.75 * power, 1e-11 * power);
    // B has no power, multi or prestige levels, so its factors must be 1 and not 0; a zero factor
    // would stop a new autobuyer from producing at all.
    Model(B).Level = BigDouble(1.0);
    EXPECT_EQ(D(B->GetAmountPerLevel()), 0.5); // no power: factor 1
    EXPECT_EQ(D(B->MultiEffect()), 1.0);
}

TEST_F(Chain, TimeScaleScalesProductionAndPauseStopsIt) {
    OpenEconomy();
    Model(A).Level = BigDouble(8.0);
    // A quarter second at scale 40 counts as 10 seconds: 1.75 x 8 x 10 = 140 ticks in one frame.
    engine::Time::Instance().setTimeScale(40.0);
    StepFrames(1, 0.25);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Ticks), 1000.0 + 1.75 * 8 * 0.25 * 40);
    engine::Time::Instance().setTimeScale(0.0);
    // The wallets are reset after the pause has begun, so whatever they hold two frames later must
    // have come from paused frames.
    SetWallets(1000.0, 0.0);
    StepFrames(2, 0.25);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Ticks), 1000.0);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Gears), 0.0);
}

TEST_F(Chain, ProductionStopsOnceTheFlooredStockPassesTheRequirement) {
    OpenEconomy();
    const double requirement = D(game::PrestigeController::TicksRequiredForPrestige());
    ASSERT_EQ(requirement, 3.1536e14);
    // One tick short of the requirement, so A still runs in the next frame. The figures are whole
    // numbers or halves far below 2^53, so the sums stay exact and can be compared with EXPECT_EQ.
    SetWallets(requirement - 1.0, 0.0);
    Model(A).Level = BigDouble(1e6); // 1.75e6 x 0.25 per frame: far past in one step
    Model(B).Level = BigDouble(1.0);
    Model(C).Level = BigDouble(1.0);

    StepFrames(1, 0.25); // the crossing frame adds its whole amount
    const double crossed = requirement - 1.0 + 1.75e6 * 0.25;
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Ticks), crossed);
    ASSERT_TRUE(game::PrestigeController::PrestigeUnlocked());
    // B and C ran after A in that frame: the run was capped already.
    EXPECT_EQ(D(A->CurrentLevel()), 1e6);
    EXPECT_EQ(D(B->CurrentLevel()), 1.0);

    // Gears are read after the crossing frame, as this test does not fix whether that frame still
    // makes some. From here on the five frames must leave them unchanged.
    const double gears = D(SaveGameController::ResourcesModel().Gears);
    StepFrames(5, 0.25);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Ticks), crossed);
    EXPECT_EQ(D(A->CurrentLevel()), 1e6);
    EXPECT_EQ(D(B->CurrentLevel()), 1.0);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Gears), gears);
    A->RunGeneratorItem(BigDouble(5.0)); // items are refused too
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Ticks), crossed);

    // Spending ticks below the requirement reopens the run.
    ASSERT_TRUE(game::TicksController::TakeTicks(BigDouble(1e6)));
    // The stock was 437,499 above the requirement, and taking 1,000,000 leaves it 562,501 below. A
    // runs first and adds 437,500, which is still 125,001 short, so C may feed B in the same
    // frame. Taking much less would let A close the run again before C's turn.
    StepFrames(1, 0.25);
    EXPECT_GT(D(B->CurrentLevel()), 1.0);
}

TEST_F(Chain, GeneratorsNeedLevelsButTheTickAutobuyerTakesItemBursts) {
    OpenEconomy();
    // With no levels B has nothing to multiply, so its item gives A nothing. A, also without
    // levels, adds the 7 of the item itself as ticks, without the 1.75 that a level would make.
    B->RunGeneratorItem(BigDouble(7.0));
    EXPECT_EQ(A->CurrentLevel(), BigDouble::dZero);
    A->RunGeneratorItem(BigDouble(7.0));
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Ticks), 1007.0);
    // A fraction from above levels the child, which then produces in turn.
    Model(C).Level = BigDouble(1.0);
    // B runs before C, so in the first frame it still has no level and A gets nothing. C then
    // gives it 0.25 x 0.25 = 0.0625 levels, and in the second frame B makes 0.5 x 0.0625 x 0.25 =
    // 0.0078125 levels of A. Such a fraction already counts as bought.
    StepFrames(1, 0.25);
    EXPECT_TRUE(B->LevelsBought());
    StepFrames(1, 0.25);
    EXPECT_TRUE(A->LevelsBought());
}

// ---------------------------------------------------------------------------
// Buying levels

TEST_F(Chain, UnitPricesRoundToThreePlacesAndAreNeverFree) {
    OpenEconomy();
    const struct {
        double designer, price;
    } cases[] = {{0.0004, 0.009}, {-2.0, 0.009}, {0.0, 0.009}, {1.23456, 1.235}, {7.0, 7.0}};
    for (const auto& c : cases) {
        // The designer value is changed on the definition itself, and TickCost must answer from it
        // at once. 1.23456 rounds to 1.235, while zero, a negative value and 0.0004 all come out
        // at the lowest price, 0.009.
        A->tickCost = c.designer;
        EXPECT_EQ(D(A->TickCost()), c.price) << c.designer;
    }
    EXPECT_EQ(A->ChildCost(), BigDouble::dZero); // no child
    EXPECT_EQ(D(B->ChildCost()), 4.0);
}

TEST_F(Chain, OfferFollowsTheShareAndEveryLimit) {
    OpenEconomy();
    struct Case {
        const char* name;
        game::BuyAmountPercent share;
        double ticks, gears, aLevels;
        BaseAutoBuyerSO* buyer;
        double tickPrice;
        double offer;
    };
    // The stock is divided by the price, the smallest result counts, the share is applied and the
    // rest is floored: 2500 ticks at 10 pay for 250, of which one percent is 2.5, so 2. In the
    // awkward case 49 x (1 / 49) falls just below 1 in doubles and would floor to 0, though the
    // money is exactly enough.
    const Case cases[] = {
        {"floored stock is below the price", game::BuyAmountPercent::Hundred, 9.7, 100, 0, A, 9.5, 0},
        {"one percent of 50 is nothing", game::BuyAmountPercent::One, 500, 1000, 0, A, 10, 0},
        {"one percent of 250 is 2", game::BuyAmountPercent::One, 2500, 1000, 0, A, 10, 2},
        {"a quarter of 9", game::BuyAmountPercent::TwentyFive, 90, 1000, 0, A, 10, 2},
        {"gears limit", game::BuyAmountPercent::Hundred, 1e6, 3.5, 0, A, 10, 3},
        {"exact budget at an awkward price", game::BuyAmountPercent::Hundred, 49, 1000, 0, A, 49, 1},
        {"child levels limit: 10 at 4", game::BuyAmountPercent::Hundred, 1e9, 1e9, 10, B, 100, 2},
    };
    for (const Case& c : cases) {
        SaveGameController::SetPercentBuying(c.share);
        SetWallets(c.ticks, c.gears);
        Model(A).Level = BigDouble(c.aLevels);
        c.buyer->tickCost = c.tickPrice;
        EXPECT_EQ(D(c.buyer->HowManyCanBuy()), c.offer) << c.name;
        // Affordable means that the offer at the chosen share is above zero. With 500 ticks at a
        // price of 10 the wallet could pay for levels, yet at one percent the offer is 0 and the
        // answer is no.
        EXPECT_EQ(c.buyer->CanAffordUpgrade(), c.offer > 0) << c.name;
    }
}

TEST_F(Chain, PurchaseChecksEveryPriceBeforeItTakesAnything) {
    OpenEconomy();
    int events = 0;
    // The counter runs on through the whole table, so each case compares it with its value before
    // the purchase.
    game::EventsController::AutobuyerLevelBought.Add([&events] { ++events; });
    // Two B levels: 200 ticks, 8 A levels, 10 gears.
    struct Case {
        const char* name;
        double ticks, aLevels, gears;
        bool bought;
    };
    // In the first three rows a single price is short and the others are covered, so a purchase
    // that took one price before checking the next would leave a trace. Ticks are floored for the
    // check, 199.9 counting as 199, but the price comes off the real stock: 200.5 leaves 0.5.
    const Case cases[] = {
        {"ticks short (floored)", 200.9 - 1.0, 8, 10, false},
        {"child levels short", 200, 7.99, 10, false},
        {"gears short", 200, 8, 9.99, false},
        {"all short", 0, 0, 0, false},
        {"exactly enough", 200.5, 8, 10, true},
    };
    for (const Case& c : cases) {
        SetWallets(c.ticks, c.gears);
        Model(A).Level = BigDouble(c.aLevels);
        Model(B).Level = BigDouble::dZero;
        const int before = events;
        EXPECT_EQ(B->UpgradeAutoBuyer(BigDouble(2.0)), c.bought) << c.name;
        const bool took = c.bought;
        EXPECT_EQ(D(SaveGameController::ResourcesModel().Ticks), took ? c.ticks - 200 : c.ticks) << c.name;
        EXPECT_EQ(D(A->CurrentLevel()), took ? c.aLevels - 8 : c.aLevels) << c.name;
        EXPECT_EQ(D(SaveGameController::ResourcesModel().Gears), took ? c.gears - 10 : c.gears) << c.name;
        EXPECT_EQ(D(B->CurrentLevel()), took ? 2.0 : 0.0) << c.name;
        EXPECT_EQ(events - before, took ? 1 : 0) << c.name;
    }
    // Zero levels would cost nothing and pass the price checks, so a purchase of none has to be
    // refused by itself.
    EXPECT_FALSE(B->UpgradeAutoBuyer(BigDouble::dZero));
    // The tick autobuyer pays ticks and gears only.
    SetWallets(30, 3);
    EXPECT_TRUE(A->UpgradeAutoBuyer(BigDouble(3.0)));
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Ticks), 0.0);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Gears), 0.0);
}

TEST_F(Chain, BoughtLevelsAreMultipliedAndFloored) {
    OpenEconomy();
    // The factor is 1 + multi^1.1, with plain 1 at level 0. Three levels at multi 1 are credited
    // as 3 x 2 = 6. At multi 2 the factor is about 3.14, and one bought level is credited as 3
    // after flooring.
    const struct {
        double multiLevel, bought, credited;
    } cases[] = {{0, 3, 3}, {1, 3, 6}, {2, 1, 1 + std::floor(std::pow(2.0, 1.1))}};
    for (const auto& c : cases) {
        Model(A).Level = BigDouble::dZero;
        Model(A).MultiLevel = BigDouble(c.multiLevel);
        SetWallets(1000, 1000);
        ASSERT_TRUE(A->UpgradeAutoBuyer(BigDouble(c.bought)));
        EXPECT_EQ(D(A->CurrentLevel()), c.credited) << c.multiLevel;
    }
}

TEST_F(Chain, WholeOfferBuysWhatTheButtonShowed) {
    OpenEconomy();
    // 250 ticks at 100 give 2.5 and 9 A levels at 4 give 2.25, so both limits floor to 2. Without
    // an argument UpgradeAutoBuyer buys that whole offer and leaves 50 ticks and one A level, too
    // little for another.
    SetWallets(250, 1000);
    Model(A).Level = BigDouble(9.0);
    SaveGameController::SetPercentBuying(game::BuyAmountPercent::Hundred);
    ASSERT_EQ(D(B->HowManyCanBuy()), 2.0); // ticks allow 2, A allows 2
    EXPECT_TRUE(B->UpgradeAutoBuyer());
    EXPECT_EQ(D(B->CurrentLevel()), 2.0);
    EXPECT_EQ(D(A->CurrentLevel()), 1.0);
    EXPECT_FALSE(B->CanAffordUpgrade());
    EXPECT_FALSE(B->UpgradeAutoBuyer());
}

// ---------------------------------------------------------------------------
// Power, multi and gear upgrades

TEST_F(Chain, PowerOfferIsRefreshedAfterEveryPurchase) {
    OpenEconomy();
    Model(A).Level = BigDouble(55.0);
    SetWallets(1000, 15.0);
    // RunPowerCosts works out how many upgrades the present stock can pay for and keeps the count
    // and the summed prices. UpgradePower without an argument buys that kept offer, so the refresh
    // has to come after the levels and wallets are set.
    A->RunPowerCosts();
    // 5 + 50 levels and 5 + 10 gears buy two.
    EXPECT_EQ(D(A->HowManyPowerUpgradeCanBuy()), 2.0);
    EXPECT_NEAR(D(A->PowerLevelCost()), 55.0, 1e-12);
    EXPECT_NEAR(D(A->PowerGearCost()), 15.0, 1e-12);
    int events = 0;
    game::EventsController::PowerUpgraded.Add([&events] { ++events; });
    // Both power levels are bought in one purchase, hence the single event. The level price grows
    // tenfold per step (5, 50, 500) and the gear price by 5 (5, 10, then 15), the next offer
    // showing what is summed up to the level it covers.
    ASSERT_TRUE(A->UpgradePower());
    EXPECT_EQ(events, 1);
    EXPECT_EQ(D(A->PowerLevel()), 2.0);
    EXPECT_NEAR(D(A->CurrentLevel()), 0.0, 1e-12);
    // A second press cannot buy the old offer again: the next is 500 levels.
    EXPECT_EQ(D(A->HowManyPowerUpgradeCanBuy()), 0.0);
    EXPECT_NEAR(D(A->PowerLevelCost()), 500.0, 1e-9);
    EXPECT_NEAR(D(A->PowerGearCost()), 20.0, 1e-12);
    // The stock is now rich, but it was written without another RunPowerCosts. The kept offer is
    // still none, so the purchase is refused.
    Model(A).Level = BigDouble(1000.0);
    SetWallets(1000, 1000);
    EXPECT_FALSE(A->UpgradePower());
    EXPECT_EQ(D(A->PowerLevel()), 2.0);
}

TEST_F(Chain, StaleOfferOfALockedAutobuyerCannotBeRepeated) {
    OpenEconomy();
    Model(A).Level = BigDouble(5.0);
    Model(B).Level = BigDouble(5.0);
    SetWallets(1000, 100);
    B->RunPowerCosts();
    ASSERT_EQ(D(B->HowManyPowerUpgradeCanBuy()), 1.0);
    Model(A).Level = BigDouble::dZero; // B is locked now
    B->RunPowerCosts();
    EXPECT_EQ(D(B->HowManyPowerUpgradeCanBuy()), 1.0); // a locked autobuyer keeps its offer
    // The kept offer of one level is still valid to buy while B is locked. Buying it has to use it
    // up, although the ordinary refresh passes over a locked autobuyer; otherwise the same low
    // offer could be bought again and again.
    ASSERT_TRUE(B->UpgradePower());
    Model(B).Level = BigDouble(5.0);
    EXPECT_FALSE(B->UpgradePower());
    EXPECT_EQ(D(B->PowerLevel()), 1.0);
}

TEST_F(Chain, GearsSpentAfterTheRefreshRefuseThePowerOffer) {
    OpenEconomy();
    Model(A).Level = BigDouble(5.0);
    SetWallets(1000, 5);
    A->RunPowerCosts();
    // The offer was worked out with 5 gears in the wallet. UpgradePower has to compare its price
    // with the present stock once more, and a refusal must leave the 5 levels in place as well.
    SaveGameController::ResourcesModel().Gears = BigDouble(4.0);
    EXPECT_FALSE(A->UpgradePower());
    EXPECT_EQ(D(A->CurrentLevel()), 5.0);
}

TEST_F(Chain, GearUpgradePricesManualAndAutomated) {
    OpenEconomy();
    Model(A).Level = BigDouble(5.0);
    SetWallets(50, 0);
    // As with power, the manual offer is worked out here and kept for UpgradeGears without an
    // argument. The upgrade is paid in A's levels and ticks; the wallet holds no gears at all.
    A->RunGearCosts();
    ASSERT_EQ(D(A->HowManyGearUpgradeCanBuy()), 1.0); // exactly 5 levels and 50 ticks
    ASSERT_TRUE(A->UpgradeGears());
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Ticks), 0.0);
    // Next manual offer: 25 levels and 300 ticks (ratio 5 + 1).
    EXPECT_NEAR(D(A->GearLevelCost()), 25.0, 1e-12);
    EXPECT_NEAR(D(A->GearTimeCost()), 300.0, 1e-12);
    // Automation prices the ticks with ratio 5: 250.
    Model(A).Level = BigDouble(25.0);
    SetWallets(250, 0);
    // Given an amount, UpgradeGears works out its own price and leaves the kept offer aside. 250
    // ticks would not cover the manual offer of 300, so success shows that the automated price was
    // used.
    EXPECT_TRUE(A->UpgradeGears(BigDouble::dOne));
    EXPECT_EQ(D(A->GearLevel()), 2.0);
    EXPECT_NEAR(D(SaveGameController::ResourcesModel().Ticks), 0.0, 1e-12);
}

TEST_F(Chain, MultiCostsTheParentsLevelsAndTheTopHasNone) {
    OpenEconomy();
    // A multi upgrade is paid with levels of the autobuyer above. Nothing stands above C, so the
    // offer and the price must be zero and the purchase refused, without reaching for a parent
    // that does not exist.
    C->RunMultiCosts();
    EXPECT_EQ(C->HowManyMultiUpgradeCanBuy(), BigDouble::dZero);
    EXPECT_EQ(C->MultiLevelCost(), BigDouble::dZero);
    EXPECT_FALSE(C->UpgradeMulti());

    Model(B).Level = BigDouble(5.0);
    SetWallets(1000, 5);
    A->RunMultiCosts();
    ASSERT_EQ(D(A->HowManyMultiUpgradeCanBuy()), 1.0);
    ASSERT_TRUE(A->UpgradeMulti());
    EXPECT_EQ(D(A->MultiLevel()), 1.0);
    EXPECT_EQ(D(B->CurrentLevel()), 0.0);
    EXPECT_EQ(D(A->HowManyMultiUpgradeCanBuy()), 0.0); // refreshed
}

TEST_F(Chain, GearExponentFollowsGearUpgrades) {
    OpenEconomy();
    EXPECT_EQ(D(game::GearsController::GearsGeneratedPerSecond()), 3.5);
    Model(A).GearLevel = BigDouble(5.0);
    // The level was written straight into the model, so the update event is fired by hand before
    // the totals are read. Five gear levels raise the exponent from 1 to 1 + 5 / 5 = 2, and 3.5^2
    // gives the 12.25 gears a second.
    game::EventsController::FireUpdateGearUpgrades();
    EXPECT_EQ(D(game::GearsController::GearsGeneratedBonus()), 2.0);
    EXPECT_NEAR(D(game::GearsController::GearsGeneratedPerSecond()), 12.25, 1e-12);
    EXPECT_EQ(D(game::GearsController::GearUpgradesPurchased()), 5.0);
    // 5 gear levels, enhancement 1, an offer of 2: 3 now and 3.8 next.
    Model(A).EnhancementGearUpgradeCost = BigDouble(1.0);
    // The offer is set directly, so no stock is needed. The effect shown is 1 + levels x (1 +
    // enhancement) / 5: now 1 + 5 x 2 / 5 = 3, and with the two offered levels 1 + 7 x 2 / 5 =
    // 3.8.
    A->internalGearCanPurchase = BigDouble(2.0);
    EXPECT_DOUBLE_EQ(D(A->GearUIEffect()), 3.0);
    EXPECT_DOUBLE_EQ(D(A->GearNextLevelUIEffect()), 3.8);
    // With nothing on offer the preview still shows one more level, 1 + 6 x 2 / 5 = 3.4, so that
    // the next effect differs from the present one.
    A->internalGearCanPurchase = BigDouble::dZero;
    EXPECT_DOUBLE_EQ(D(A->GearNextLevelUIEffect()), 3.4);
}

// ---------------------------------------------------------------------------
// Enhancements

struct EnhancementKind {
    const char* name;
    // Pointers to the definition's getters let one test body check the four kinds by the same
    // rules. A row has to take its pointers from a single kind; they share their types, so the
    // compiler would not notice a mix-up.
    BigDouble (BaseAutoBuyerSO::*level)() const;
    BigDouble (BaseAutoBuyerSO::*price)() const;
    bool (BaseAutoBuyerSO::*isMax)() const;
    BigDouble (BaseAutoBuyerSO::*effect)() const;
    BigDouble (BaseAutoBuyerSO::*next)() const;
    bool (*buy)(BaseAutoBuyerSO&);
    // The price in orbs is this factor times the level being bought: with 2, the four levels cost
    // 2, 4, 6 and 8.
    double perLevel;
    int maxLevel; // 0: no maximum
};

const EnhancementKind kEnhancements[] = {
    {"base production", &BaseAutoBuyerSO::EnhancementBaseProductionLevel,
     &BaseAutoBuyerSO::EnhancementBaseProductionCost, &BaseAutoBuyerSO::EnhancementBaseProduction_IsMaxLevel,
     &BaseAutoBuyerSO::EnhancementBaseProduction_Effect, &BaseAutoBuyerSO::EnhancementBaseProduction_NextLevelEffect,
     [](BaseAutoBuyerSO& b) { return b.EnhancementBaseProduction_BuyUpgrade(); }, 1.0, 0},
    {"power cost", &BaseAutoBuyerSO::EnhancementPowerCostLevel, &BaseAutoBuyerSO::EnhancementPowerCostCost,
     &BaseAutoBuyerSO::EnhancementPowerCost_IsMaxLevel, &BaseAutoBuyerSO::EnhancementPowerCost_Effect,
     &BaseAutoBuyerSO::EnhancementPowerCost_NextLevelEffect,
     [](BaseAutoBuyerSO& b) { return b.EnhancementPowerCost_BuyUpgrade(); }, 2.0, 4},
    {"multi cost", &BaseAutoBuyerSO::EnhancementCostCostLevel, &BaseAutoBuyerSO::EnhancementCostCost,
     &BaseAutoBuyerSO::EnhancementCostCost_IsMaxLevel, &BaseAutoBuyerSO::EnhancementCostCost_Effect,
     &BaseAutoBuyerSO::EnhancementCostCost_NextLevelEffect,
     [](BaseAutoBuyerSO& b) { return b.EnhancementCostCost_BuyUpgrade(); }, 2.0, 4},
    {"gear upgrade", &BaseAutoBuyerSO::EnhancementGearUpgradeLevel, &BaseAutoBuyerSO::EnhancementGearUpgradeCost,
     &BaseAutoBuyerSO::EnhancementGearUpgrade_IsMaxLevel, &BaseAutoBuyerSO::EnhancementGearUpgrade_Effect,
     &BaseAutoBuyerSO::EnhancementGearUpgrade_NextLevelEffect,
     [](BaseAutoBuyerSO& b) { return b.EnhancementGearUpgrade_BuyUpgrade(); }, 3.0, 10},
};

double Orbs() { return D(SaveGameController::ResourcesModel().EnhancementOrb); }
void SetOrbs(double orbs) { SaveGameController::ResourcesModel().EnhancementOrb = BigDouble(orbs); }

TEST_F(Chain, EnhancementsCostTheirFactorTimesTheNextLevelUpToTheirMaximum) {
    OpenEconomy();
    for (const EnhancementKind& kind : kEnhancements) {
        SCOPED_TRACE(kind.name);
        // The stock is refilled for each kind and exceeds the dearest run, 3 x (1 + ... + 10) =
        // 165 orbs. A refusal at the maximum can then come from the maximum alone and not from a
        // lack of orbs.
        SetOrbs(1000.0);
        double spent = 0.0;
        // Base production has no maximum: twelve levels stand for "without end".
        const int levels = kind.maxLevel == 0 ? 12 : kind.maxLevel;
        for (int level = 0; level < levels; ++level) {
            // Asked before each purchase, so a maximum that is reported one level too early fails
            // here.
            EXPECT_FALSE((B->*kind.isMax)());
            EXPECT_EQ(D((B->*kind.level)()), level);
            EXPECT_EQ(D((B->*kind.effect)()), level);
            EXPECT_EQ(D((B->*kind.next)()), level + 1);
            const double price = kind.perLevel * (level + 1);
            EXPECT_EQ(D((B->*kind.price)()), price);
            const bool bought = kind.buy(*B);
            ASSERT_TRUE(bought);
            spent += price;
            EXPECT_EQ(Orbs(), 1000.0 - spent);
        }
        if (kind.maxLevel == 0) {
            EXPECT_FALSE((B->*kind.isMax)());
            continue;
        }
        EXPECT_TRUE((B->*kind.isMax)());
        EXPECT_FALSE(kind.buy(*B));
        EXPECT_EQ(Orbs(), 1000.0 - spent);
        EXPECT_EQ(D((B->*kind.level)()), kind.maxLevel);
    }
    // Each kind kept to its own level; the gear level is stored under its old name.
    EXPECT_EQ(D(Model(B).EnhancementGearUpgradeCost), 10.0);
    EXPECT_EQ(D(Model(B).EnhancementPowerCostLevel), 4.0);
    EXPECT_EQ(D(Model(A).EnhancementBaseProductionLevel), 0.0);
}

TEST_F(Chain, EnhancementShortOfOrbsTakesNothingAndRaisesNothing) {
    OpenEconomy();
    int orbEvents = 0;
    game::EnhancementOrbEventController::UpdateOrbs.Add([&orbEvents] { ++orbEvents; });
    // In the model this field holds the level, while the definition's getter of the same name
    // gives the price. Level 2 is stored here, and the third level costs 3 x 3 = 9 orbs.
    Model(A).EnhancementGearUpgradeCost = BigDouble(2.0); // price 9
    SetOrbs(8.5);
    EXPECT_FALSE(A->EnhancementGearUpgrade_BuyUpgrade());
    EXPECT_EQ(Orbs(), 8.5);
    EXPECT_EQ(D(A->EnhancementGearUpgradeLevel()), 2.0);
    EXPECT_EQ(orbEvents, 0);
    SetOrbs(9.0);
    EXPECT_TRUE(A->EnhancementGearUpgrade_BuyUpgrade());
    EXPECT_EQ(Orbs(), 0.0);
    EXPECT_EQ(D(A->EnhancementGearUpgradeLevel()), 3.0);
    EXPECT_EQ(orbEvents, 1);
}

TEST_F(Chain, EnhancementsLowerStartPricesAndStrengthenGears) {
    OpenEconomy();
    Model(B).EnhancementPowerCostLevel = BigDouble(1.0);
    Model(B).EnhancementCostCostLevel = BigDouble(3.0);
    Model(B).EnhancementGearUpgradeCost = BigDouble(2.0);
    Model(B).GearLevel = BigDouble(5.0);
    EXPECT_EQ(D(B->EnhancementPowerCost_ImplementedEffect()), 2.0);
    EXPECT_EQ(D(B->EnhancementCostCost_ImplementedEffect()), 4.0);
    EXPECT_EQ(D(B->EnhancementGearUpgrade_ImplementedEffect()), 3.0);
    EXPECT_EQ(D(B->BasePrice()), 2.5);  // 5 / (1 + 1)
    EXPECT_EQ(D(B->GearEffect()), 3.0); // 5 x (1 + 2) / 5

    // The first power level costs the lowered start price in levels and gears.
    Model(B).Level = BigDouble(10.0);
    // The lowered start price of 2.5 is taken both from 10 levels and from 10 gears, which leaves
    // 7.5 of each.
    SetWallets(1000.0, 10.0);
    // With an explicit amount no RunPowerCosts is needed beforehand. A has no levels yet, so B is
    // still locked, and this way of buying works all the same.
    ASSERT_TRUE(B->UpgradePower(BigDouble::dOne));
    EXPECT_EQ(D(B->CurrentLevel()), 7.5);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Gears), 7.5);

    // The first multi level costs 5 / (1 + 3) of the parent's levels.
    SaveGameController::SetPercentBuying(game::BuyAmountPercent::Hundred);
    Model(A).Level = BigDouble(1.0); // B unlocked
    Model(C).Level = BigDouble(1.5);
    // C's 1.5 levels pay for one upgrade at 1.25. At the price of 5 that holds without the
    // enhancement the offer would be none.
    B->RunMultiCosts();
    EXPECT_EQ(D(B->HowManyMultiUpgradeCanBuy()), 1.0);
    EXPECT_EQ(D(B->MultiLevelCost()), 1.25);
}

// ---------------------------------------------------------------------------
// Automation

struct AutomationKind {
    const char* name;
    // The level and the switch are members of the saved model, whereas the timer below is a member
    // of the definition. The tests reach the first two through Model() and the timer through the
    // autobuyer itself.
    BigDouble game::AutoBuyerModel::*level;
    bool game::AutoBuyerModel::*enabled;
    BigDouble BaseAutoBuyerSO::*timer;
    BigDouble (BaseAutoBuyerSO::*price)() const;
    bool (BaseAutoBuyerSO::*isMax)() const;
    BigDouble (BaseAutoBuyerSO::*effect)() const;
    BigDouble (BaseAutoBuyerSO::*next)() const;
    BigDouble (BaseAutoBuyerSO::*period)() const;
    float (BaseAutoBuyerSO::*progress)() const;
    void (*toggle)(BaseAutoBuyerSO&, bool);
    bool (*buy)(BaseAutoBuyerSO&);
    // Purchases a minute gained per automation level. The period in seconds is 60 divided by the
    // rate: 5 a minute gives 12 s at level 1, and 200 levels give 1000 a minute, so 0.06 s.
    double amountPerLevel;
    double maxLevel;
    double periodAtOne;
    double periodAtMax;
};

const AutomationKind kAutomations[] = {
    {"levels", &game::AutoBuyerModel::AutomateAutobuyLevelBuyLevel,
     &game::AutoBuyerModel::AutomateAutobuyLevelBuyEnabled, &BaseAutoBuyerSO::automateAutobuyLevelTimeLeft,
     &BaseAutoBuyerSO::AutomateAutobuyLevelCost, &BaseAutoBuyerSO::AutomateAutobuyLevel_IsMaxLevel,
     &BaseAutoBuyerSO::AutomateAutobuyLevel_Effect, &BaseAutoBuyerSO::AutomateAutobuyLevel_NextLevelEffect,
     &BaseAutoBuyerSO::AutomateAutobuyLevel_TimeToBuyOne, &BaseAutoBuyerSO::AutomateAutobuyLevelTimeLeftPercent,
     [](BaseAutoBuyerSO& b, bool on) { b.Toggle_AutomateAutobuyLevel(on); },
     [](BaseAutoBuyerSO& b) { return b.AutomateAutobuyLevel_BuyUpgrade(); }, 5.0, 200.0, 12.0, 0.06},
    {"power", &game::AutoBuyerModel::AutomateAutobuyPowerLevelBuyLevel,
     &game::AutoBuyerModel::AutomateAutobuyPowerLevelBuyEnabled, &BaseAutoBuyerSO::automateAutobuyPowerLevelTimeLeft,
     &BaseAutoBuyerSO::AutomateAutobuyPowerLevelCost, &BaseAutoBuyerSO::AutomateAutobuyPowerLevel_IsMaxLevel,
     &BaseAutoBuyerSO::AutomateAutobuyPowerLevel_Effect, &BaseAutoBuyerSO::AutomateAutobuyPowerLevel_NextLevelEffect,
     &BaseAutoBuyerSO::AutomateAutobuyPowerLevel_TimeToBuyOne,
     &BaseAutoBuyerSO::AutomateAutobuyPowerLevelTimeLeftPercent,
     [](BaseAutoBuyerSO& b, bool on) { b.Toggle_AutomateAutobuyPower(on); },
     [](BaseAutoBuyerSO& b) { return b.AutomateAutobuyPowerLevel_BuyUpgrade(); }, 2.0, 60.0, 30.0, 0.5},
    {"gear", &game::AutoBuyerModel::AutomateAutobuyGearLevelBuyLevel,
     &game::AutoBuyerModel::AutomateAutobuyGearLevelBuyEnabled, &BaseAutoBuyerSO::automateAutobuyGearLevelTimeLeft,
     &BaseAutoBuyerSO::AutomateAutobuyGearLevelCost, &BaseAutoBuyerSO::AutomateAutobuyGearLevel_IsMaxLevel,
     &BaseAutoBuyerSO::AutomateAutobuyGearLevel_Effect, &BaseAutoBuyerSO::AutomateAutobuyGearLevel_NextLevelEffect,
     &BaseAutoBuyerSO::AutomateAutobuyGearLevel_TimeToBuyOne, &BaseAutoBuyerSO::AutomateAutobuyGearLevelTimeLeftPercent,
     [](BaseAutoBuyerSO& b, bool on) { b.Toggle_AutomateAutobuyGear(on); },
     [](BaseAutoBuyerSO& b) { return b.AutomateAutobuyGearLevel_BuyUpgrade(); }, 2.0, 60.0, 30.0, 0.5},
};

TEST_F(Chain, AutomationPricesRatesAndPeriodsByLevel) {
    OpenEconomy();
    for (const AutomationKind& kind : kAutomations) {
        SCOPED_TRACE(kind.name);
        game::AutoBuyerModel& model = Model(B);
        EXPECT_TRUE(model.*kind.enabled); // switched on when new
        // Without a level the rate is zero and the period infinite, so an automation that is
        // switched on but has no level does not come due.
        EXPECT_EQ((B->*kind.period)(), BigDouble::dInf);
        EXPECT_EQ(D((B->*kind.price)()), 1.0);

        model.*kind.level = BigDouble(1.0);
        EXPECT_EQ(D((B->*kind.effect)()), kind.amountPerLevel);
        EXPECT_EQ(D((B->*kind.next)()), 2 * kind.amountPerLevel);
        EXPECT_EQ(D((B->*kind.period)()), kind.periodAtOne);
        EXPECT_EQ(D((B->*kind.price)()), 2.0);
        // Progress counts the part of the wait that is over: with a quarter of the period left it
        // is 0.75.
        B->*kind.timer = BigDouble(kind.periodAtOne / 4);
        EXPECT_FLOAT_EQ((B->*kind.progress)(), 0.75f);

        model.*kind.level = BigDouble(kind.maxLevel - 1);
        EXPECT_FALSE((B->*kind.isMax)());
        // The price is the number of the level being bought, so the last one costs exactly
        // maxLevel orbs and empties the wallet. With 1000 orbs afterwards, more than one further
        // level would cost, the refusal must come from the maximum.
        SetOrbs(kind.maxLevel);
        ASSERT_TRUE(kind.buy(*B));
        EXPECT_EQ(Orbs(), 0.0);
        EXPECT_TRUE((B->*kind.isMax)());
        EXPECT_NEAR(D((B->*kind.period)()), kind.periodAtMax, 1e-15);
        SetOrbs(1000.0);
        EXPECT_FALSE(kind.buy(*B));
        EXPECT_EQ(Orbs(), 1000.0);
        EXPECT_EQ(D(model.*kind.level), kind.maxLevel);
    }
}

TEST_F(Chain, SwitchesResetTheTimerAndABoughtLevelCutsOnlyARunningWait) {
    OpenEconomy();
    for (const AutomationKind& kind : kAutomations) {
        SCOPED_TRACE(kind.name);
        game::AutoBuyerModel& model = Model(C);
        kind.toggle(*C, true);
        EXPECT_TRUE(model.*kind.enabled);
        EXPECT_EQ(C->*kind.timer, BigDouble::dInf); // level 0: never due
        SetOrbs(1.0);
        // The first level brings the period down from infinity to a finite one, and the running
        // wait is cut to it.
        ASSERT_TRUE(kind.buy(*C));
        EXPECT_EQ(D(C->*kind.timer), kind.periodAtOne);

        // Switched off, the timer is set to the period and a bought level leaves it.
        kind.toggle(*C, false);
        EXPECT_FALSE(model.*kind.enabled);
        EXPECT_EQ(D(C->*kind.timer), kind.periodAtOne);
        SetOrbs(2.0);
        // This is level 2, whose period is half as long, yet the timer of a switched-off
        // automation keeps its old value. The new period takes effect when the switch goes on
        // again.
        ASSERT_TRUE(kind.buy(*C));
        EXPECT_EQ(D(C->*kind.timer), kind.periodAtOne);

        // Switched on again: the full period of the new level; a short wait is kept.
        kind.toggle(*C, true);
        EXPECT_EQ(D(C->*kind.timer), kind.periodAtOne / 2);
        C->*kind.timer = BigDouble(0.25);
        SetOrbs(3.0);
        // At level 3 the period is a third of the first one, 4 s for levels. The timer takes the
        // smaller of its own value and the new period, so the 0.25 s that were left are not
        // stretched.
        ASSERT_TRUE(kind.buy(*C));
        EXPECT_EQ(D(C->*kind.timer), 0.25);

        // Short of orbs: nothing changes.
        SetOrbs(3.5);
        // The fourth level costs 4 orbs, so 3.5 are too few; level and stock have to stay as they
        // were.
        EXPECT_FALSE(kind.buy(*C));
        EXPECT_EQ(Orbs(), 3.5);
        EXPECT_EQ(D(model.*kind.level), 3.0);
    }
}

// Ticks above the requirement stop every producer, so only automation moves
// the wallets in these tests.
constexpr double kCappedTicks = 1e15;

TEST_F(Chain, DueAutomationsBuyOneEachInTheOrderLevelsPowerGear) {
    OpenEconomy();
    Model(A).AutomateAutobuyLevelBuyLevel = BigDouble(1.0);
    Model(A).AutomateAutobuyPowerLevelBuyLevel = BigDouble(1.0);
    Model(A).AutomateAutobuyGearLevelBuyLevel = BigDouble(1.0);
    // Traced for the first row: 10 levels become 11 for 10 ticks and 1 gear, power takes 5 levels
    // and the last 5 gears, and the gear upgrade takes 5 levels and 50 ticks. In the third row
    // there are just 5 levels after the purchase, so whichever upgrade goes first gets them, which
    // fixes the order of power before gear.
    struct Case {
        double startLevel, gears;
        double level, ticks, gearsLeft, powerLevel, gearLevel;
    };
    // Level: 10 ticks + 1 gear. Power: 5 levels + 5 gears. Gear upgrade: 5 levels + 50 ticks.
    const Case cases[] = {
        {10.0, 6.0, 10 + 1 - 5 - 5, kCappedTicks - 10 - 50, 0.0, 1.0, 1.0},
        // The level purchase leaves too few gears for power; the gear upgrade still goes.
        {10.0, 5.5, 10 + 1 - 5, kCappedTicks - 10 - 50, 4.5, 0.0, 1.0},
        // Power spends the levels before the gear upgrade can.
        {4.0, 6.0, 4 + 1 - 5, kCappedTicks - 10, 0.0, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startLevel << " levels, " << c.gears << " gears");
        SetWallets(kCappedTicks, c.gears);
        Model(A).Level = BigDouble(c.startLevel);
        // Power and gear levels go back to zero because their prices rise with them, and each row
        // counts on the first price.
        Model(A).PowerLevel = BigDouble::dZero;
        Model(A).GearLevel = BigDouble::dZero;
        // Half a second is left on the three timers, so a single call makes them all due together.
        A->automateAutobuyLevelTimeLeft = A->automateAutobuyPowerLevelTimeLeft = A->automateAutobuyGearLevelTimeLeft =
            BigDouble(0.5);
        // A frame many periods long still buys one of each.
        A->RunAutomate(1000.0f);
        EXPECT_EQ(D(A->CurrentLevel()), c.level);
        EXPECT_EQ(D(SaveGameController::ResourcesModel().Ticks), c.ticks);
        EXPECT_EQ(D(SaveGameController::ResourcesModel().Gears), c.gearsLeft);
        EXPECT_EQ(D(A->PowerLevel()), c.powerLevel);
        EXPECT_EQ(D(A->GearLevel()), c.gearLevel);
        // Every timer restarts at its full period, paid or not.
        EXPECT_EQ(D(A->automateAutobuyLevelTimeLeft), 12.0);
        EXPECT_EQ(D(A->automateAutobuyPowerLevelTimeLeft), 30.0);
        EXPECT_EQ(D(A->automateAutobuyGearLevelTimeLeft), 30.0);
    }
}

TEST_F(Chain, AutomatedLevelIgnoresTheShareAndAFailedTryWaitsAFullPeriod) {
    OpenEconomy();
    // The chosen share limits the offer on the button. An automated purchase asks for one level
    // outright; tied to the share, it would buy nothing here.
    SaveGameController::SetPercentBuying(game::BuyAmountPercent::One);
    Model(A).AutomateAutobuyLevelBuyLevel = BigDouble(1.0);
    Model(B).AutomateAutobuyLevelBuyLevel = BigDouble(1.0);
    Model(B).Level = BigDouble(3.0);
    Model(B).MultiLevel = BigDouble(1.0); // multi 1 + 1^1.1 = 2
    Model(A).Level = BigDouble(4.0);
    SetWallets(kCappedTicks, 6.0);
    EXPECT_EQ(D(B->HowManyCanBuy()), 0.0); // 1 % of one level floors to none
    // Only B is run at first. A's timer stays at 0.5 and is therefore due in A's own first call
    // further down.
    A->automateAutobuyLevelTimeLeft = B->automateAutobuyLevelTimeLeft = BigDouble(0.5);
    B->RunAutomate(1.0f);
    // One B level through B's own kind: 100 ticks, 4 A levels, 5 gears; credited x 2.
    EXPECT_EQ(D(B->CurrentLevel()), 5.0);
    EXPECT_EQ(D(A->CurrentLevel()), 0.0);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Gears), 1.0);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Ticks), kCappedTicks - 100);

    // A level costs 10 ticks and 1 gear: half a gear buys nothing.
    SetWallets(kCappedTicks, 0.5);
    A->RunAutomate(1.0f);
    EXPECT_EQ(D(A->CurrentLevel()), 0.0);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Ticks), kCappedTicks);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Gears), 0.5);
    EXPECT_EQ(D(A->automateAutobuyLevelTimeLeft), 12.0);
    // Paid for now, it still waits out the full period.
    SetWallets(kCappedTicks, 1.0);
    // 12 - 11.75 leaves 0.25, and the next call brings the timer to exactly zero without rounding,
    // as these are binary fractions. Zero is not yet due; the call after it goes below and buys.
    A->RunAutomate(11.75f);
    A->RunAutomate(0.25f); // exactly run down: due only below zero
    EXPECT_EQ(D(A->CurrentLevel()), 0.0);
    EXPECT_EQ(D(A->automateAutobuyLevelTimeLeft), 0.0);
    A->RunAutomate(0.25f);
    EXPECT_EQ(D(A->CurrentLevel()), 1.0);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Gears), 0.0);
}

TEST_F(Chain, RunnersAutomateOnScaledTimeWhileSwitchedOn) {
    OpenEconomy();
    SetWallets(kCappedTicks, 100.0);
    Model(A).AutomateAutobuyLevelBuyLevel = BigDouble(1.0); // every 12 s
    A->automateAutobuyLevelTimeLeft = BigDouble(0.5);
    engine::Time::Instance().setTimeScale(40.0); // 0.25 s frames are 10 s
    // Here the runners drive the automation through frames, not through direct calls. The first
    // frame takes 10 s from 0.5 and buys, the second leaves 2 s of the new 12, and the third
    // passes zero and buys again. The timer then restarts at 12 and does not carry over the 8 s
    // overrun.
    StepFrames(1, 0.25);
    EXPECT_EQ(D(A->CurrentLevel()), 1.0);
    EXPECT_EQ(D(A->automateAutobuyLevelTimeLeft), 12.0);
    StepFrames(1, 0.25);
    EXPECT_EQ(D(A->CurrentLevel()), 1.0);
    StepFrames(1, 0.25);
    EXPECT_EQ(D(A->CurrentLevel()), 2.0);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Ticks), kCappedTicks - 20);
    EXPECT_EQ(D(SaveGameController::ResourcesModel().Gears), 98.0);
    // An automation without levels does not even count down.
    EXPECT_EQ(D(B->automateAutobuyLevelTimeLeft), 0.5);
    EXPECT_EQ(D(A->automateAutobuyPowerLevelTimeLeft), 0.5);

    // At scale 0 a frame adds no time, so ten of them must leave the timer at its full 12 s.
    engine::Time::Instance().setTimeScale(0.0);
    StepFrames(10, 0.25);
    EXPECT_EQ(D(A->CurrentLevel()), 2.0);
    EXPECT_EQ(D(A->automateAutobuyLevelTimeLeft), 12.0);

    engine::Time::Instance().setTimeScale(40.0);
    A->Toggle_AutomateAutobuyLevel(false);
    // Five frames make 50 s, enough for several purchases. Switched off, the automation neither
    // buys nor counts down, and the timer stays at the period set by the switch.
    StepFrames(5, 0.25);
    EXPECT_EQ(D(A->CurrentLevel()), 2.0);
    EXPECT_EQ(D(A->automateAutobuyLevelTimeLeft), 12.0);
    EXPECT_FALSE(Model(A).AutomateAutobuyLevelBuyEnabled);
}

// ---------------------------------------------------------------------------
// Prestige level

TEST_F(Chain, PrestigeLevelCostsShardsAndRaisesProduction) {
    OpenEconomy();
    game::PrestigeModel& prestige = SaveGameController::PrestigeModel();
    EXPECT_FALSE(A->PrestigeUnlocked());
    EXPECT_EQ(D(A->PrestigeCost()), 5.0);
    // The first level costs 5 points and the second 6. Ten points therefore pay for the first and
    // leave 5, one short of the next.
    prestige.CurrentPrestigePoints = BigDouble(10.0);
    EXPECT_TRUE(A->CanUpgradePrestige());
    ASSERT_TRUE(A->UpgradePrestige());
    EXPECT_EQ(D(prestige.CurrentPrestigePoints), 5.0);
    EXPECT_TRUE(A->PrestigeUnlocked());
    EXPECT_EQ(D(A->PrestigeLevel()), 1.0);
    EXPECT_EQ(D(A->PrestigeCost()), 6.0);
    // The factor is 1.05^(level / 2): about 1.0247 at level 1 and 1.05 at level 2, the value the
    // preview of the next level has to show.
    EXPECT_NEAR(D(A->PrestigePowerEffect()), std::pow(1.05, 0.5), 1e-15);
    EXPECT_NEAR(D(A->PrestigeEffectNextLevel()), 1.05, 1e-15);

    // Short: nothing taken.
    EXPECT_FALSE(A->CanUpgradePrestige());
    EXPECT_FALSE(A->UpgradePrestige());
    EXPECT_EQ(D(prestige.CurrentPrestigePoints), 5.0);
    EXPECT_EQ(D(A->PrestigeLevel()), 1.0);

    // The second level raises production by 1.05 / 1.05^0.5.
    Model(A).Level = BigDouble(4.0);
    // Taken before the purchase, so the ratio isolates the second prestige level. The four levels
    // and the base rate cancel out, leaving 1.05 / 1.05^0.5, about 1.0247.
    const BigDouble before = A->GetIncreaseAmount();
    prestige.CurrentPrestigePoints = BigDouble(6.0);
    ASSERT_TRUE(A->UpgradePrestige());
    EXPECT_EQ(D(prestige.CurrentPrestigePoints), 0.0);
    EXPECT_NEAR(D(A->GetIncreaseAmount().div(before)), 1.05 / std::sqrt(1.05), 1e-14);
}

} // namespace
