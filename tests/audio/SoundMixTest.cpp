// The game's real mix, as OpenAL Soft writes it to a wave file in place of a sound card
// (ALSOFT_DRIVERS=wave, set for this test process only): the autopilot flies the real game at the
// real pace and the file is measured.
#include "app/Game.h"
#include "app/PilotHand.h"
#include "audio/SoundSystem.h"
#include "game/CourseFile.h"
#include "game/GameState.h"
#include "game/RunFile.h"
#include "messaging/CourseListKey.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/PlayMode.h"
#include "support/QuietGame.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Mix {
    std::vector<float> left; // the first channel
    int sampleRate = 0;
};

Mix readMix(const fs::path& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    Mix mix;
    if (!file)
        return mix;
    std::vector<float> frames(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    mix.sampleRate = info.samplerate;
    for (sf_count_t frame = 0; frame < read; ++frame)
        mix.left.push_back(frames[static_cast<std::size_t>(frame * info.channels)]);
    return mix;
}

// The strength of one frequency in `count` samples from `first` (Goertzel's single DFT bin).
double toneStrength(const Mix& mix, std::size_t first, std::size_t count, double frequency)
{
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / mix.sampleRate);
    double previous = 0.0;
    double beforeThat = 0.0;
    for (std::size_t i = first; i < first + count && i < mix.left.size(); ++i) {
        const double current = mix.left[i] + coefficient * previous - beforeThat;
        beforeThat = previous;
        previous = current;
    }
    return std::sqrt(previous * previous + beforeThat * beforeThat - coefficient * previous * beforeThat) /
        static_cast<double>(count);
}

