#pragma once

#include <string>

class BaseSharedObject;

// The player's user id in a save store, which the transfer and the app API name the player by.
class UserId {
  public:
    UserId() = delete;

    // The saved id, or a new one of 16 random letters, saved; "" without a store.
    static std::string get(BaseSharedObject* so);
};
