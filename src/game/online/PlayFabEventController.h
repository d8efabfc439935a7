#pragma once

// PlayFabEventController: raised after this device was bound to the logged-in
// account. The handler list is replaced as a whole on every change, by
// compare-and-swap, so a handler list being raised is never changed under it.

#include <functional>

namespace game {

class PlayFabEventController {
public:
    using Handler = std::function<void()>;

    // Answers the id that removes the handler again.
    static int AddAccountLinked(Handler handler);
    static void RemoveAccountLinked(int id);
    // Raises the event when it has a handler.
    static void FireAccountLinked();

    static void ResetForTests();
};

} // namespace game
