#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class IFStateRoot;
class IFStatePieces;
class Tenpura;
class LevelHyouji;
class Tables;
class Pro;
class BaseSharedObject;

// The whole state of one game as public fields, and every game constant. One instance lives
// for the run (built by Pro); scenes, clips and popups read and write the fields directly.
// Fixed lists are std::array; lists that grow are std::vector.
class StatusManager {
  public:
    // Sizes and caps.
    static constexpr int TENPURA_LEVEL_MAX = 200;
    static constexpr int TENPURA_MAX = 25;
    static constexpr int TENPURA_MERGE_PLACE_MAX = 4;
    static constexpr int TENPURA_STOCK_NEXT_MAX = 5;
    static constexpr int TENPURA_STOCK_MAX_BASE = 25;
    static constexpr int RANK_MAX = 99;
    static constexpr double MONEY_MAX = 9.99999e+155;
    static constexpr int PLAY_TIME_MAX = 99999999;
    static constexpr int ITEM_MAX = 5;
    static constexpr int ITEM_NUM_MAX = 99;
    static constexpr int GOMI_NUM_MAX = 99;
    static constexpr int JISSEKI_MAX = 80;
    static constexpr int KISEKAE_ITEM1_MAX = 72;
    static constexpr int KISEKAE_ITEM2_MAX = 72;
    static constexpr int KISEKAE_ITEM3_MAX = 48;
    static constexpr int MINI_GAME_SCORE_MAX = 9999;
    static constexpr int MINI_GAME_RUIKEI_SCORE_MAX = 999999;
    static constexpr int MINI_GAME_HOUSYUU_SCORE_BASE = 300;
    static constexpr int BGM_NUM = 3;
    static constexpr int LOG_MAX = 1000;

    // Times: game timers in whole seconds, suspend clocks in ms since the epoch.
    static constexpr double CHUDAN_TIME_MIN = 60000;
    static constexpr double CHUDAN_TIME_MAX = 604800000;
    static constexpr double CHUDAN_GRAPH_K = 0.05;
    static constexpr int KONA_INTERVAL_MAX = 900;
    static constexpr int GACHA_INTERVAL_MAX = 300;
    static constexpr int BOOST_KONA_TIME_MAX = 600;
    static constexpr int BOOST_TICKET_TIME_MAX = 600;
    static constexpr int VADADE_TICKET_TIME_MAX = 30;
    static constexpr int OIL_TIME_MAX = 300;
    // Least seconds between two interstitials the main scene asks for; also the gap the
    // root's scene-change check requires.
    static constexpr int DOUGA_INTER_INTERVAL = 120;

    // Missions.
    static constexpr int MISSION_SUSHI_TENPURA_MAX = 6;
    static constexpr int MISSION_SUSHI_TARGET_TENPURA_MAX = 12;
    static constexpr int MISSION_TENDON_TENPURA_MAX = 4;
    static constexpr int MISSION_TENDON_TARGET_TENPURA_MAX = 12;
    static constexpr int MISSION_TEISYOKU_TENPURA_MAX = 4;
    static constexpr int MISSION_TEISYOKU_TARGET_TENPURA_MAX = 12;
    static constexpr int MISSION_AMI_TENPURA_MAX = 4;
    static constexpr int MISSION_AMI_TARGET_TENPURA_MAX = 12;
    static constexpr int MISSION_ZADIZOZIR_TENPURA_MAX = 2;
    static constexpr int MISSION_ZADIZOZIR_TARGET_COUNT_MAX = 12;
    static constexpr int MISSION_COMBO_TARGET_COUNT_MIN = 5;
    static constexpr int MISSION_COMBO_TARGET_COUNT_MAX = 7;

