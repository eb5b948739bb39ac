/*
 * Holds the reasons passed to show() as strings; HOUCHI, sent by the idle count, selects the idle
 * layout.
 */
#pragma once

#include <string>

// Why an interstitial is shown.
struct InterAdType {
    static inline const std::string HOUCHI = "Houchi";
    static inline const std::string CHUDAN = "Chudan";
    static inline const std::string SCENE_CHANGE = "SceneChange";
    static inline const std::string ANY = "Any";
};
