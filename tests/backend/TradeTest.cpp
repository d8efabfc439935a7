// Trades: an open trade locks what it offers; an accept moves both sides'
// items at once, only for a player the trade is open to, and only once.

#include "backend/Commands.h"
#include "support/BackendFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>

namespace {

using nlohmann::json;
using ticks::test::BackendFixture;
using ticks::test::ExpectApiError;

// Each test starts with three players who own nothing. The backend is declared first because the
// logins that follow it use it.
class Trades : public ::testing::Test {
protected:
    BackendFixture backend;
    BackendFixture::Login alice = backend.LoginAs("alice");
    BackendFixture::Login bob = backend.LoginAs("bob");
    BackendFixture::Login carol = backend.LoginAs("carol");

    // Items are put straight into storage, since a player has no call here to give himself one.
    // The result is the id of this one copy, while itemId names the kind. The dereference needs a
    // result that holds a value, so the player must exist.
    std::string Grant(const BackendFixture::Login& who, const std::string& itemId)
    {
        return *backend.storage().GrantItem(who.playFabId, itemId, backend.clock);
    }
    // The owner's item ids, as a set of instance ids.
    std::set<std::string> Owned(const BackendFixture::Login& who)
    {
        const auto answer = backend.Post("/Client/GetUserInventory", json::object(), who.ticket);
        EXPECT_EQ(answer.status, 200) << answer.body;
        // A set makes the comparisons independent of the order in which the inventory is listed.
        std::set<std::string> ids;
        for (const auto& item : answer.body["data"]["Inventory"]) {
            ids.insert(item["ItemInstanceId"].get<std::string>());
        }
        return ids;
    }
    // The body goes out as given, so tests can leave fields away or send bad ones.
    BackendFixture::Answer Open(const BackendFixture::Login& who, const json& body)
    {
        return backend.Post("/Client/OpenTrade", body, who.ticket);
    }
    // The trade is the json that Open answered. Both the offerer and the trade id are taken from
    // it, since the server checks that they belong together.
    BackendFixture::Answer Accept(const BackendFixture::Login& who, const json& trade, const json& items)
    {
        return backend.Post("/Client/AcceptTrade",
                            json{{"OfferingPlayerId", trade["OfferingPlayerId"]},
                                 {"TradeId", trade["TradeId"]},
                                 {"AcceptedInventoryInstanceIds", items}},
                            who.ticket);
    }
};

TEST_F(Trades, OpenAndAcceptMoveTheItems)
{
    const std::string sword = Grant(alice, "sword");
    const std::string shield = Grant(bob, "shield");
    // Offers name single copies by instance id, requests name kinds by catalog id. Any shield of
    // Bob's would do, but only this one sword is offered.
    const auto opened = Open(alice, {{"OfferedInventoryInstanceIds", {sword}}, {"RequestedCatalogItemIds", {"shield"}}});
    ASSERT_EQ(opened.status, 200) << opened.body;
    const json trade = opened.body["data"]["Trade"];
    EXPECT_EQ(trade["Status"], "Open");
    EXPECT_EQ(trade["OfferingPlayerId"], alice.playFabId);
    EXPECT_EQ(trade["OfferedInventoryInstanceIds"], json{sword});
    // Only the instance id was sent, so the server looked up the kind itself.
    EXPECT_EQ(trade["OfferedCatalogItemIds"], json{"sword"});
    EXPECT_EQ(trade["RequestedCatalogItemIds"], json{"shield"});
    // An empty list leaves the trade open to everyone, which is why Bob can accept it below.
    EXPECT_EQ(trade["AllowedPlayerIds"], json::array());
    EXPECT_EQ(trade["OpenedAt"], "2026-09-21T14:13:20Z");
    EXPECT_FALSE(trade.contains("AcceptedPlayerId"));
    EXPECT_EQ(Owned(alice), std::set<std::string>{sword}); // offered, still hers until accepted

    // Moving the clock by 60 seconds tells FilledAt, 14:14:20, from OpenedAt, 14:13:20.
    backend.clock += 60;
    const auto accepted = Accept(bob, trade, {shield});
    ASSERT_EQ(accepted.status, 200) << accepted.body;
    const json filled = accepted.body["data"]["Trade"];
    EXPECT_EQ(filled["Status"], "Filled");
    EXPECT_EQ(filled["TradeId"], trade["TradeId"]);
    EXPECT_EQ(filled["AcceptedPlayerId"], bob.playFabId);
    EXPECT_EQ(filled["AcceptedInventoryInstanceIds"], json{shield});
    EXPECT_EQ(filled["FilledAt"], "2026-09-21T14:14:20Z");
    // Both inventories are compared in full, so an item that was copied instead of moved would
    // show up.
    EXPECT_EQ(Owned(alice), std::set<std::string>{shield});
    EXPECT_EQ(Owned(bob), std::set<std::string>{sword});
}

TEST_F(Trades, OnlyTheOffererCancelsAndACancelledTradeCannotBeAccepted)
{
    const std::string sword = Grant(alice, "sword");
    // Nothing is requested, so this trade is a gift and an empty list is the right way to accept
    // it.
    const json trade = Open(alice, {{"OfferedInventoryInstanceIds", {sword}}}).body["data"]["Trade"];

    // Bob's attempt must leave the trade open, or Alice's own cancel after it would fail.
    ExpectApiError(backend.Post("/Client/CancelTrade", json{{"TradeId", trade["TradeId"]}}, bob.ticket), 403,
                   "NotAuthorized");
    backend.clock += 5;
    const auto cancelled = backend.Post("/Client/CancelTrade", json{{"TradeId", trade["TradeId"]}}, alice.ticket);
    ASSERT_EQ(cancelled.status, 200) << cancelled.body;
    EXPECT_EQ(cancelled.body["data"]["Trade"]["Status"], "Cancelled");
    EXPECT_EQ(cancelled.body["data"]["Trade"]["CancelledAt"], "2026-09-21T14:13:25Z");

    // The empty list is just what this trade asks for, so the refusal can only come from the
    // cancelled state.
    ExpectApiError(Accept(bob, trade, json::array()), 400, "InvalidParams", "accept after cancel");
    ExpectApiError(backend.Post("/Client/CancelTrade", json{{"TradeId", trade["TradeId"]}}, alice.ticket), 400,
                   "InvalidParams", "second cancel");
    EXPECT_EQ(Owned(alice), std::set<std::string>{sword});
    // The item is free again.
    EXPECT_EQ(Open(alice, {{"OfferedInventoryInstanceIds", {sword}}}).status, 200);
}

TEST_F(Trades, RefusedAcceptsMoveNothing)
{
    const std::string sword = Grant(alice, "sword");
    const std::string shield = Grant(bob, "shield");
    const std::string bobsHelmet = Grant(bob, "helmet");
    const std::string carolsShield = Grant(carol, "shield");
    // The trade is for Carol alone and asks for one shield. Bob owns a shield too, so his refusal
    // comes from the list and not from a missing item.
    const json forCarol = Open(alice, {{"OfferedInventoryInstanceIds", {sword}},
                                       {"RequestedCatalogItemIds", {"shield"}},
                                       {"AllowedPlayerIds", {carol.playFabId}}})
                              .body["data"]["Trade"];
    ASSERT_TRUE(forCarol.is_object());
    // The body holds only the fields that differ from a normal accept. The player is held by
    // pointer, which is fine as the logins are members of the fixture and outlive the table.
    struct Case {
        const char* name;
        const BackendFixture::Login* who;
        json body;
        int status;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"not on the allowed list", &bob, {{"AcceptedInventoryInstanceIds", {shield}}}, 403, "NotAuthorized"},
        {"the offerer", &alice, {{"AcceptedInventoryInstanceIds", json::array()}}, 403, "NotAuthorized"},
        {"the wrong item", &carol, {{"AcceptedInventoryInstanceIds", json::array()}}, 400, "InvalidParams"},
        {"someone else's item", &carol, {{"AcceptedInventoryInstanceIds", {shield}}}, 400, "InvalidParams"},
        {"more than asked", &carol, {{"AcceptedInventoryInstanceIds", {carolsShield, bobsHelmet}}}, 400, "InvalidParams"},
        {"an item twice", &carol, {{"AcceptedInventoryInstanceIds", {carolsShield, carolsShield}}}, 400, "InvalidParams"},
        {"the wrong offerer", &carol, {{"OfferingPlayerId", bob.playFabId}, {"AcceptedInventoryInstanceIds", {carolsShield}}},
         400, "InvalidParams"},
        {"no such trade", &carol, {{"TradeId", "0000000000000000"}, {"AcceptedInventoryInstanceIds", {carolsShield}}},
         400, "InvalidParams"},
    };
    for (const auto& c : cases) {
        json body = {{"OfferingPlayerId", alice.playFabId}, {"TradeId", forCarol["TradeId"]}};
        // update() overwrites keys that are already there. "The wrong offerer" thus swaps
        // OfferingPlayerId and keeps the real TradeId, and "no such trade" does the reverse.
        body.update(c.body);
        ExpectApiError(backend.Post("/Client/AcceptTrade", body, c.who->ticket), c.status, c.error, c.name);
    }
    // Checked once after all the cases: a refusal that had moved even one item would leave a
    // different set behind.
    EXPECT_EQ(Owned(alice), std::set<std::string>{sword});
    EXPECT_EQ(Owned(bob), (std::set<std::string>{shield, bobsHelmet}));
    EXPECT_EQ(Owned(carol), std::set<std::string>{carolsShield});

