/*
 * Exercises the sound path from stored clip to playing channel: clips are loaded by name and
 * shared, resampled to an output's rate, channel count and pitch, then played through the world's
 * sound track on a replaceable device. Most track tests run on the null device, which records what
 * was played and ends sounds by the simulated time the world is stepped through. The last two
 * tests cover opening an output: first whether one could exist at all, then SDL_mixer on SDL's
 * dummy driver. Those that alter process-wide state, the content root or the driver variable, put
 * it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/Resample.h"
#include "engine/audio/SfxTrack.h"
#include "engine/runtime/Runtime.h"

using namespace eng;

namespace {

ClipRef Tone(std::string name, float seconds, int rate = 1000, int channels = 1) {
  // The frame count is truncated to a whole number before it is multiplied by the channels, so the
  // buffer holds complete frames. Tone("t", 0.4f) gives 400 samples.
  std::vector<std::int16_t> s(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels), 1000);
  return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(s));
}

TEST(AudioClips, ShippedClipsLoad) {
  for (const char* name : {"button_click", "player_eat", "reward_chime"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    ClipRef clip = AudioClip::Load(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GT(clip->length(), 0.01f);
    EXPECT_LT(clip->length(), 1.0f);
    // Comparing the two ClipRefs compares pointers, so an equal but separately decoded clip would
    // fail here.
    EXPECT_EQ(AudioClip::Load(name), clip) << "decoded once and shared";
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
  }
}

TEST(AudioClips, MissingOrBrokenClipIsAWarning) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  auto dir = std::filesystem::temp_directory_path() / ("dino_audio_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sounds");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before any load reads it.
  std::ofstream(dir / "sounds" / "broken.wav") << "RIFF....WAVEnot really";
  std::ofstream(dir / "sounds" / "empty.wav");
  // The content root is shared by the whole process, so it has to be restored below. The checks in
  // between are EXPECTs, which carry on after a failure and so still reach the restore.
  auto oldRoot = Content::Root();
  Content::SetRoot(dir);
  struct Case {
    const char* name;
    const char* warning;
  };
  // The file behind ../sounds/broken does exist, so its different warning shows that the name
  // itself is refused before the contents matter.
  for (Case c : {Case{"nothing_here", "not found"}, Case{"broken", "unreadable"}, Case{"empty", "unreadable"},
                 Case{"../sounds/broken", "is not a clip name"}, Case{"", "is not a clip name"}}) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load(c.name));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
  }
  Content::SetRoot(oldRoot);
  std::filesystem::remove_all(dir);
}

TEST(AudioClips, ClipFieldsInContent) {
  LoadContext ctx;
  ctx.file = "scenes/test.json";
  ctx.field = "generalButtonSFX";
  ClipRef clip;
  ReadField(Json("button_click"), clip, ctx);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "button_click");
  ReadField(Json(nullptr), clip, ctx);
  EXPECT_FALSE(clip);
  ReadField(Json(""), clip, ctx);
  EXPECT_FALSE(clip);
  LogCapture quiet;
  EXPECT_THROW(ReadField(Json("no_such_clip"), clip, ctx), ContentError);
  EXPECT_THROW(ReadField(Json(5), clip, ctx), ContentError);
  Json out;
  WriteField(AudioClip::Load("player_eat"), out);
  EXPECT_EQ(out, "player_eat");
}

TEST(Resample, LengthFollowsPitchAndRate) {
  ClipRef clip = Tone("t", 1.0f, 1000);
  struct Case {
    int rate;
    int channels;
    float pitch;
    size_t frames;
  };
  // With 1000 source frames the counts fit floor(999 / step) + 1, where step is pitch * 1000 /
  // rate. Half a frame per step gives 1998 + 1 = 1999, with nothing produced past the last source
  // frame. At pitch 0.1f the result is 9990 and not 9991, because 0.1f is slightly above 0.1 and
  // 999 / 0.1f falls just short of 9990.
  for (Case c :
       {Case{1000, 1, 1.0f, 1000}, Case{1000, 1, 2.0f, 500}, Case{1000, 1, 0.5f, 1999}, Case{2000, 2, 1.0f, 1999},
        Case{1000, 1, 100.0f, 250} /* clamped to 4 */, Case{1000, 1, -1.0f, 9990} /* clamped to 0.1f */}) {
    SCOPED_TRACE(c.pitch);
    auto out = Resample(*clip, c.rate, c.channels, c.pitch);
    // The result is counted in samples: 1999 stereo frames are 3998 values.
    EXPECT_EQ(out.size(), c.frames * static_cast<size_t>(c.channels));
  }
  EXPECT_TRUE(Resample(AudioClip("empty", 1000, 1, {}), 44100, 2, 1.0f).empty());
}

