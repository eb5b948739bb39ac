#pragma once

// The game state and its constants. This build carries only what the app frame reads.
class StatusManager {
  public:
    // Seconds after the last interstitial before a scene change may show another.
    static constexpr int DOUGA_INTER_INTERVAL = 120;
};
