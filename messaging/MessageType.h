#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

struct ActorUpdate;
struct CourseList;
struct MedalTarget;
struct ModelChange;
struct PlayerInput;
struct PlayerUpdate;
struct PlayMode;
struct ReplayStatus;
struct RingPassed;
struct RunResult;
struct TargetRing;
struct Transform;
enum class RunStart : std::uint8_t;
enum class CourseListKey : std::uint8_t;
enum class ReplayKey : std::uint8_t;

// Kinds of message on the bus. The numbers are part of the protocol between game and renderer.
enum class MessageType : std::uint16_t {
    PlayerInput = 0,
    ActorUpdate = 1,
    CameraTransform = 2, // the camera of the tick, chase or free: one a tick
    ModelChange = 3,
    PlayMode = 4, // what the game is doing, posted whole on every change
    CurrentTime = 5,
    BestTime = 6,
    Reset = 7,
    PlayerUpdate = 8,
    SplitTime = 9,
    RingPassed = 10,
    TargetRing = 11,
    RunStarted = 12,  // the flyer is on the start line and the clock at 0
    RunFinished = 13, // the last ring was flown through
    GhostMoved = 14,
    CourseStarted = 15, // a course was built: its name
    CourseListKey = 16, // a key of the course list: move or choose
    CourseList = 17,    // the course list as it shows now
    MedalTarget = 18,   // the next medal to reach
    GhostRemoved = 19,  // the ghost is gone with its course
    ReplayKey = 20,     // a key of the replay while it shows
    ReplayStatus = 21,  // how the replay shows now: its speed, pause and camera
    CameraCut = 22,     // the tick's camera is another one: nothing to draw between it and the last; the last kind
};

inline constexpr std::size_t messageTypeCount = static_cast<std::size_t>(MessageType::CameraCut) + 1;

// The payload each kind carries: a message of kind K is a Message<PayloadOf<K>::type>, or a bare
// MessageBase where the type is void. A payload is named for what it carries: one made for its
// kind takes the kind's name (ActorUpdate, PlayMode), one the game has anyway keeps its own
// (Transform, RunResult). makeMessage and payloadOf take the kind and use this table,
// so a payload of the wrong type does not compile.
template <MessageType kind>
struct PayloadOf {
    using type = void; // Reset, GhostRemoved and CameraCut carry nothing
};
template <>
struct PayloadOf<MessageType::PlayerInput> {
    using type = PlayerInput;
};
template <>
struct PayloadOf<MessageType::ActorUpdate> {
    using type = ActorUpdate; // the flyer's too
};
template <>
struct PayloadOf<MessageType::CameraTransform> {
    using type = Transform;
};
template <>
struct PayloadOf<MessageType::ModelChange> {
    using type = ModelChange;
};
template <>
struct PayloadOf<MessageType::PlayMode> {
    using type = PlayMode;
};
template <>
struct PayloadOf<MessageType::CurrentTime> {
    using type = float; // seconds
};
template <>
struct PayloadOf<MessageType::BestTime> {
    using type = float; // seconds, 0 while there is none
};
template <>
struct PayloadOf<MessageType::PlayerUpdate> {
    using type = PlayerUpdate;
};
template <>
struct PayloadOf<MessageType::SplitTime> {
    using type = float; // seconds: this run at the ring just passed minus the best run there
};

template <>
struct PayloadOf<MessageType::RingPassed> {
    using type = RingPassed;
};
template <>
struct PayloadOf<MessageType::TargetRing> {
    using type = TargetRing;
};

template <>
struct PayloadOf<MessageType::RunStarted> {
    using type = RunStart;
};
template <>
struct PayloadOf<MessageType::RunFinished> {
    using type = RunResult;
};
template <>
struct PayloadOf<MessageType::GhostMoved> {
    using type = Transform; // where the best run's replay flies now: the ghost's one message a tick
};

template <>
struct PayloadOf<MessageType::CourseStarted> {
    using type = std::string;
};
template <>
struct PayloadOf<MessageType::CourseListKey> {
    using type = CourseListKey;
};
template <>
struct PayloadOf<MessageType::CourseList> {
    using type = CourseList;
};

template <>
struct PayloadOf<MessageType::MedalTarget> {
    using type = MedalTarget;
};

template <>
struct PayloadOf<MessageType::ReplayKey> {
    using type = ReplayKey;
};
template <>
struct PayloadOf<MessageType::ReplayStatus> {
    using type = ReplayStatus;
};

template <MessageType kind>
using Payload = typename PayloadOf<kind>::type;

// Whether a kind chosen at run time carries a payload, read from the table above.
constexpr bool carriesPayload(MessageType type)
{
    return []<std::size_t... kinds>(MessageType asked, std::index_sequence<kinds...>)
    {
        return (
            (static_cast<std::size_t>(asked) == kinds && !std::is_void_v<Payload<static_cast<MessageType>(kinds)>>) ||
            ...);
    }
    (type, std::make_index_sequence<messageTypeCount>{});
}