TEST(Resample, InterpolatesAndMixesChannels) {
  AudioClip ramp("ramp", 100, 1, {0, 100, 200, 300});
  // Doubling the rate steps half a source frame at a time, so midpoints such as 50 appear between
  // 0 and 100. Output stops at 300, which has no successor to blend with.
  EXPECT_EQ(Resample(ramp, 200, 1, 1.0f), (std::vector<std::int16_t>{0, 50, 100, 150, 200, 250, 300}));
  // Pitch 2 picks source frames 0 and 2, and the mono value is written to both channels.
  EXPECT_EQ(Resample(ramp, 100, 2, 2.0f), (std::vector<std::int16_t>{0, 0, 200, 200}));
  AudioClip stereo("lr", 100, 2, {1000, -1000, 3000, 1000});
  // Stereo folds to mono by averaging each frame: (1000 - 1000) / 2 = 0 and (3000 + 1000) / 2 =
  // 2000.
  EXPECT_EQ(Resample(stereo, 100, 1, 1.0f), (std::vector<std::int16_t>{0, 2000}));
  EXPECT_EQ(Resample(stereo, 100, 2, 1.0f), stereo.samples());
  // Both ends of the 16-bit range must come through without wrapping or losing a step.
  AudioClip loud("loud", 100, 1, {32767, -32768});
  EXPECT_EQ(Resample(loud, 100, 1, 1.0f), loud.samples());
}

// GoogleTest builds a new fixture for each test, so no sounds carry over. The world must stay
// declared before the track, since members initialise in order and the reference is obtained from
// the world.
struct Track : ::testing::Test {
  World world;
  SfxTrack& track = SfxTrack::Of(world);
};

TEST_F(Track, NullDeviceRecordsWhatPlayed) {
  ASSERT_NE(track.nullDevice(), nullptr);
  ClipRef click = AudioClip::Load("button_click");
  SoundSource plain = track.Play(click);
  SoundParams p;
  p.volume = 0.25f;
  p.pitch = 1.5f;
  p.priority = 10;
  p.position = Vec3(1, 2, 3);
  SoundSource tuned = track.Play(click, p);
  ASSERT_TRUE(plain && tuned);
  EXPECT_NE(plain.channel, tuned.channel);
  EXPECT_EQ(tuned.clip, "button_click");

  const auto& played = track.nullDevice()->played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "button_click");
  EXPECT_EQ(played[0].params.volume, 1.0f);
  EXPECT_EQ(played[0].params.pitch, 1.0f);
  EXPECT_EQ(played[0].params.priority, 128);
  EXPECT_FALSE(played[0].params.loop);
  EXPECT_FALSE(played[0].params.spatial);
  EXPECT_EQ(played[1].params.volume, 0.25f);
  EXPECT_EQ(played[1].params.pitch, 1.5f);
  EXPECT_EQ(played[1].params.priority, 10);
  EXPECT_EQ(played[1].params.position, Vec3(1, 2, 3));
  EXPECT_EQ(played[1].channel, tuned.channel);
}

TEST_F(Track, OutOfRangeParamsAreClamped) {
  SoundParams p;
  p.volume = 7.0f;
  p.pitch = 0.0f;
  p.priority = -5;
  SoundSource s = track.Play(Tone("t", 1.0f), p);
  EXPECT_EQ(s.params.volume, 1.0f);
  EXPECT_EQ(s.params.pitch, kMinPitch);
  EXPECT_EQ(s.params.priority, 0);
  // NaN compares false with everything, so a clamp built from plain comparisons could let it
  // through. The expected result is silence.
  p.volume = std::nanf("");
  EXPECT_EQ(track.Play(Tone("t", 1.0f), p).params.volume, 0.0f);
}

TEST_F(Track, MissingClipWarnsAndPlaysNothing) {
  LogCapture log;
  SoundSource s = track.Play(nullptr);
  EXPECT_FALSE(s);
  EXPECT_FALSE(track.IsPlaying(s));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip"));
  EXPECT_TRUE(track.nullDevice()->played().empty());
}

TEST_F(Track, SoundEndsAfterItsLengthAtItsPitch) {
  SoundParams fast;
  fast.pitch = 2.0f;
  SoundSource s = track.Play(Tone("t", 0.4f), fast);  // 0.2 s at double speed
  SoundParams looped;
  looped.loop = true;
  SoundSource loop = track.Play(Tone("l", 0.1f), looped);
  // Three frames reach 0.15 s, short of the 0.2 s end, and the next step reaches 0.21 s. By then
  // the looped 0.1 s clip has passed its own length twice and must still be playing.
  world.RunFrames(3, 0.05f);
  EXPECT_TRUE(track.IsPlaying(s));
  world.Step(0.06f);
  EXPECT_FALSE(track.IsPlaying(s));
  EXPECT_TRUE(track.IsPlaying(loop));
  track.Stop(loop);
  EXPECT_FALSE(track.IsPlaying(loop));
}

