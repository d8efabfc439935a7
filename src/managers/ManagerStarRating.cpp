#include "managers/ManagerStarRating.h"

#include "managers/ManagerController.h"

namespace game {

engine::Color ManagerStarRating::color() const {
    return gray ? ManagerController::grayStarColor : ManagerController::yellowStarColor;
}

ManagerStarRating GetManagerStarRating(int starLevel) {
    ManagerStarRating rating;
    rating.shown[0] = true;
    int n = 0;
    if (starLevel >= 1 && starLevel <= 10) {
        n = starLevel;
    } else if (starLevel >= 11 && starLevel <= 20) {
        n = starLevel - 10;
        rating.gray = true;
    } else {
        return rating;
    }
    // Up to five stars fill the first row; six to nine start the second row
    // over the first one's count of five; ten fills both.
    const int firstRow = n == 10 ? 5 : (n <= 5 ? n : n - 5);
    const int secondRow = n == 10 ? 5 : (n <= 5 ? 0 : n - 5);
    for (int i = 0; i < firstRow; ++i) rating.shown[static_cast<std::size_t>(i)] = true;
    for (int i = 0; i < secondRow; ++i) rating.shown[static_cast<std::size_t>(5 + i)] = true;
    return rating;
}

} // namespace game
