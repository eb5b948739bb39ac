/*
 * Fills a new sound manager with a fixed set of effects and music, then steers muting and master
 * volume. The constructor walks two tables and registers each row, so a further sound needs only a
 * further row. Later calls by id pass through the forwarders to that same manager, which this
 * class owns. muteSet takes its answer from the saved data of the root.
 */
#include "ui/SoundMaster.h"

#include "state/store/BaseSharedObject.h"
#include "ui/GameServices.h"

namespace {
// One sound to register: the id is the name that play calls use, the asset the recording behind
// it. Two ids may share an asset, as "se_pon" and "se_pon2" do at different volumes. The pointers
// refer to string literals, which live as long as the program.
struct Row {
    const char* id;
    const char* asset;
    double volume;
};

constexpr double V100 = MySoundManager::VOLME_100;

// Registration order. Every asset is named after its id, except "se_pon2".
constexpr Row kEffects[] = {
    {"se_interAdMCTap", "se_interAdMCTap", V100},
    {"se_juwa", "se_juwa", V100},
    {"se_dobon", "se_dobon", V100},
    {"se_poi", "se_poi", V100},
    {"se_gomi", "se_gomi", V100},
    {"se_ed3", "se_ed3", V100},
    {"se_ed5", "se_ed5", V100},
    {"se_ed6", "se_ed6", V100},
    {"se_gaan", "se_gaan", V100},
    {"se_whiteOut", "se_whiteOut", V100},
    {"se_nabeFull", "se_nabeFull", MySoundManager::VOLME_70},
    {"se_mazeru", "se_mazeru", V100},
    {"se_newTenpuraKansei", "se_newTenpuraKansei", V100},
    {"se_drumroll", "se_drumroll", V100},
    {"se_ufoMove", "se_ufoMove", V100},
    {"se_ufoMini", "se_ufoMini", V100},
    {"se_mergeEnd2", "se_mergeEnd2", V100},
    {"se_button", "se_button", V100},
    {"se_danBallKaesu", "se_danBallKaesu", V100},
    {"se_oilCapTobu", "se_oilCapTobu", V100},
    {"se_oil", "se_oil", V100},
    {"se_vadAdeTicketMizu", "se_vadAdeTicketMizu", V100},
    {"se_vadAdeTicketCountDown", "se_vadAdeTicketCountDown", V100},
    {"se_vadAdeTicketStart", "se_vadAdeTicketStart", V100},
    {"se_gacha", "se_gacha", V100},
    {"se_gacha2", "se_gacha2", V100},
    {"se_cancel", "se_cancel", V100},
    {"se_kirakira", "se_kirakira", V100},
    {"se_kira", "se_kira", V100},
    {"se_tenpuraTobidasu", "se_tenpuraTobidasu", V100},
    {"se_pelmora", "se_pelmora", MySoundManager::VOLME_150},
    {"se_stamp", "se_stamp", MySoundManager::VOLME_150},
    {"se_ageBall", "se_ageBall", MySoundManager::VOLME_150},
    {"se_completeText", "se_completeText", V100},
    {"se_completeLight", "se_completeLight", V100},
    {"se_syakin", "se_syakin", V100},
    {"se_dish", "se_dish", MySoundManager::VOLME_150},
    {"se_dishFall", "se_dishFall", V100},
    {"se_obonFall", "se_obonFall", V100},
    {"se_ebiTobidasu", "se_ebiTobidasu", V100},
    {"se_nabeSlide", "se_nabeSlide", V100},
    {"se_tenpuraChakuchi", "se_tenpuraChakuchi", V100},
    {"se_cracker", "se_cracker", V100},
    {"se_tenpuraTemp", "se_tenpuraTemp", V100},
    {"se_mergeStart", "se_mergeStart", MySoundManager::VOLME_30},
    {"se_mergeEnd", "se_mergeEnd", MySoundManager::VOLME_50},
    {"se_missionClear", "se_missionClear", MySoundManager::VOLME_30},
    {"se_miniGameBakuhatsu", "se_miniGameBakuhatsu", V100},
    {"se_miniGameEnd", "se_miniGameEnd", V100},
    {"se_miniGameResult", "se_miniGameResult", V100},
    {"se_miniGameArm", "se_miniGameArm", V100},
    {"se_miniGameFuta", "se_miniGameFuta", V100},
    {"se_miniGameInOut", "se_miniGameInOut", V100},
    {"se_miniGameWhistle", "se_miniGameWhistle", V100},
    {"se_miniGameStart", "se_miniGameStart", V100},
    {"se_rankUpKanryouEnsyutsu", "se_rankUpKanryouEnsyutsu", V100},
    {"se_message", "se_message", V100},
    {"se_pon", "se_pon", V100},
    {"se_pon2", "se_pon", MySoundManager::VOLME_150},
    {"se_jissekiNotice", "se_jissekiNotice", MySoundManager::VOLME_150},
    {"se_konaBakuhatsu", "se_konaBakuhatsu", MySoundManager::VOLME_80},
    {"se_konaHikari", "se_konaHikari", MySoundManager::VOLME_70},
    {"se_konaGauge", "se_konaGauge", MySoundManager::VOLME_80},
    {"se_konaYureru", "se_konaYureru", MySoundManager::VOLME_70},
    {"se_autoMerge", "se_autoMerge", V100},
    {"se_rappa", "se_rappa", V100},
};

// Ids here need the "bgm_" prefix: SoundDG picks music for timeline sounds by that prefix alone
// and would play any other id as an effect.
constexpr Row kTracks[] = {
    {"bgm_main1", "bgm_main1", V100},
    {"bgm_main2", "bgm_main2", V100},
    {"bgm_main3", "bgm_main3", V100},
    {"bgm_ep", "bgm_ep", V100},
    {"bgm_ending", "bgm_ending", V100},
    {"bgm_complete", "bgm_complete", MySoundManager::VOLME_150},
    {"bgm_miniGame", "bgm_miniGame", V100},
};

// Loop counts handed over at registration: one pass for an effect, and a high but finite number
// for music.
constexpr int kEffectPasses = 1;
constexpr int kTrackPasses = 30000;
}  // namespace

// main is taken from GameServices::running() at this moment and is null if nothing is running yet.
// The trace is switched on before the loops so that it already applies while the sounds are
// registered.
SoundMaster::SoundMaster(GameServices*, bool enableLog)
    : main(GameServices::running()), sm(std::make_unique<MySoundManager>()) {
    if (enableLog) sm->traceEnable();
    for (const Row& r : kEffects) sm->addSE(r.id, r.asset, 0, kEffectPasses, r.volume);
    for (const Row& r : kTracks) sm->addBGM(r.id, r.asset, 0, kTrackPasses, r.volume);
}

void SoundMaster::muteSet() {
    // A missing root or store counts as 0, which means sound on. The saved value is read afresh on
    // each call, so a changed setting acts here only when muteSet runs again.
    int soundNg = main && main->so ? main->so->data.get("soundNg").toInt() : 0;
    // Only exactly 1 mutes; any other number switches both music and effects on.
    if (soundNg == 1) {
        sm->volOffBGM();
        sm->volOffSE();
    } else {
        sm->volOnBGM();
        sm->volOnSE();
    }
}

void SoundMaster::initMasterVolume() {
    sm->changeMasterVol();
}