    // The same trade can still be filled, so the refusals did not close it. Bob's try after this
    // gets 400, where he got 403 while it was open: the closed state is checked before the allowed
    // list.
    ASSERT_EQ(Accept(carol, forCarol, {carolsShield}).status, 200);
    // A filled trade is filled once.
    ExpectApiError(Accept(bob, forCarol, {shield}), 400, "InvalidParams", "double accept");
    EXPECT_EQ(Owned(carol), std::set<std::string>{sword});
    EXPECT_EQ(Owned(bob), (std::set<std::string>{shield, bobsHelmet}));
}

TEST_F(Trades, AnOfferTakesOnlyTheCallersFreeItems)
{
    const std::string sword = Grant(alice, "sword");
    const std::string shield = Grant(bob, "shield");
    // This open trade locks the sword for the rest of the test.
    ASSERT_EQ(Open(alice, {{"OfferedInventoryInstanceIds", {sword}}}).status, 200);
    const std::vector<std::pair<const char*, json>> refused = {
        {"another's item", {{"OfferedInventoryInstanceIds", {shield}}}},
        {"an unknown item", {{"OfferedInventoryInstanceIds", {"0000000000000000"}}}},
        {"an item in an open trade", {{"OfferedInventoryInstanceIds", {sword}}}},
        {"nothing at all", json::object()},
        {"an item twice", {{"OfferedInventoryInstanceIds", {sword, sword}}}},
        {"an empty id", {{"RequestedCatalogItemIds", {""}}}},
    };
    for (const auto& [name, body] : refused) {
        ExpectApiError(Open(alice, body), 400, "InvalidParams", name);
    }
    // An unknown player in the allowed list has an error of its own, unlike the bad items above.
    ExpectApiError(Open(alice, {{"RequestedCatalogItemIds", {"shield"}}, {"AllowedPlayerIds", {"0000000000000000"}}}),
                   400, "AccountNotFound");
    // A locked item cannot be given away in an accept either.
    const json wantsSword = Open(bob, {{"RequestedCatalogItemIds", {"sword"}}}).body["data"]["Trade"];
    // Alice owns the sword and it is the kind Bob asks for, so only the lock from her own open
    // trade stands in the way.
    ExpectApiError(Accept(alice, wantsSword, {sword}), 400, "InvalidParams", "locked item in an accept");
    // The two are Alice's first trade and Bob's. The seven refused opens left no record.
    EXPECT_EQ(backend.storage().Trades().size(), 2u);
}

