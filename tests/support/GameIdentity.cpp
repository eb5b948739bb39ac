// Each test program is the game, as the real program is: the runtime knows the game's name and
// settings before any test reads them.
#include "app/Boot.h"

namespace {
[[maybe_unused]] const bool kGameIdentity = [] {
    rt::AppIdentity::set(pelmoraIdentity());
    return true;
}();
}  // namespace
