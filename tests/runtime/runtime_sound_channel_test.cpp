/*
 * Writes small WAVE files into a temporary asset folder, plays them on virtual time and checks
 * decoding, channel position, completion events and mixing. A Sound loads its file by id and play
 * returns a channel, whose position follows the runtime clock. Advancing the clock fires the
 * completions that fall due; mixing is called directly and fills an interleaved stereo buffer. The
 * mixer, the sound cache and the asset path are shared across tests, so the fixture resets them
 * before and after each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/platform/Paths.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundMixer.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace {

// Writes the low byte first, as WAVE requires: 8000, which is 0x1F40, becomes 40 1F. Bits above
// the sixteenth are dropped.
void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// A tag is exactly four bytes without a terminator, so the string passed must have at least four
// characters; "fmt " needs its trailing space.
void putTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A WAVE file of `frames` frames whose every sample is `value` in the file's encoding.
std::vector<std::uint8_t> wav(int format, int channels, int rate, int bits, int frames,
                              std::uint32_t value) {
    // Whole bytes per sample, so the bit count has to be a multiple of 8. The low bytes of the
    // value are written, least significant first, for every channel of every frame.
    int bytes = bits / 8;
    std::vector<std::uint8_t> data;
    for (int i = 0; i < frames * channels; ++i)
        for (int k = 0; k < bytes; ++k) data.push_back((value >> (8 * k)) & 0xFF);
    std::vector<std::uint8_t> b;
    putTag(b, "RIFF");
    // The size field leaves out the tag and the size itself, 8 bytes. The header has 44 bytes, so
    // 36 of them plus the samples are counted.
    put32(b, 36 + data.size());
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
    put32(b, 16);
    put16(b, format);
    put16(b, channels);
    put32(b, rate);
    // Bytes per second, followed by the bytes of one frame over all channels. 8000 Hz mono at 16
    // bits gives 16000 and 2.
    put32(b, rate * channels * bytes);
    put16(b, channels * bytes);
    put16(b, bits);
    putTag(b, "data");
    put32(b, data.size());
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// A virtual-time runtime with an asset folder holding sounds/<id>.wav files.
class RuntimeSoundChannelTest : public RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Channels or decoded sounds left by an earlier test would otherwise carry over, since
        // both live in static state.
        SoundMixer::stopAll();
        Sound::clearCache();
        // The random seed and the test's name go into the folder name, so tests of one run do not
        // share files.
        dir_ =
            std::filesystem::temp_directory_path() /
            ("pelmora_sound_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "sounds");
        // Saved before it is overwritten, so that TearDown can put it back.
        oldAssets_ = Paths::assetDir();
        Paths::setAssetDir(dir_.string());
        // One second of a constant 0.25 (16-bit 8192) at 8 kHz.
        write("se_one", wav(1, 1, 8000, 16, 8000, 8192));
    }
    void TearDown() override {
        SoundMixer::stopAll();
        Sound::clearCache();
        Paths::setAssetDir(oldAssets_);
        // Deleted last, once playback has stopped, the cache is empty and the asset path points
        // elsewhere.
        std::filesystem::remove_all(dir_);
    }
    void write(const std::string& id, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk when this returns.
        std::ofstream(dir_ / "sounds" / (id + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // Counts SOUND_COMPLETE events of a channel.
    static std::shared_ptr<int> countCompletions(SoundChannel& ch) {
        // The listener holds its own share of the counter, so the count stays valid whichever of
        // channel and test variable goes first.
        auto n = std::make_shared<int>(0);
        ch.addEventListener(Event::SOUND_COMPLETE, [n](Event&) { ++*n; });
        return n;
    }
    void wait(double ms) { Runtime::get().advanceTime(ms); }
    std::filesystem::path dir_;
    std::string oldAssets_;
};

}  // namespace

TEST(RuntimeSoundDataTest, ReadsTheWaveEncodingsAndRefusesOthers) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool ok;
        double lengthMs;
        float first;
    };
    std::vector<std::uint8_t> truncated = wav(1, 1, 8000, 16, 800, 0);
    // 800 frames take 1600 bytes. Dropping 800 leaves 400 frames, 50 ms at 8 kHz, while the header
    // still announces the full size.
    truncated.resize(truncated.size() - 800);  // half the samples are missing
    std::vector<std::uint8_t> noData = wav(1, 1, 8000, 16, 0, 0);
    // 36 bytes end right before the "data" tag, leaving a valid format block with nothing after
    // it.
    noData.resize(36);
    // The first sample is the raw value over half the range. 0xC000 as signed 16-bit is -16384 /
    // 32768 = -0.5, and 0x200000 / 0x800000 is 0.25. 8-bit samples are unsigned around 128, so
    // 0xC0 gives (192 - 128) / 128 = 0.5. 0x3F000000 is the bit pattern of the float 0.5. Format 1
    // is PCM, 3 is float and 2 is ADPCM, which is refused.
    const Case cases[] = {
        {"16-bit mono", wav(1, 1, 8000, 16, 4000, 0xC000), true, 500, -0.5f},
        {"8-bit stereo", wav(1, 2, 11025, 8, 11025, 0xC0), true, 1000, 0.5f},
        {"24-bit", wav(1, 1, 48000, 24, 4800, 0x200000), true, 100, 0.25f},
        {"32-bit float", wav(3, 1, 44100, 32, 441, 0x3F000000), true, 10, 0.5f},
        {"six channels keep two", wav(1, 6, 8000, 16, 80, 0x4000), true, 10, 0.5f},
        {"truncated data keeps what is there", truncated, true, 50, 0.0f},
        {"no data chunk", noData, false, 0, 0},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0, 0},
        {"empty", {}, false, 0, 0},
        {"ADPCM", wav(2, 1, 8000, 16, 10, 0), false, 0, 0},
        {"zero channels", wav(1, 0, 8000, 16, 10, 0), false, 0, 0},
    };
    for (const auto& c : cases) {
        std::string error;
        auto d = SoundData::parseWav(c.bytes, &error);
        ASSERT_EQ(d != nullptr, c.ok) << c.what << ": " << error;
        if (!d) {
            // A refusal has to come with a reason in the error string, not just a null result.
            EXPECT_FALSE(error.empty()) << c.what;
            continue;
        }
        EXPECT_NEAR(d->lengthMs(), c.lengthMs, 1e-9) << c.what;
        EXPECT_LE(d->channels, 2) << c.what;
        if (!d->samples.empty()) {
            EXPECT_FLOAT_EQ(d->samples[0], c.first) << c.what;
        }
    }
}

TEST_F(RuntimeSoundChannelTest, PositionFollowsTheClockFromTheStartPosition) {
    Sound s("se_one");
    ASSERT_TRUE(s.loaded());
    EXPECT_DOUBLE_EQ(s.length(), 1000);
    auto ch = s.play(200, 0.7);
    EXPECT_DOUBLE_EQ(ch->position(), 200);
    EXPECT_DOUBLE_EQ(ch->volume(), 0.7);
    // Started at 200, so 300 ms later the position is 500.
    wait(300);
    EXPECT_DOUBLE_EQ(ch->position(), 500);
    wait(10000);
    EXPECT_DOUBLE_EQ(ch->position(), 1000);  // held at the end
    // A start past the end plays nothing and ends at once.
    auto late = s.play(5000);
    EXPECT_DOUBLE_EQ(late->position(), 1000);
}

TEST_F(RuntimeSoundChannelTest, CompletionComesOnceAtTheEndNeverInsidePlay) {
    Sound s("se_one");
    // Starting at 250 leaves 750 ms: after 749 the channel still plays, and one more millisecond
    // ends it.
    auto ch = s.play(250);
    auto done = countCompletions(*ch);
    EXPECT_EQ(*done, 0);
    wait(749);
    EXPECT_EQ(*done, 0);
    EXPECT_TRUE(ch->isPlaying());
    wait(1);
    EXPECT_EQ(*done, 1);
    EXPECT_FALSE(ch->isPlaying());
    wait(5000);
    EXPECT_EQ(*done, 1);
    // A finished channel also leaves the mixer's list, although the test still holds a pointer to
    // it.
    EXPECT_EQ(SoundMixer::get().liveCount(), 0);

    // A replay on completion (how the game repeats music) starts a fresh pass at that time.
    auto first = s.play();
    std::vector<double> starts;
    std::shared_ptr<SoundChannel> second;
    // The first pass ends 1000 ms into a single 1500 ms advance. The listener must see the clock
    // at that instant, not at the end of the advance, so the second pass has played 500 ms when
    // wait returns.
    first->addEventListener(Event::SOUND_COMPLETE, [&](Event&) {
        starts.push_back(Clock::nowMs());
        second = s.play();
    });
    double t0 = Clock::nowMs();
    wait(1500);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_DOUBLE_EQ(starts[0] - t0, 1000);
    EXPECT_DOUBLE_EQ(second->position(), 500);
}

TEST_F(RuntimeSoundChannelTest, StoppedChannelHoldsItsPositionAndNeverCompletes) {
    Sound s("se_one");
    auto ch = s.play();
    auto done = countCompletions(*ch);
    wait(400);
    ch->stop();
    EXPECT_FALSE(ch->isPlaying());
    // Well past the end the sound would have had, so a completion still pending after the stop
    // would show up here.
    wait(2000);
    EXPECT_EQ(*done, 0);
    EXPECT_DOUBLE_EQ(ch->position(), 400);
    ch->stop();  // twice is harmless
    EXPECT_DOUBLE_EQ(ch->position(), 400);
}

TEST_F(RuntimeSoundChannelTest, StopAllSilencesEveryChannelWithoutCompletion) {
    Sound s("se_one");
    auto a = s.play();
    auto b = s.play(500);
    // A channel nobody keeps still sounds until its end.
    s.play();
    auto doneA = countCompletions(*a);
    auto doneB = countCompletions(*b);
    // The third channel is counted although its returned pointer was discarded at once; the mixer
    // itself keeps it alive.
    EXPECT_EQ(SoundMixer::get().liveCount(), 3);
    wait(100);
    SoundMixer::stopAll();
    EXPECT_EQ(SoundMixer::get().liveCount(), 0);
    wait(2000);
    EXPECT_EQ(*doneA + *doneB, 0);
    // It started at 500 and ran 100 ms before everything stopped, and the position stays there.
    EXPECT_DOUBLE_EQ(b->position(), 600);
    // The mix is silent once everything stopped.
    std::vector<float> out(64, 1.0f);
    // 32 stereo frames fill the 64 floats. They start at 1.0, so the zeros must have been written
    // by the mixer.
    SoundMixer::get().mix(out.data(), 32, 8000);
    for (float v : out) EXPECT_EQ(v, 0.0f);
}

TEST_F(RuntimeSoundChannelTest, MixPassesOneSoundUnchangedAndTurnsALoudSumDownWithoutClipping) {
    Sound s("se_one");  // every sample 0.25
    auto loud = s.play(0, 2.5);
    std::vector<float> out(2 * 8000);
    auto mix = [&](int frames) {
        // Filled with a value no mix here yields, so samples the mixer failed to write would fail
        // the checks.
        std::fill(out.begin(), out.end(), 9.0f);
        SoundMixer::get().mix(out.data(), frames, 8000);
    };
    SoundMixer::get().resetMeter();
    mix(4);
    EXPECT_EQ(out[0], 0.625f);  // 0.25 x 2.5, both sides of a mono sound, bit for bit
    EXPECT_EQ(out[1], 0.625f);
    EXPECT_EQ(SoundMixer::get().meter().overFullScale, 0);

    // 0.625 + 0.5 is beyond full scale: turned down to it, not cut off.
    auto second = s.play(0, 2.0);
    // The unscaled sum is 0.25 * 2.5 + 0.25 * 2.0 = 1.125, which is the peak the meter reports.
    // The gain has to fall to about 1 / 1.125 from the first sample on, since even out[0] may not
    // exceed 1.
    mix(400);
    for (int i = 0; i < 800; ++i) {
        EXPECT_LE(out[i], 1.0f);
        EXPECT_GT(out[i], 0.99f);
    }
    auto m = SoundMixer::get().meter();
    // The meter counts samples, not frames, and it looks at the sum before the gain is applied.
    EXPECT_EQ(m.overFullScale, 800);  // both sides of 400 frames
    EXPECT_EQ(m.clamped, 0);
    EXPECT_FLOAT_EQ(m.peak, 1.125f);

    // Quieter again: the gain climbs back without a jump, and in a few release times the
    // sound passes unchanged once more (ten release times bring it within -80 dB of unity).
    loud->setVolume(0);
    mix(4);
    // Now 0.5 sounds alone, but the gain still starts near 1 / 1.125, giving about 0.444. Looking
    // at every second value compares the left side with itself as the gain rises.
    EXPECT_NEAR(out[0], 0.5f / 1.125f, 0.01);
    for (int i = 2; i < 8; i += 2) EXPECT_GT(out[i], out[i - 2]);
    // At 8 kHz a millisecond is 8 frames. The buffer holds 8000 frames, so RELEASE_MS must not
    // exceed 100 for this call to stay inside it.
    mix(int(10 * SoundMixer::RELEASE_MS * 8));
    mix(4);
    EXPECT_EQ(out[0], 0.5f);
    second->stop();
    mix(4);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(SoundMixer::get().meter().clamped, 0);
}

// Play still returns a usable channel when no file exists. Its completion waits for the next pump,
// so a listener attached right after play is not too late.
TEST_F(RuntimeSoundChannelTest, MissingAssetIsSilentAndEndsAtTheNextPump) {
    Sound s("se_nothing");
    EXPECT_FALSE(s.loaded());
    EXPECT_DOUBLE_EQ(s.length(), 0);
    auto ch = s.play();
    auto done = countCompletions(*ch);
    EXPECT_EQ(*done, 0);
    Runtime::get().pump();
    EXPECT_EQ(*done, 1);
}
