#pragma once

// GoldController: the gold wallet, the same rules as the gem wallet on
// ResourcesModel.Gold, raising EventsController.UpdateGold. Nothing in the
// game earns or spends gold yet.

namespace game {

class GoldController {
public:
    static double CurrentGold();
    static bool CanSpendGold(double amount);
    static bool SpendGold(double amount);
    static void AddGold(double amount);
    // floor(levelMult ^ level).
    static double GetGoldCost(double levelMult, double level);
};

} // namespace game
