#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/sound/SoundMixer.h"
#include "support/AppFixture.h"
#include "ui/SoundDG.h"
#include "ui/SoundMaster.h"

// The sound kit on the real root, headless: channels run on virtual time, so positions,
// completions and volumes are those the window would play.
class UiSoundTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        boot();
        ASSERT_GT(stepUntilStarted(), 0);
        m = root->soundMaster;
        sm = m->sm.get();
        // The title scene may have started a sound: begin from silence.
        sm->stopBGM();
        sm->stopSEAll();
    }

    std::vector<std::string> cached() const {
        std::vector<std::string> ids;
        for (auto& e : sm->cacheSEArray) ids.push_back(e.first);
        return ids;
    }
    double pos(MySound* s) const { return s->soundChannel() ? s->soundChannel()->position() : -1; }
    double vol(MySound* s) const { return s->soundChannel() ? s->soundChannel()->volume() : -1; }
    void ms(double t) { rt::Runtime::get().advanceTime(t); }

    SoundMaster* m = nullptr;
    MySoundManager* sm = nullptr;
};

TEST_F(UiSoundTest, RegistryHoldsEveryIdWithItsAssetVolumeAndPasses) {
    EXPECT_EQ(sm->mySoundSEArr.size(), 66u);
    EXPECT_EQ(sm->mySoundBGMArr.size(), 7u);
    struct Case {
        std::string id;
        std::string asset;
        double vol;
        int loops;
    };
    for (const Case& c : std::vector<Case>{{"se_button", "se_button", 1.0, 1},
                                           {"se_nabeFull", "se_nabeFull", 0.7, 1},
                                           {"se_pon2", "se_pon", 1.5, 1},
                                           {"se_mergeStart", "se_mergeStart", 0.3, 1},
                                           {"se_konaGauge", "se_konaGauge", 0.8, 1},
                                           {"bgm_main1", "bgm_main1", 1.0, 30000},
                                           {"bgm_complete", "bgm_complete", 1.5, 30000}}) {
        MySound* s = c.id.rfind("bgm_", 0) == 0 ? sm->bgm(c.id) : sm->se(c.id);
        ASSERT_NE(s, nullptr) << c.id;
        EXPECT_EQ(s->SoundClass, c.asset) << c.id;
        EXPECT_DOUBLE_EQ(s->defVol(), c.vol) << c.id;
        EXPECT_EQ(s->loops, c.loops) << c.id;
        EXPECT_EQ(s->sound, nullptr) << c.id << " is loaded only when played";
    }
    // Registration clamps; an empty id and a second registration are ignored.
    sm->addSE("se_loud", "se_pon", 0, 0, 3.0);
    sm->addSE("se_loud", "se_button", 0, 4, 0.5);
    sm->addSE("", "se_pon", 0, 1, 1);
    EXPECT_DOUBLE_EQ(sm->se("se_loud")->defVol(), 2.5);
    EXPECT_EQ(sm->se("se_loud")->loops, 1);
    EXPECT_EQ(sm->se("se_loud")->SoundClass, "se_pon");
    EXPECT_EQ(sm->se(""), nullptr);
}

