#pragma once

// Tutorial state of the save record.

namespace game {

struct TutorialModel {
    bool TutorialFinished = false;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("TutorialFinished", self.TutorialFinished);
    }
};

} // namespace game