double rms(const Mix& mix, double fromSeconds, double toSeconds)
{
    const auto first = static_cast<std::size_t>(fromSeconds * mix.sampleRate);
    const auto last = std::min(mix.left.size(), static_cast<std::size_t>(toSeconds * mix.sampleRate));
    double sum = 0.0;
    for (std::size_t i = first; i < last; ++i)
        sum += static_cast<double>(mix.left[i]) * mix.left[i];
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

class SoundMix : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = fs::temp_directory_path() / ("vovu5-mix-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::ofstream{folder / "alsoft.conf"} << "[wave]\nfile = " << (folder / "mix.wav").string() << "\n";
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
        ::setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    static fs::path mixPath() { return folder / "mix.wav"; }

    static GameConfig withSound(float volume)
    {
        GameConfig config;
        config.ghost = false;
        config.soundVolume = volume;
        return config;
    }

    inline static fs::path folder;
};

using Clock = std::chrono::steady_clock;
constexpr auto tick =
    std::chrono::round<std::chrono::nanoseconds>(std::chrono::duration<double>{1.0 / GameState::ticksPerSecond});

// The first ring's chime: the autopilot flies to it at the game's real pace, and the chime's tone
// (E6, 1318.5 Hz) rises out of the wind (a 5 ms window where it is four times the
// tone's loudest in the wind before) within 50 ms of the mix's clock at the tick the ring was
// taken.
TEST_F(SoundMix, ChimeOfARingIsInTheMixWithin50MillisecondsOfItsTick)
{
    double ringSeconds = -1.0;
    {
        const std::unique_ptr<Game> game = quietGame(withSound(1.0f));
        ASSERT_TRUE(game->sound()->hasDevice());
        ASSERT_TRUE(game->sound()->mixClockNs());
        PilotHand hand{&game->bus(), game->state().player()};
        game->bus().subscribe([&](std::shared_ptr<MessageBase> message) {
            if (message->type == MessageType::RingPassed && ringSeconds < 0.0)
                ringSeconds = static_cast<double>(*game->sound()->mixClockNs()) * 1e-9;
        });
        const Clock::time_point start = Clock::now();
        int ticksAfterRing = 0;
        for (int ticks = 1; ticks < 60 * GameState::ticksPerSecond && ticksAfterRing < 30; ++ticks) {
            hand.steer();
            game->step(hand);
            ticksAfterRing += ringSeconds >= 0.0 ? 1 : 0;
            std::this_thread::sleep_until(start + ticks * tick);
        }
    }
    ASSERT_GE(ringSeconds, 0.0) << "no ring taken in a minute";
    const Mix mix = readMix(mixPath());
    ASSERT_GT(mix.sampleRate, 0);
    const auto window = static_cast<std::size_t>(mix.sampleRate / 200); // 5 ms
    const auto ringSample = static_cast<std::size_t>(ringSeconds * mix.sampleRate);
    double before = 0.0;
    for (std::size_t at = ringSample - 60 * window; at < ringSample - 2 * window; at += window)
        before = std::max(before, toneStrength(mix, at, window, 1318.5));
    // The wind itself has some of the chime's tone at speed: the chime is four times its loudest.
    const double threshold = std::max(4.0 * before, 0.03);
    std::optional<double> onset;
    for (std::size_t at = ringSample - 2 * window; at < ringSample + 40 * window && !onset; at += window)
        if (toneStrength(mix, at, window, 1318.5) > threshold)
            onset = static_cast<double>(at) / mix.sampleRate;
    ASSERT_TRUE(onset) << "no chime within 200 ms of the ring at " << ringSeconds << " s";
    const double latency = *onset - ringSeconds;
    std::cout << "Ring taken at " << ringSeconds << " s of the mix, chime from " << *onset << " s: " << latency * 1000.0
              << " ms\n";
    EXPECT_LE(latency, 0.050);
    EXPECT_GE(latency, -0.005);
}

// Two seconds at rest, then two with W held: the wind grows louder with the speed. With the volume
// at 0, or after M, the same flight is silent.
TEST_F(SoundMix, WindGrowsWithSpeedAndVolumeZeroOrMuteSilenceIt)
{
    const struct {
        float volume;
        bool mute;
        bool audible;
    } cases[] = {{0.8f, false, true}, {0.0f, false, false}, {0.8f, true, false}};
    for (const auto& c : cases) {
        {
            const std::unique_ptr<Game> game = quietGame(withSound(c.volume));
            if (c.mute)
                game->bus().post(makeMessage<MessageType::PlayMode>(PlayMode{.muted = true}));
            PilotHand hand{&game->bus(), game->state().player()};
            hand.letGo();
            const Clock::time_point start = Clock::now();
            for (int ticks = 1; ticks <= 4 * GameState::ticksPerSecond; ++ticks) {
                if (ticks == 2 * GameState::ticksPerSecond)
                    hand.steer(0.0);
                game->step(hand);
                std::this_thread::sleep_until(start + ticks * tick);
            }
        }
        const Mix mix = readMix(mixPath());
        const double atRest = rms(mix, 1.0, 2.0);
        const double flying = rms(mix, 3.0, 4.0);
        std::cout << "volume " << c.volume << (c.mute ? " muted" : "") << ": RMS at rest " << atRest << ", holding W "
                  << flying << "\n";
        if (c.audible) {
            EXPECT_GT(atRest, 0.01) << "the idle hum";
            EXPECT_GT(flying, 1.5 * atRest);
        } else {
            EXPECT_LT(std::max(atRest, flying), 1e-4);
        }
    }
}

// `ticks` steps of the game with the hand, one every tick's time, as the game runs them.
void stepAtRealPace(Game& game, const PilotHand& hand, int ticks)
{
    const Clock::time_point start = Clock::now();
    for (int done = 1; done <= ticks; ++done) {
        game.step(hand);
        std::this_thread::sleep_until(start + done * tick);
    }
}

// A second at rest, the pause posted and two seconds of it (no tick runs, as in the game), then
// the resume and a second more: the wind stands still through the pause and comes back after.
TEST_F(SoundMix, ThePauseSilencesTheMixAndTheResumeBringsTheWindBack)
{
    {
        const std::unique_ptr<Game> game = quietGame(withSound(0.8f));
        PilotHand hand{&game->bus(), game->state().player()};
        hand.letGo();
        const auto runFor = [&](int ticks) { stepAtRealPace(*game, hand, ticks); };
        runFor(GameState::ticksPerSecond);
        game->bus().post(makeMessage<MessageType::PlayMode>(PlayMode{PlayMode::Activity::Paused}));
        runFor(1); // the tick that saw the pause runs to its end
        std::this_thread::sleep_for(std::chrono::seconds{2});
        game->bus().post(makeMessage<MessageType::PlayMode>(PlayMode{}));
        runFor(GameState::ticksPerSecond);
    }
    const Mix mix = readMix(mixPath());
    const double before = rms(mix, 0.3, 0.9);
    const double paused = rms(mix, 1.3, 2.8);
    const double after = rms(mix, 3.3, 3.9);
    std::cout << "RMS before the pause " << before << ", paused " << paused << ", after " << after << "\n";
    EXPECT_GT(before, 0.01) << "the idle hum";
    EXPECT_LT(paused, 0.002) << "silent while paused";
    EXPECT_GT(after, 0.01) << "the wind back after the pause";
}

// The standard course with its author's run, whose ghost hums beside the start line, and a course
// without a ghost. A second at rest; the pause holds the sounds; the list chooses the other course
// while paused and the game goes on for a second: the wind comes back, the hum does not.
TEST_F(SoundMix, TheGhostsHumHeldByAPauseEndsWithItsCourse)
{
    std::string error;
    std::optional<Course> withGhost = readCourseFile("assets/courses/standard.toml", error);
    ASSERT_TRUE(withGhost) << error;
    std::optional<RunRecording> run = readRunFile("assets/courses/standard.run", *withGhost, error);
    ASSERT_TRUE(run) << error;
    withGhost->authorRun = std::move(*run);
    GameConfig config = withSound(0.8f);
    config.ghost = true;
    config.courses = {*withGhost, standardCourse};
    config.courses[1].id = "plain";
    {
        const std::unique_ptr<Game> game = quietGame(config);
        PilotHand hand{&game->bus(), game->state().player()};
        hand.letGo();
        const auto runFor = [&](int ticks) { stepAtRealPace(*game, hand, ticks); };
        runFor(GameState::ticksPerSecond);
        game->bus().post(makeMessage<MessageType::PlayMode>(PlayMode{PlayMode::Activity::Paused}));
        runFor(1);
        game->bus().post(makeMessage<MessageType::PlayMode>(PlayMode{PlayMode::Activity::ChoosingCourse}));
        game->bus().post(makeMessage<MessageType::CourseListKey>(CourseListKey::Down));
        game->bus().post(makeMessage<MessageType::CourseListKey>(CourseListKey::Choose));
        game->bus().notify();
        std::this_thread::sleep_for(std::chrono::seconds{1});
        game->bus().post(makeMessage<MessageType::PlayMode>(PlayMode{}));
        runFor(GameState::ticksPerSecond);
    }
    const Mix mix = readMix(mixPath());
    ASSERT_GT(mix.sampleRate, 0);
    const auto strength = [&mix](double from) {
        const auto first = static_cast<std::size_t>(from * mix.sampleRate);
        return toneStrength(mix, first, static_cast<std::size_t>(0.5 * mix.sampleRate), 196.0);
    };
    const double humming = strength(0.4);
    const double after = strength(2.5);
    std::cout << "The ghost's 196 Hz before the pause " << humming << ", after it " << after << "; RMS after "
              << rms(mix, 2.5, 3.0) << "\n";
    EXPECT_GT(rms(mix, 2.5, 3.0), 0.01) << "the wind back after the pause";
    EXPECT_GT(humming, 5.0 * after) << "the hum gone with its course";
}

} // namespace