TEST_F(UiSoundTest, EffectsPlayRestartAndStayCachedFiveDeep) {
    m->playSE("se_button");
    MySound* b = sm->se("se_button");
    ASSERT_TRUE(b->isPlay());
    ASSERT_GT(b->sound->length(), 60);
    EXPECT_EQ(rt::SoundMixer::get().liveCount(), 1);
    ms(40);
    EXPECT_DOUBLE_EQ(pos(b), 40);
    // Played again while sounding: from the start, one channel, cached once.
    m->playSE("se_button");
    EXPECT_DOUBLE_EQ(pos(b), 0);
    EXPECT_EQ(rt::SoundMixer::get().liveCount(), 1);
    EXPECT_EQ(cached(), std::vector<std::string>{"se_button"});
    // A finished effect stays loaded while cached.
    ms(b->sound->length() + 10);
    EXPECT_FALSE(b->isPlay());
    EXPECT_NE(b->sound, nullptr);

    // Unregistered ids change nothing.
    m->playSE("se_noSuchSound");
    m->playSE("se_noSuchMusic");
    EXPECT_EQ(cached(), std::vector<std::string>{"se_button"});

    // Six different effects: the least recently started one goes, cut off and unloaded.
    std::vector<std::string> ids = {"se_juwa", "se_dobon", "se_poi", "se_gomi", "se_ed3"};
    m->playSE("se_drumroll");
    ms(1);
    for (auto& id : ids) {
        m->playSE(id);
        ms(1);
    }
    EXPECT_EQ(cached(), ids);
    MySound* first = sm->se("se_drumroll");
    EXPECT_FALSE(first->isPlay());
    EXPECT_EQ(first->sound, nullptr);
    EXPECT_EQ(first->soundChannel(), nullptr);
    EXPECT_EQ(sm->se("se_button")->sound, nullptr) << "evicted first, being older still";

    // "se_pon2" is its own sound over the asset of "se_pon": both sound at once.
    m->playSE("se_pon");
    m->playSE("se_pon2");
    EXPECT_TRUE(sm->se("se_pon")->isPlay());
    EXPECT_TRUE(sm->se("se_pon2")->isPlay());
    EXPECT_DOUBLE_EQ(vol(sm->se("se_pon2")), 1.5);
    EXPECT_DOUBLE_EQ(vol(sm->se("se_pon")), 1.0);
}

TEST_F(UiSoundTest, MusicSwitchesAndRepeatsUntilItsPassesAreDone) {
    m->playBGM("bgm_main1");
    MySound* one = sm->bgm("bgm_main1");
    ASSERT_TRUE(one->isPlay());
    EXPECT_EQ(sm->currentBGM, "bgm_main1");
    ms(500);
    m->playBGM("bgm_main1");  // the current id: no restart
    EXPECT_DOUBLE_EQ(pos(one), 500);
    m->playBGM("bgm_nothing");
    EXPECT_EQ(sm->currentBGM, "bgm_main1");
    m->playBGM("bgm_main2");
    MySound* two = sm->bgm("bgm_main2");
    EXPECT_EQ(sm->currentBGM, "bgm_main2");
    EXPECT_FALSE(one->isPlay());
    EXPECT_EQ(one->sound, nullptr);
    EXPECT_DOUBLE_EQ(pos(two), 0);
    EXPECT_EQ(rt::SoundMixer::get().liveCount(), 1);
    // A track repeats on completion.
    double len = two->sound->length();
    ms(len + 50);
    EXPECT_TRUE(two->isPlay());
    EXPECT_EQ(two->loop_cnt, 1);
    EXPECT_NEAR(pos(two), 50, 1e-6);

    // A track of two passes falls silent after the second and stays current.
    SoundDG::addBGM("bgm_short", "se_button", 0, 2, 1.0);
    m->playBGM("bgm_short");
    MySound* s = sm->bgm("bgm_short");
    double slen = s->sound->length();
    ms(slen + 1);
    EXPECT_TRUE(s->isPlay());
    ms(slen + 1);
    EXPECT_FALSE(s->isPlay());
    EXPECT_EQ(sm->currentBGM, "bgm_short");
    m->playBGM("bgm_short");  // ended, but still current: ignored
    EXPECT_FALSE(s->isPlay());
    m->stopBGM();
    EXPECT_EQ(sm->currentBGM, "");
}