    // Kinds.
    static constexpr int MISSION_TYPE_NONE = 0;
    static constexpr int MISSION_TYPE_SUSHI = 1;
    static constexpr int MISSION_TYPE_TENDON = 2;
    static constexpr int MISSION_TYPE_TEISYOKU = 3;
    static constexpr int MISSION_TYPE_AMI = 4;
    static constexpr int MISSION_TYPE_ZADIZOZIR = 5;
    static constexpr int MISSION_TYPE_COMBO = 6;
    static constexpr int BOOST_TYPE_KONA = 1;
    static constexpr int BOOST_TYPE_TENKASU = 2;
    static constexpr int BOOST_TYPE_TICKET = 3;
    static constexpr int ITEM_TYPE_AGE_AGE_TICKET = 1;
    static constexpr int ITEM_TYPE_AGE_ZANMAI_TICKET = 2;
    static constexpr int ITEM_TYPE_MINI_GAME_TICKET = 3;
    static constexpr int ITEM_TYPE_OIL = 4;
    static constexpr int ITEM_TYPE_AUTO_MERGE_LIGHT = 5;
    static constexpr int SHARE_PICTURE_TYPE_TITLE_SCENE = 1;
    static constexpr int SHARE_PICTURE_TYPE_MENU_POP = 2;
    static constexpr int SHARE_PICTURE_TYPE_ZUKAN_POP_ZUKAN = 3;
    static constexpr int SHARE_PICTURE_TYPE_NEXT_TENPURA_BUY_KANRYOU_POP = 4;
    static constexpr int SHARE_PICTURE_TYPE_NEW_TENPURA_ENSYUTSU = 5;
    static constexpr int SHARE_PICTURE_TYPE_MINI_GAME_RESULT_ENSYUTSU = 6;
    static constexpr int SHARE_PICTURE_TYPE_ZUKAN_POP_JISSEKI = 7;
    static constexpr int SHARE_PICTURE_TYPE_AGE_AGE_TICKET = 8;
    static constexpr int SHARE_PICTURE_TYPE_COMPLETE_ENSYUTSU = 9;

    // Bits of tutorialFlg: a bit is set once its script has run to the end.
    static constexpr int TUTORIAL_OPENING = 1;
    static constexpr int TUTORIAL_MINI_GAME_TICKET = 2;
    static constexpr int TUTORIAL_RESHIPI = 4;
    static constexpr int TUTORIAL_MISSION = 8;
    static constexpr int TUTORIAL_EP1 = 16;
    static constexpr int TUTORIAL_EP2 = 32;
    static constexpr int TUTORIAL_EP3 = 64;
    static constexpr int TUTORIAL_EP4 = 128;
    static constexpr int TUTORIAL_EP5 = 256;
    static constexpr int TUTORIAL_ENDING = 512;
    static constexpr int TUTORIAL_RESHIPI_COMPLETE = 1024;
    static constexpr int TUTORIAL_ALL_END = 2047;

    // Track titles by bgmNo, the mission board's instruction by missionType ("@" breaks the
    // line), and the rarity words by rarity.
    static inline const std::array<std::string, 3> BGM_NAME_VEC = {"1.PELMORA", "2.PELMORA2",
                                                                   "3.PELMORA3"};
    static inline const std::array<std::string, 7> MISSION_SETSUMEI_VEC = {
        "",
        "皿の絵と同じ@天ぷらを乗せよう",
        "コレと同じ@天丼をつくろう",
        "コレと同じ@定食をつくろう",
        "コレと同じように@天ぷらを乗せよう",
        "\u3000\u3000に天ぷらを@プレゼントしよう",
        "連続で@コンボしよう"};
    static inline const std::array<std::string, 4> JISSEKI_RARE_VEC = {"", "ちょいレア", "レア",
                                                                       "超レア"};

    // Yen per thousand reward videos and interstitials, for the debug log scene's estimate.
    static constexpr int REWARD_CPM = 1800;
    static constexpr int INTER_CPM = 1200;
    // The test build's switch, off in a player's game (the setting PELMORA_TEST_BUILD=1 turns
    // it on): videos grant without a video, and the menu's review button saves and opens the
    // test log.
    static inline bool TEST_FLG = false;

