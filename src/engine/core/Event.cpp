/*
 * Numbers plain-callable subscriptions from 1 up, since serial 0 means none.
 */
#include "engine/core/Event.h"

namespace engine::detail {

std::uint64_t NextSubscriptionSerial() {
    static std::atomic<std::uint64_t> serial{0};
    return serial.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace engine::detail
