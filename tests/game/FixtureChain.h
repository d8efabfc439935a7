/*
 * Builds a small linked chain of autobuyers whose prices and yields are set in code, so a test
 * needs no asset data. Make creates the three, links neighbours in both directions and puts them
 * into two lists, one for the tick maker and one for the two that make levels. The lists own the
 * autobuyers; the links and the A, B and C pointers do not, so the lists must outlive any use of
 * them.
 */
#pragma once

// The tests' three-step autobuyer chain: A makes ticks, B makes A levels,
// C makes B levels, with small round prices so cases can be worked by hand.

#include "game/autobuyers/AutoBuyerLists.h"
#include "game/helpers/Guid.h"

#include <memory>
#include <string>

namespace ticks::test {

struct FixtureChain {
    std::shared_ptr<game::TickGeneratingAutobuyerListSO> ticks;
    std::shared_ptr<game::AutobuyerGeneratingAutobuyerListSO> generators;
    game::TickGeneratingAutoBuyerSO* A = nullptr;
    game::AutoBuyerGeneratingAutoBuyerSO* B = nullptr;
    game::AutoBuyerGeneratingAutoBuyerSO* C = nullptr;

    // Guids 00000000-0000-0000-0000-<last12>.
    static game::Guid Id(const char* last12) {
        // last12 has to be exactly twelve hex digits, the length of a GUID's last group.
        return game::Guid::Parse(std::string("00000000-0000-0000-0000-") + last12);
    }

    static FixtureChain Make() {
        FixtureChain chain;
        chain.ticks = std::make_shared<game::TickGeneratingAutobuyerListSO>();
        chain.generators = std::make_shared<game::AutobuyerGeneratingAutobuyerListSO>();
        auto a = std::make_shared<game::TickGeneratingAutoBuyerSO>();
        auto b = std::make_shared<game::AutoBuyerGeneratingAutoBuyerSO>();
        auto c = std::make_shared<game::AutoBuyerGeneratingAutoBuyerSO>();
        a->autoName = "A";
        a->Id.guid = Id("00000000000a");
        a->tickCost = 10.0;
        a->gearCost = 1.0;
        a->generatedPerLevel = 1.0;
        b->autoName = "B";
        b->Id.guid = Id("00000000000b");
        b->tickCost = 100.0;
        b->gearCost = 5.0;
        b->childCost = 4.0;
        b->generatedPerLevel = 0.5;
        c->autoName = "C";
        c->Id.guid = Id("00000000000c");
        c->tickCost = 1000.0;
        c->gearCost = 20.0;
        c->childCost = 2.0;
        c->generatedPerLevel = 0.25;
        // Both directions are set by hand, so a new step needs its child link and the matching
        // parent link.
        b->child = a.get();
        a->parent = b.get();
        c->child = b.get();
        b->parent = c.get();
        chain.A = a.get();
        chain.B = b.get();
        chain.C = c.get();
        // The lists take shared ownership here, which keeps the raw pointers valid after the local
        // pointers go out of scope.
        chain.ticks->TickGeneratingAutoBuyers.push_back(a);
        chain.generators->AutoBuyerGeneratingAutoBuyers.push_back(b);
        chain.generators->AutoBuyerGeneratingAutoBuyers.push_back(c);
        return chain;
    }
};

} // namespace ticks::test