    template <class T, std::size_t N>
    using Refs = std::array<std::shared_ptr<T>, N>;

    // Loads the saved game or starts a new one, then rebuilds the pot's saved pieces.
    explicit StatusManager(IFStateRoot* root);
    virtual ~StatusManager();
    StatusManager(const StatusManager&) = delete;
    StatusManager& operator=(const StatusManager&) = delete;

    // Object and save state.
    bool initCompleteFlg = false;
    int loadOK = 0;

    // Play time and sound.
    int playTime = 0;
    int soundNgBGM = 0;
    int soundNgSE = 0;
    int bgmNo = 0;

    // Money and income.
    double money = 0;
    double spec = 0;
    double houchiMoney = 0;
    bool houchiPopOpenFlg = false;
    bool getRewardHouchiBonus = false;

    // Rank, experience and combos.
    int rank = 1;
    int exp = 0;
    int maxCombo = 0;
    std::vector<int> comboCountVec;

    // Pot, stock ring and merge places.
    Refs<Tenpura, TENPURA_MAX> tenpuraVec;
    Refs<LevelHyouji, TENPURA_MAX> tenpuraLevelHyoujiVec;
    std::array<int, TENPURA_MAX> tenpuraLevels{};
    std::array<double, TENPURA_MAX> tenpuraPointXs{};
    std::array<double, TENPURA_MAX> tenpuraPointYs{};
    int tenpuraStock = 0;
    int konaInterval = 0;
    Refs<Tenpura, TENPURA_STOCK_NEXT_MAX> tenpuraStockNextVec;
    Refs<Tenpura, TENPURA_MERGE_PLACE_MAX> tenpuraMergePlaceVec;
    Refs<LevelHyouji, TENPURA_MERGE_PLACE_MAX> tenpuraMergePlaceLevelHyoujiVec;
    std::array<int, TENPURA_MERGE_PLACE_MAX> tenpuraMergePlaceLevels{};
    std::vector<int> autoMergeTenpuraNoVec;

    // Record, purchases and recipe book.
    int tenpuraMaxLevel = 1;
    int tenpuraBuyMaxLevel = 1;
    int reshipiPageNo = 1;
    bool tenpuraBuyFlg = false;
    int tenpuraLevelHyoujiFlg = 0;

    // Missions.
    int missionType = MISSION_TYPE_NONE;
    int missionCompleteNum = 0;
    int missionSetCompleteNum = 0;
    Refs<Tenpura, MISSION_SUSHI_TENPURA_MAX> missionSushiTenpuraVec;
    Refs<LevelHyouji, MISSION_SUSHI_TENPURA_MAX> missionSushiTenpuraLevelHyoujiVec;
    std::array<int, MISSION_SUSHI_TENPURA_MAX> missionSushiTenpuraLevels{};
    std::vector<int> missionSushiTargetTenpuraLevels;
    Refs<Tenpura, MISSION_TENDON_TENPURA_MAX> missionTendonTenpuraVec;
    std::array<int, MISSION_TENDON_TENPURA_MAX> missionTendonTenpuraLevels{};
    std::vector<int> missionTendonTargetTenpuraLevels;
    Refs<Tenpura, MISSION_TEISYOKU_TENPURA_MAX> missionTeisyokuTenpuraVec;
    std::array<int, MISSION_TEISYOKU_TENPURA_MAX> missionTeisyokuTenpuraLevels{};
    std::vector<int> missionTeisyokuTargetTenpuraLevels;
    Refs<Tenpura, MISSION_AMI_TENPURA_MAX> missionAmiTenpuraVec;
    std::array<int, MISSION_AMI_TENPURA_MAX> missionAmiTenpuraLevels{};
    std::vector<int> missionAmiTargetTenpuraLevels;
    std::vector<int> missionZadizozirTargetTenpuraLevels;
    int missionZadizozirTargetCount = 0;
    int missionZadizozirCancelAddFlg = 0;
    int missionComboTargetCount = 0;
    // 1 once the current mission's reward has been drawn (paid, its clear shown), so that a
    // restart never pays it again; every draw of a new mission clears it.
    int missionClearFlg = 0;

