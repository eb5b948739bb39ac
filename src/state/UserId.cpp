/*
 * Returns the id saved under kv_user_id, or draws, stores and flushes a new one, so later calls on
 * the same store give the same text.
 */
#include "state/UserId.h"

#include "state/store/BaseSharedObject.h"
#include "util/Random.h"

std::string UserId::get(BaseSharedObject* so) {
    if (!so) return "";
    const Value& saved = so->data.get("kv_user_id");
    // Saved empty text is returned as it is; only a missing or null value leads to a new id.
    if (!saved.isNothing()) return saved.toText();
    static const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string id;
    for (int i = 0; i < 16; ++i)
        id += letters[Random::range(0, static_cast<int>(letters.size()) - 1)];
    so->data["kv_user_id"] = id;
    so->flush();
    return id;
}
