#pragma once

#include <string>

// One reward-video request: its placement and what its grant needs, taken when the video was
// asked for, so the grant never reads a popup that may have changed page or gone meanwhile.
struct RewardRequest {
    static inline const std::string HOUCHI_BONUS = "HouchiBonus";
    static inline const std::string JISSEKI_HINT = "JissekiHint";
    static inline const std::string KISEKAE = "Kisekae";
    static inline const std::string GACHA = "Gacha";
    static inline const std::string KONA_KAIFUKU = "KonaKaifuku";
    static inline const std::string MINI_GAME_TICKET = "MiniGameTicket";

    std::string placement;
    // "JissekiHint": the record whose hint the video unlocks.
    int jissekiNo = 0;
    // "Kisekae": the dress-up kind (1 to 3) and item the video makes owned.
    int kisekaeType = 0;
    int kisekaeNo = 0;
};