    // Boosts and timed tickets (seconds left).
    int boostKonaTime = 0;
    int boostTenkasuFlg = 0;
    int boostTicketTime = 0;
    int vadAdeTicketTime = 0;
    int oilTime = 0;

    // Slot.
    int gachaFlg = 0;
    int gachaInterval = 0;  // at or below 0: ready

    // The radish mascot and dress-up (index 0 unused).
    int zadizozirTenpuraLevel = 0;
    int gomiNum = 0;
    std::array<int, KISEKAE_ITEM1_MAX + 1> kisekaeItems1{};
    std::array<int, KISEKAE_ITEM2_MAX + 1> kisekaeItems2{};
    std::array<int, KISEKAE_ITEM3_MAX + 1> kisekaeItems3{};
    std::array<int, KISEKAE_ITEM1_MAX + 1> kisekaeItems1NoticeFlg{};
    std::array<int, KISEKAE_ITEM2_MAX + 1> kisekaeItems2NoticeFlg{};
    std::array<int, KISEKAE_ITEM3_MAX + 1> kisekaeItems3NoticeFlg{};
    // The states and notice flags of dress-up kind 1 (heads), 2 (accessories) or 3 (bases),
    // indexed by item number; empty for any other kind.
    std::span<int> kisekaeItems(int kind);
    std::span<int> kisekaeItemsNoticeFlg(int kind);

    // Items held by kind (index 0 unused).
    std::array<int, ITEM_MAX + 1> itemVec{};

    // Mini game and VadAde ticket scores.
    int miniGameScore = 0;
    int miniGameHiScore = 0;
    int miniGameRuikeiScore = 0;
    int miniGameNextHousyuu = 1;
    int miniGameAsobikataFlg = 0;
    int vadAdeTicketHassyaScore = 0;
    int vadAdeTicketMergeScore = 0;
    int vadAdeTicketHiScore = 0;

    // Tutorials and episodes: per script its step, frames in the step and replay flag.
    int tutorialFlg = 0;
    int tutorialOpeningEvent = 0;
    int tutorialOpeningEventKeikaFrame = 0;
    bool tutorialOpeningEpFlg = false;
    int tutorialMiniGameTicketEvent = 0;
    int tutorialMiniGameTicketEventKeikaFrame = 0;
    bool tutorialMiniGameTicketEpFlg = false;
    int tutorialReshipiEvent = 0;
    int tutorialReshipiEventKeikaFrame = 0;
    bool tutorialReshipiEpFlg = false;
    int tutorialMissionEvent = 0;
    int tutorialMissionEventKeikaFrame = 0;
    bool tutorialMissionEpFlg = false;
    int tutorialEp1Event = 0;
    int tutorialEp1EventKeikaFrame = 0;
    bool tutorialEp1EpFlg = false;
    int tutorialEp2Event = 0;
    int tutorialEp2EventKeikaFrame = 0;
    bool tutorialEp2EpFlg = false;
    int tutorialEp3Event = 0;
    int tutorialEp3EventKeikaFrame = 0;
    bool tutorialEp3EpFlg = false;
    int tutorialEp4Event = 0;
    int tutorialEp4EventKeikaFrame = 0;
    bool tutorialEp4EpFlg = false;
    int tutorialEp5Event = 0;
    int tutorialEp5EventKeikaFrame = 0;
    bool tutorialEp5EpFlg = false;
    int tutorialEndingEvent = 0;
    int tutorialEndingEventKeikaFrame = 0;
    bool tutorialEndingEpFlg = false;
    int tutorialReshipiCompleteEvent = 0;
    int tutorialReshipiCompleteEventKeikaFrame = 0;
    bool tutorialReshipiCompleteEpFlg = false;
    int tutorialLayerTemp = 0;

