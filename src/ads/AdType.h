#pragma once

#include <string>

// The kinds of ad; the driver tags the video being played with one of the two video kinds.
struct AdType {
    static inline const std::string FOOTER = "footer";
    static inline const std::string RECTANGLE = "mrec";
    static inline const std::string INTER_AD = "inter_ad";
    static inline const std::string INTERSTITIAL_VIDEO = "interstitial_video";
    static inline const std::string REWORDED_VIDEO = "rewarded_video";
};