// Both accepts are valid by themselves: the trade is open to everyone and asks for nothing. Only
// their meeting makes one of them fail.
TEST_F(Trades, TwoAcceptsAtOnceFillTheTradeOnce)
{
    const std::string sword = Grant(alice, "sword");
    const json trade = Open(alice, {{"OfferedInventoryInstanceIds", {sword}}}).body["data"]["Trade"];
    // Each thread writes its own element, and both are read after the joins, so no lock is needed.
    int statuses[2] = {};
    std::thread first([&] { statuses[0] = Accept(bob, trade, json::array()).status; });
    std::thread second([&] { statuses[1] = Accept(carol, trade, json::array()).status; });
    first.join();
    second.join();
    // Either thread may win, so the statuses are compared without regard to order.
    EXPECT_EQ(std::multiset<int>({statuses[0], statuses[1]}), (std::multiset<int>{200, 400}));
    // One sword in both inventories together rules out a double handover as well as a lost item.
    EXPECT_EQ(Owned(bob).size() + Owned(carol).size(), 1u);
    EXPECT_TRUE(Owned(alice).empty());
}

TEST_F(Trades, TheOperatorGrantsItemsFromTheCommandLine)
{
    std::ostringstream out;
    std::ostringstream err;
    const std::string db = backend.databaseFile().string();
    // The command opens the database file by its path while the backend is running, and the grant
    // has to be visible to the next inventory call.
    ASSERT_EQ(backend::RunCommand({"inventory", "grant", bob.playFabId, "crown", "--db", db}, out, err, [] {}), 0)
        << err.str();
    // The command prints the new instance id and a line end, and the last character is cut off.
    // Any other output would make the id differ from the one in the inventory.
    const std::string instance = out.str().substr(0, out.str().size() - 1);
    EXPECT_EQ(Owned(bob), std::set<std::string>{instance});
    EXPECT_EQ(backend.Post("/Client/GetUserInventory", json::object(), bob.ticket).body["data"]["Inventory"],
              (json{{{"ItemInstanceId", instance}, {"ItemId", "crown"}}}));

    // A well-formed command for an unknown player ends with kExitFailed, while leaving out the
    // item id is a usage error.
    EXPECT_EQ(backend::RunCommand({"inventory", "grant", "0000000000000000", "crown", "--db", db}, out, err, [] {}),
              backend::kExitFailed);
    EXPECT_EQ(backend::RunCommand({"inventory", "grant", bob.playFabId, "--db", db}, out, err, [] {}),
              backend::kExitUsage);
}

} // namespace