    // Achievements by record number (index 0 unused).
    std::array<int, JISSEKI_MAX + 1> jissekiTassei{};
    std::array<int, JISSEKI_MAX + 1> jissekiHint{};
    std::array<int, JISSEKI_MAX + 1> jissekiNoticeFlg{};

    // Ads, rewards and the play log.
    bool interSyokaiFlg = false;
    bool getRewardKisekae = false;
    bool getRewardGacha = false;
    bool getRewardKonaKaifuku = false;
    bool getRewardJissekiHint = false;
    bool getRewardMiniGameTicket = false;
    int logRewardHouchiBonusNum = 0;
    int logRewardKisekaeNum = 0;
    int logRewardGachaNum = 0;
    int logRewardKonaKaifukuNum = 0;
    int logRewardJissekiHintNum = 0;
    int logRewardMiniGameTicketNum = 0;
    int logInterNum = 0;
    int skipNum = 0;
    std::vector<int> logSkip;
    std::vector<std::string> logEvent;
    std::vector<int> logNum;

    // First run, loading and saving. dataSave fills the store's map and never flushes.
    void dataInit();
    void dataLoad();
    void dataSave();
    void dataLimitCheck();
    // Debug build: one simulated absence of ten hours.
    void skip();

    // One second of game time; timeUpdateFlg1 runs the boosts, timeUpdateFlg2 the VadAde time.
    void timeUpdate(bool timeUpdateFlg1, bool timeUpdateFlg2);
    void specUpdate();
    // Applies the player's music and effect switches and plays the chosen main track.
    void bgmUpdate();
    int getTenpuraStockMax(bool boostKamiFlg = true) const;
    void addKonaInterval(int addTime);
    // Suspend clocks, taken when the main scene is left.
    void chudan_money();
    void chudan_other();
    // On the way back: the idle money (offered, not paid) and the time away on the timers.
    void houchiBonusMoney();
    void houchiBonusOther(bool houchiBonusOtherFlg1 = true);
    // Idle money for income r per second and s seconds away.
    static double houchiMoneyFor(double r, int s);

    // Missions, caps, achievements and the play log.
    void missionUpdate();
    // Adds the amount (negative to pay); the money stays within 0 and MONEY_MAX.
    void addMoney(double amount);
    // A payment confirmed after it was offered: only with the money there now, else nothing
    // is paid. True when paid.
    bool pay(double price);
    void addItem(int itemType, int count);
    void addMiniGameScore(int points);
    void addMiniGameRuikeiScore(int points);
    void addJissekiTassei(int no, int amount);
    // The record's progress has reached its target.
    bool isJissekiTassei(int no) const;
    void addLog(const std::string& event, int num);

    static inline const std::string CHUDAN_TIME_MONEY_KEY = "chudanTimeMoney";
    static inline const std::string CHUDAN_TIME_OTHER_KEY = "chudanTimeOther";

  protected:
    // Queues the reached record's notice strip when the main scene is the started scene.
    virtual void jissekiNotice(int no);

  private:
    template <class F>
    void eachSavedField(F&& f);
    void resetSavedFields();
    void refreshSnapshots();
    // From the first save or load on, every flush writes the lists as they are then.
    void shareLists();
    void rebuildPot();
    int drawMissionLevel() const;
    void drawTargets(std::vector<int>& queue, int count) const;
    void offerHouchiMoney(int seconds);
    void applyTimeAway(int seconds, bool boosts);
    Pro* pro() const;
    double storedClock(const std::string& key) const;
    void storeClock(const std::string& key, bool allowed);
    int jissekiTarget(int no) const;
    Tables* tables() const;
    BaseSharedObject* so() const;
    const IFStatePieces* pieces() const;

    IFStateRoot* root_;
    // Ends with the state: the store's hook for the shared lists holds it weakly.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Wall time (ms) up to which the timers have been counted, by ticks or by the time away;
    // none before the first in this run. Keeps a rebuild from applying a span twice.
    double timersCountedUntil_;
};
