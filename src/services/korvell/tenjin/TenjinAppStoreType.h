#pragma once

#include <string>

// The store names the attribution wrapper accepts.
class TenjinAppStoreType {
  public:
    static inline const std::string UNSPECIFIED = "unspecified";
    static inline const std::string GOOGLEPLAY = "googleplay";
    static inline const std::string AMAZON = "amazon";
    static inline const std::string OTHER = "other";
};
