#pragma once

// GemController: the gem wallet. The balance lives in the save record's
// ResourcesModel and is read there on every call. A spend the balance does
// not cover is refused and changes nothing; an add takes any amount, a
// negative one too. Every change raises EventsController.UpdateGems.
//
// A NaN or infinite amount is refused by both (logged, nothing changes): it
// would stick to the balance for good and no save could keep it.

namespace game {

class GemController {
public:
    static double CurrentGems();
    static bool CanSpendGems(double amount);
    static bool SpendGems(double amount);
    static void AddGems(double amount);
};

} // namespace game
