#pragma once

#include "ui/BaseLoading.h"

// The game's curtain, the library symbol "Loading" with its inner view `_in`.
class Loading : public BaseLoading {
  public:
    Loading();
};