TEST_F(Track, BusyChannelsGoToTheMoreImportantSound) {
  track.UseDevice(std::make_unique<NullAudioDevice>(2));
  // A larger number means a less important sound, so 200 gives way to 128. The 10 s clips cannot
  // run out by themselves during the test.
  auto play = [&](int priority) {
    SoundParams p;
    p.priority = priority;
    return track.Play(Tone("t", 10.0f), p);
  };
  SoundSource a = play(128);
  SoundSource b = play(200);
  SoundSource c = play(128);  // displaces the less important b
  EXPECT_TRUE(c);
  EXPECT_EQ(c.channel, b.channel);
  EXPECT_FALSE(track.IsPlaying(b));
  EXPECT_TRUE(track.IsPlaying(a));

  EXPECT_FALSE(play(250)) << "less important than everything playing";
  SoundSource d = play(128);  // among equals the oldest goes
  EXPECT_EQ(d.channel, a.channel);
  EXPECT_FALSE(track.IsPlaying(a));
  EXPECT_TRUE(track.IsPlaying(c));

  track.StopAll();
  // 256 is even less important than the 250 refused above, but it plays because the channels are
  // now free.
  EXPECT_TRUE(play(256));
}

// A machine without a sound server or playback device is not asked to open
// one (ALSA would print its own errors); any sign of an output is tried.
TEST_F(Track, OpensNoDeviceWhereNothingCouldPlay) {
  auto root = std::filesystem::temp_directory_path() / ("dino_audio_out_" + std::to_string(::getpid()));
  struct Case {
    const char* made;  // a file made under the fake root, or nothing
    bool serverNamed, driverChosen, mayExist;
  };
  // A control node or a capture node (the name ending in c) is no place to play sound, while a
  // playback node (ending in p) is. The last two cases have no file and rely on the flags alone.
  for (Case c : {Case{nullptr, false, false, false}, Case{"dev/snd/controlC0", false, false, false},
                 Case{"dev/snd/pcmC0D0c", false, false, false}, Case{"dev/snd/pcmC0D0p", false, false, true},
                 Case{"dev/dsp", false, false, true}, Case{"user/pulse/native", false, false, true},
                 Case{"user/pipewire-0", false, false, true}, Case{"run/pulse/native", false, false, true},
                 Case{nullptr, true, false, true}, Case{nullptr, false, true, true}}) {
    SCOPED_TRACE(c.made ? c.made : "nothing");
    // Starting from an empty root keeps the file of one case from deciding the next.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "dev" / "snd");
    if (c.made) {
      std::filesystem::create_directories((root / c.made).parent_path());
      std::ofstream(root / c.made) << "";
    }
    AudioOutputPlaces places;
    places.dev = root / "dev";
    places.runtimeDir = root / "user";
    places.systemRuntimeDir = root / "run";
    places.serverNamed = c.serverNamed;
    places.driverChosen = c.driverChosen;
    EXPECT_EQ(AudioOutputMayExist(places), c.mayExist);
    // OpenDevice is called just for the negative cases, because the others could go on to open
    // real audio on the machine running the test.
    if (!c.mayExist) {
      LogCapture log;
      EXPECT_FALSE(track.OpenDevice(places));
      EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
      EXPECT_TRUE(log.Contains(LogLevel::Info, "Sound effects are silent"));
      EXPECT_NE(track.nullDevice(), nullptr);
    }
  }
  std::filesystem::remove_all(root);
}

// The real SDL_mixer path, on SDL's dummy output so no sound card is needed.
TEST_F(Track, MixerDeviceOnTheDummyDriver) {
  // Restoring in a destructor also covers the early returns made by ASSERT and GTEST_SKIP. The
  // value is copied because setenv may invalidate the pointer getenv returned, and the flag tells
  // an unset variable from one that was set.
  struct DriverEnv {
    std::string saved;
    bool had = false;
    DriverEnv() {
      if (const char* v = std::getenv("SDL_AUDIODRIVER")) saved = v, had = true;
    }
    ~DriverEnv() {
      if (had)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
      else
        unsetenv("SDL_AUDIODRIVER");
    }
  } restore;
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    LogCapture log;
    EXPECT_FALSE(track.OpenDevice());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound effects are silent"));
    EXPECT_NE(track.nullDevice(), nullptr);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!track.OpenDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";

  EXPECT_EQ(track.nullDevice(), nullptr);
  std::string error;
  EXPECT_FALSE(MixerAudioDevice::Open(4, error)) << "only one mixer at a time";
  ClipRef click = AudioClip::Load("button_click");
  SoundParams p;
  p.pitch = 1.25f;
  p.loop = true;  // the device plays in real time: a 40 ms click may be over before it is asked about
  SoundSource s = track.Play(click, p);
  ASSERT_TRUE(s);
  EXPECT_TRUE(track.IsPlaying(s));
  track.Play(click, p);  // same clip and pitch share one converted copy
  track.Play(click);
  // Three plays need two conversions, one for pitch 1.25 and one for pitch 1. The cast relies on
  // the successful open above having installed the mixer device.
  EXPECT_EQ(static_cast<MixerAudioDevice&>(track.device()).convertedCount(), 2);
  // The mixer must be closed before the next Open, which would otherwise fail as the second Open
  // above did.
  track.UseDevice(nullptr);  // closes the mixer
  auto again = MixerAudioDevice::Open(4, error);
  EXPECT_TRUE(again) << error;
}

}  // namespace