TEST_F(UiSoundTest, AResumeWaitsForBothPauseSources) {
    m->playBGM("bgm_main1");
    m->playSE("se_drumroll");
    MySound* bgm = sm->bgm("bgm_main1");
    MySound* se = sm->se("se_drumroll");
    ms(300);
    m->chudanBGM();
    m->chudanSEAll();
    m->chudanBGM(true);
    m->chudanSEAll(true);
    EXPECT_TRUE(bgm->isChudan());
    EXPECT_TRUE(se->isChudan());
    EXPECT_EQ(bgm->chudan_position, 300);
    EXPECT_EQ(rt::SoundMixer::get().liveCount(), 0);
    EXPECT_TRUE(cached().empty());
    m->rePlayBGM(true);
    m->rePlaySEAll(true);
    EXPECT_FALSE(bgm->isPlay());
    EXPECT_FALSE(se->isPlay());
    ms(200);
    m->rePlayBGM();
    m->rePlaySEAll();
    EXPECT_TRUE(bgm->isPlay());
    EXPECT_TRUE(se->isPlay());
    EXPECT_DOUBLE_EQ(pos(bgm), 300);
    EXPECT_DOUBLE_EQ(pos(se), 300);
    EXPECT_TRUE(cached().empty()) << "resumed effects do not re-enter the cache";

    // An effect played while paused sounds at once; the next resume restarts it from the
    // position kept at the pause.
    ms(100);
    m->chudanSEAll();
    m->playSE("se_drumroll");
    EXPECT_DOUBLE_EQ(pos(se), 0);
    ms(50);
    m->rePlaySEAll();
    EXPECT_DOUBLE_EQ(pos(se), 400);
}

TEST_F(UiSoundTest, NothingPlaysOrStopsWhileSuspended) {
    m->playBGM("bgm_main1");
    MySound* bgm = sm->bgm("bgm_main1");
    ms(250);
    root->mainShori->deactivate();
    ASSERT_EQ(root->chudanFlg, 1);
    EXPECT_TRUE(bgm->isChudan());
    m->playSE("se_button");
    m->playBGM("bgm_main2");
    m->stopBGM();
    m->volOffBGM();
    sm->no_play_del_all();
    EXPECT_FALSE(sm->se("se_button")->isPlay());
    EXPECT_TRUE(cached().empty());
    EXPECT_EQ(sm->currentBGM, "bgm_main1");
    EXPECT_FALSE(bgm->isVolumeOff());
    EXPECT_EQ(rt::SoundMixer::get().liveCount(), 0);
    m->playSE("se_drumroll");
    EXPECT_FALSE(sm->se("se_drumroll")->isPlay());

    root->mainShori->activate();
    ASSERT_EQ(root->chudanFlg, 0);
    EXPECT_TRUE(bgm->isPlay());
    EXPECT_DOUBLE_EQ(pos(bgm), 250);
}

TEST_F(UiSoundTest, EffectsPausedAcrossASuspensionWaitForARunningApp) {
    m->playSE("se_drumroll");
    MySound* se = sm->se("se_drumroll");
    ms(100);
    m->chudanSEAll();
    root->chudanFlg = 1;
    m->rePlaySEAll();  // both flags clear now, but the app is suspended
    EXPECT_FALSE(se->isPlay());
    EXPECT_TRUE(se->isChudan());
    root->chudanFlg = 0;
    m->rePlaySEAll();
    EXPECT_TRUE(se->isPlay());
    EXPECT_DOUBLE_EQ(pos(se), 100);
}

TEST_F(UiSoundTest, ReleasingIdleSoundsDropsAPausedTrack) {
    m->playBGM("bgm_main1");
    m->chudanBGM();
    sm->no_play_del_all();
    MySound* bgm = sm->bgm("bgm_main1");
    EXPECT_FALSE(bgm->isChudan());
    m->rePlayBGM();
    EXPECT_FALSE(bgm->isPlay());
    m->playBGM("bgm_main1");
    EXPECT_FALSE(bgm->isPlay()) << "still the current id";
}

