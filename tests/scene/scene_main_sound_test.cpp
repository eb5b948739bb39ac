// The game's loudest ordinary moment, mixed as the audio device would mix it: four pieces fired
// in quick succession and a merge, over the scene's music.
#include "runtime/loop/Runtime.h"
#include "runtime/sound/SoundMixer.h"
#include "support/MainSceneFixture.h"

using SceneMainSoundTest = MainSceneFixture;

TEST_F(SceneMainSoundTest, FourShotsAndAMergeMixWithoutAClampedSample) {
    // Each tick pulls a frame period of sound from the mixer, as the device does in real time.
    constexpr int kRate = 44100;
    std::vector<float> block(2 * kRate / 30);
    float loudest = 0;
    rt::Runtime::get().addAfterTick([&] {
        rt::SoundMixer::get().mix(block.data(), kRate / 30, kRate);
        for (float v : block) loudest = std::max(loudest, std::abs(v));
    });
    step(6);
    rt::SoundMixer::get().resetMeter();
    // Each shot lands and fries while the next flies; the merge starts as the last one lands.
    auto pieces = place({{2, {200, 450}}, {2, {440, 640}}});
    for (int shot = 0; shot < 4; ++shot) {
        tap(320, 924);
        step(5);
    }
    dragPiece(*pieces[0], {pieces[1]->x(), pieces[1]->y()});
    step(60);
    EXPECT_EQ(levelCount(3), 1);

    const rt::SoundMixer::Meter m = rt::SoundMixer::get().meter();
    // The sounds did sum beyond full scale (a plain clamp would have cut these samples off) ...
    EXPECT_GT(m.overFullScale, 0);
    EXPECT_GT(m.peak, 1.0f);
    // ... and the limiter brought every one of them within it, none cut off.
    EXPECT_EQ(m.clamped, 0);
    EXPECT_LE(loudest, 1.0f);
    RecordProperty("samples_over_full_scale", int(m.overFullScale));
}
