#pragma once

#include "ads/BaseVideoLoading.h"

// The game's loading popup: the library's "DefaultVideoLoading" with its background `bg`, its
// panel `popBase` (a frame per language, "ja" and "en") and its `cancelButton`; its own
// timeline is the loading animation.
class DefaultVideoLoading final : public BaseVideoLoading {
  public:
    static inline const std::string VERSION = "1.1.0";
    static inline const std::string SYMBOL = "DefaultVideoLoading";

    explicit DefaultVideoLoading(const std::string& lang = "ja");
};