TEST_F(UiSoundTest, VolumeSwitchesAndMute) {
    m->volOffBGM();
    m->playBGM("bgm_main1");
    MySound* bgm = sm->bgm("bgm_main1");
    EXPECT_TRUE(bgm->isPlay());
    EXPECT_DOUBLE_EQ(vol(bgm), 0);
    m->volOnBGM();
    EXPECT_DOUBLE_EQ(vol(bgm), 1.0);

    // The system and game mute flags act on their own: an unmute of either unmutes all.
    sm->mute(true);
    EXPECT_TRUE(sm->isMutedFromSystem());
    sm->mute();
    EXPECT_DOUBLE_EQ(vol(bgm), 0);
    m->playSE("se_stamp");
    EXPECT_DOUBLE_EQ(vol(sm->se("se_stamp")), 0) << "a pass started while muted is silent";
    sm->unMute(true);
    EXPECT_FALSE(sm->isMutedFromSystem());
    EXPECT_TRUE(sm->isMuted());
    EXPECT_DOUBLE_EQ(vol(bgm), 1.0);
    EXPECT_DOUBLE_EQ(vol(sm->se("se_stamp")), 1.5);
}

TEST_F(UiSoundTest, SoundNgOfOneSwitchesEverySoundOffAtStartUp) {
    for (int soundNg : {1, 0, 7}) {
        root->so->data["soundNg"] = soundNg;
        root->so->flush();
        relaunch(false);
        // Read before the title is built: the title applies the player's own music and effect
        // switches of the game state over it.
        boot();
        MySoundManager* s = root->soundMaster->sm.get();
        bool off = soundNg == 1;
        for (auto* reg : {&s->mySoundSEArr, &s->mySoundBGMArr})
            for (auto& [id, snd] : *reg) ASSERT_EQ(snd->isVolumeOff(), off) << id << soundNg;
        ASSERT_GT(stepUntilStarted(), 0);
    }
}

TEST_F(UiSoundTest, MasterVolumesAreCutSavedAndFlushedOnceAfterTheLastChange) {
    // The first run wrote the volume keys and flushed them at once.
    EXPECT_EQ(savedInt("masterVolIni"), 1);
    EXPECT_EQ(saved("bgmVol"), "1");

    struct Case {
        double in, stored;
    };
    for (const Case& c : std::vector<Case>{{0.29, 0.28}, {0.555, 0.55}, {1.7, 1}, {-0.2, 0}}) {
        m->setBgmVol(c.in);
        EXPECT_DOUBLE_EQ(m->bgmVol(), c.stored) << c.in;
        EXPECT_DOUBLE_EQ(root->so->data.get("bgmVol").toNumber(), c.stored) << c.in;
    }

    int wait = sm->soDelayMax;
    ASSERT_EQ(wait, root->fps);
    ASSERT_GT(wait, 10);
    m->setSeVol(0.7);
    step(10);
    m->setSeVol(0.5);
    step(wait - 1);
    EXPECT_EQ(saved("seVol"), "1") << "not yet flushed";
    step(1);
    EXPECT_EQ(std::stod(saved("seVol").value_or("-1")), 0.5);
    EXPECT_EQ(sm->soDelayFlg, 0);

    // Master 0.7 on a sound registered at 0.7: three decimals, cut in binary reals.
    m->setSeVol(0.7);
    EXPECT_DOUBLE_EQ(m->getSeCurrentVolPer("se_nabeFull"), 0.489);
    EXPECT_DOUBLE_EQ(m->getSeCurrentVolPer("se_stamp"), 1.049);
    m->playSE("se_nabeFull");
    EXPECT_DOUBLE_EQ(vol(sm->se("se_nabeFull")), 0.489);

    // The saved volumes reach the sounds at the next start-up.
    step(wait);
    relaunch(false);
    boot();
    ASSERT_GT(stepUntilStarted(), 0);
    EXPECT_DOUBLE_EQ(root->soundMaster->getSeCurrentVolPer("se_nabeFull"), 0.489);
    EXPECT_DOUBLE_EQ(root->soundMaster->bgmVol(), 0);
}

