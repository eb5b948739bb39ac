#include "runtime/display/ContentVersion.h"

#include <atomic>

namespace rt {

std::uint64_t newContentVersion() {
    // Pictures are also made on the asset generator's threads.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace rt
