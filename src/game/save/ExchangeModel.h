#pragma once

// Exchange counters of the save record.

namespace game {

struct ExchangeModel {
    double EnhancementOrbsBought = 0.0;
    double GemsBought = 0.0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("EnhancementOrbsBought", self.EnhancementOrbsBought);
        visit("GemsBought", self.GemsBought);
    }
};

} // namespace game