TEST_F(UiSoundTest, FadesAndEnvelopesMoveIn100MsSteps) {
    m->playFadeBGM("bgm_main1", 1000);
    MySound* bgm = sm->bgm("bgm_main1");
    EXPECT_DOUBLE_EQ(vol(bgm), 0);
    std::vector<double> heard;
    for (int i = 0; i < 12; ++i) {
        step(1, 50);
        heard.push_back(vol(bgm));
    }
    // Two frames per step: the volume climbs by 0.1 every 100 ms, then holds.
    EXPECT_NEAR(heard[1], 0.1, 1e-9);
    EXPECT_NEAR(heard[3], 0.2, 1e-9);
    EXPECT_NEAR(heard[11], 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(heard[0], heard[1]);
    step(20, 50);
    EXPECT_DOUBLE_EQ(vol(bgm), 1.0);
    EXPECT_FALSE(bgm->isFade());

    m->stopFadeBGM(500);
    step(6, 50);
    EXPECT_NEAR(vol(bgm), 0.4, 1e-9);
    EXPECT_EQ(sm->currentBGM, "bgm_main1");
    step(6, 50);
    EXPECT_FALSE(bgm->isPlay());
    EXPECT_EQ(sm->currentBGM, "");

    // An envelope: silent at the start, full at 1 s.
    sm->startVolSE("se_drumroll", 0);
    sm->insertVolSE("se_drumroll", 400, 1.0);
    MySound* se = sm->se("se_drumroll");
    EXPECT_TRUE(se->isLoop());
    m->playSE("se_drumroll");
    EXPECT_DOUBLE_EQ(vol(se), 0);
    step(4, 50);
    EXPECT_NEAR(vol(se), 0.5, 1e-9);
}

TEST_F(UiSoundTest, TimelineSoundsPlayThroughTheHook) {
    ASSERT_TRUE(rt::Library::get().soundHook);
    rt::Library::get().soundHook("se_button");
    rt::Library::get().soundHook("bgm_ep");
    rt::Library::get().soundHook("se_noSuchSound");
    EXPECT_TRUE(sm->se("se_button")->isPlay());
    EXPECT_EQ(sm->currentBGM, "bgm_ep");
    EXPECT_EQ(cached(), std::vector<std::string>{"se_button"});
}

TEST_F(UiSoundTest, TracksAndEffectsTakeTheirEnvelopePointsAlike) {
    // The same envelope through the track and the effect calls: full at the start, down to
    // 0.2 at 400 ms, silent at the sound's end. Unregistered names are ignored.
    struct Kind {
        const char* name;
        void (MySoundManager::*start)(const std::string&, double);
        void (MySoundManager::*insert)(const std::string&, double, double);
        void (MySoundManager::*end)(const std::string&, double);
        MySound* (MySoundManager::*find)(const std::string&) const;
    };
    const Kind kinds[] = {
        {"bgm_main1", &MySoundManager::startVolBGM, &MySoundManager::insertVolBGM,
         &MySoundManager::endVolBGM, &MySoundManager::bgm},
        {"se_drumroll", &MySoundManager::startVolSE, &MySoundManager::insertVolSE,
         &MySoundManager::endVolSE, &MySoundManager::se},
    };
    // Called through a local reference: GCC's UBSan takes a member-function pointer called on a
    // fixture member for an access to the fixture itself.
    MySoundManager& sounds = *sm;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        (sounds.*k.start)("no_such_sound", 0.5);
        (sounds.*k.insert)("no_such_sound", 100, 0.5);
        (sounds.*k.end)("no_such_sound", 0.5);
        (sounds.*k.start)(k.name, 1.0);
        (sounds.*k.insert)(k.name, 400, 0.2);
        (sounds.*k.end)(k.name, 0);
        MySound* s = (sounds.*k.find)(k.name);
        ASSERT_NE(s, nullptr);
        if (std::string(k.name).rfind("bgm", 0) == 0) {
            m->playBGM(k.name);
        } else {
            m->playSE(k.name);
        }
        EXPECT_DOUBLE_EQ(vol(s), 1.0);
        step(8, 50);
        EXPECT_NEAR(vol(s), 0.2, 1e-9);
        // The rest of the sound falls linearly to the end point.
        const double lengthMs = s->soundLen() * 100.0;
        step(static_cast<int>((lengthMs - 400) / 50) - 2, 50);
        EXPECT_LT(vol(s), 0.05);
    }
}
