/*
 * Feeds scripted races to a CuePicker, one message at a time, and compares the sound cue returned
 * for each, or its absence, with an expected list. Small builders wrap each payload in its message
 * type, so a case reads as a sequence of race events. The parameterised test replays each case in
 * order.
 */
#include "audio/CuePicker.h"

#include "messaging/Message.h"
#include "messaging/PlayMode.h"
#include "messaging/RingPassed.h"
#include "messaging/RunResult.h"
#include "messaging/RunStart.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Cues = std::vector<std::optional<SoundCue>>;
using Messages = std::vector<std::shared_ptr<MessageBase>>;

// Indices count from 0 in a course of 17, so ring(15) still expects the ordinary chime and
// ring(16) the last one.
std::shared_ptr<MessageBase> ring(int index)
{
    return makeMessage<MessageType::RingPassed>(RingPassed{index, 17});
}
std::shared_ptr<MessageBase> best(float seconds)
{
    return makeMessage<MessageType::BestTime>(seconds);
}
// Sets no medal values; the medal case builds its RunResult directly.
std::shared_ptr<MessageBase> finished(float seconds, bool newBest)
{
    return makeMessage<MessageType::RunFinished>(RunResult{seconds, newBest});
}
std::shared_ptr<MessageBase> started(RunStart why)
{
    return makeMessage<MessageType::RunStarted>(why);
}
std::shared_ptr<MessageBase> split(float seconds)
{
    return makeMessage<MessageType::SplitTime>(seconds);
}

// Both lists need the same length, since the test collects one cue per message, silent ones
// included.
struct CueCase {
    const char* name;
    Messages messages; // in the order the bus delivers them
    Cues cues;         // one for each message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CueCase.
void PrintTo(const CueCase& cueCase, std::ostream* out)
{
    *out << cueCase.name;
}

class CueChoice : public testing::TestWithParam<CueCase> {};

TEST_P(CueChoice, FollowsTheRace)
{
    // A new picker for each case keeps one race from influencing the next.
    CuePicker picker;
    Cues cues;
    for (const auto& message : GetParam().messages)
        cues.push_back(picker.cueFor(message));
    EXPECT_EQ(cues, GetParam().cues);
}

const std::optional<SoundCue> none;

// The fanfare belongs to RunFinished, so the BestTime that follows is silent. Likewise the whoosh
// comes with RunStarted, not with the Reset message before it. A split of 0.0 counts as behind:
// only a negative one is ahead. Case names become part of the test names, so they must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Races, CueChoice,
    testing::Values(CueCase{"RingsChimeTheLastDifferently",
                            {ring(0), ring(15), ring(16)},
                            {SoundCue::RingChime, SoundCue::RingChime, SoundCue::LastRingChime}},
                    CueCase{"FirstFinishedRunIsANewBest",
                            {started(RunStart::CourseStart), best(0.0f), ring(16), finished(42.0f, true),
                             started(RunStart::Finish), best(42.0f)},
                            {none, none, SoundCue::LastRingChime, SoundCue::Fanfare, none, none}},
                    CueCase{"SlowerRunIsNoNewBest",
                            {ring(16), finished(43.0f, false), started(RunStart::Finish), best(42.0f)},
                            {SoundCue::LastRingChime, none, none, none}},
                    CueCase{"FasterRunIsANewBest",
                            {ring(16), finished(40.5f, true), started(RunStart::Finish), best(40.5f)},
                            {SoundCue::LastRingChime, SoundCue::Fanfare, none, none}},
                    CueCase{"ABetterMedalWithoutANewBestIsAFanfare",
                            {makeMessage<MessageType::RunFinished>(RunResult{30.0f, false, Medal::Gold, true}),
                             makeMessage<MessageType::RunFinished>(RunResult{31.0f, false, Medal::Gold, false})},
                            {SoundCue::Fanfare, none}},
                    CueCase{"ResetWhooshesWithoutAFanfare",
                            {makeMessage(MessageType::Reset), started(RunStart::Reset), best(42.0f)},
                            {none, SoundCue::Whoosh, none}},
                    CueCase{"SplitsRiseAheadAndFallBehind",
                            {split(-0.4f), split(0.1f), split(0.0f)},
                            {SoundCue::SplitAhead, SoundCue::SplitBehind, SoundCue::SplitBehind}},
                    CueCase{"EverythingElseIsQuiet",
                            {makeMessage<MessageType::PlayMode>(PlayMode{.muted = true}),
                             makeMessage<MessageType::PlayMode>(PlayMode{.help = true}),
                             makeMessage<MessageType::CurrentTime>(3.0f)},
                            {none, none, none}}),
    [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

} // namespace
