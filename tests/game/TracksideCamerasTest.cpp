#include "game/TracksideCameras.h"

#include "game/CourseFile.h"
#include "game/CourseLibrary.h"
#include "game/GameState.h"
#include "messaging/CameraFocus.h"
#include "support/ExpectNear.h"
#include "support/NullLog.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The rules are worth keeping only with room to spare: a camera stands above the sea, inside the
// dome, and farther from the flyer's line than a ring reaches.
static_assert(TracksideCameras::seaMargin > 0.0f);
static_assert(TracksideCameras::domeMargin > 0.0f);
static_assert(TracksideCameras::pathClearance >= ringClearance);

constexpr float tolerance = 1e-3f;

// The courses the game ships, with their authors' runs, read as the game reads them.
const std::vector<Course>& shippedCourses()
{
    static const CourseLibrary library{{"assets/courses"}, nullLog()};
    return library.courses();
}

// A course that presses every rule: a start on the sea, a ring half under it, a climb to the top
// of the dome and a leg along it, a drop straight down, and a low leg hugging the dome's side.
Course edgeCourse()
{
    Course course;
    course.id = "edges";
    course.name = "Edges";
    course.start = {0, 0, -40};
    course.startYaw = 0;
    for (const glm::vec3 ring :
         {glm::vec3{0, -6, 40}, glm::vec3{60, 0, 80}, glm::vec3{-60, 390, 0}, glm::vec3{0, 396, 0},
          glm::vec3{0, 330, 0}, glm::vec3{392, 5, 40}, glm::vec3{300, 5, 250}})
        course.rings.push_back(RingPlacement{ring, 0.0f});
    return course;
}

float distanceToSegment(glm::vec3 point, glm::vec3 from, glm::vec3 to)
{
    const glm::vec3 line = to - from;
    const float share = std::clamp(glm::dot(point - from, line) / glm::dot(line, line), 0.0f, 1.0f);
    return glm::distance(point, from + share * line);
}

void expectClearOfEverything(const Course& course)
{
    SCOPED_TRACE(course.id);
    const TracksideCameras cameras{course};
    ASSERT_EQ(cameras.places().size(), course.rings.size());
    for (std::size_t camera = 0; camera < course.rings.size(); ++camera) {
        const glm::vec3 place = cameras.places()[camera];
        SCOPED_TRACE("camera " + std::to_string(camera));
        EXPECT_GE(place.y, TracksideCameras::seaMargin - tolerance) << "in or near the sea";
        EXPECT_LE(glm::length(place), skyDomeRadius - TracksideCameras::domeMargin + tolerance) << "at the dome";
        glm::vec3 from = course.start;
        for (std::size_t ring = 0; ring < course.rings.size(); ++ring) {
            const glm::vec3 to = course.rings[ring].position;
            EXPECT_GE(glm::distance(place, to), TracksideCameras::pathClearance) << "by ring " << ring;
            EXPECT_GE(distanceToSegment(place, from, to), TracksideCameras::pathClearance - tolerance)
                << "in the leg into ring " << ring;
            from = to;
        }
    }
}

TEST(TracksideCameras, StandAboveTheSeaInsideTheDomeAndClearOfThePath)
{
    ASSERT_GT(shippedCourses().size(), 1u) << "the shipped courses are read from the repository's root";
    for (const Course& course : shippedCourses())
        expectClearOfEverything(course);
    expectClearOfEverything(edgeCourse());
}

glm::vec3 forwardOf(const Transform& camera)
{
    return glm::vec3{camera.rotation[2]};
}

glm::vec3 eyeOf(const Transform& camera)
{
    return camera.position - eyeBehindFocus * forwardOf(camera);
}

// Where a point shows in the picture: normalised device coordinates, and whether it is in front.
struct Seen {
    glm::vec2 ndc;
    bool inFront;
};

Seen seen(const Transform& camera, glm::vec3 point)
{
    const glm::vec3 eye = eyeOf(camera);
    const glm::mat4 view = glm::lookAt(eye, eye + forwardOf(camera), glm::vec3{camera.rotation[1]});
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 1000.0f);
    const glm::vec4 clip = projection * view * glm::vec4{point, 1.0f};
    return Seen{glm::vec2{clip} / clip.w, clip.w > 0.0f};
}

bool nearTheMiddle(const Seen& flyer)
{
    return flyer.inFront && std::abs(flyer.ndc.x) <= 0.6f && std::abs(flyer.ndc.y) <= 0.6f;
}

// The ring the flyer approaches at `tick` of a run: the number of rings passed by then.
int targetAt(const RunRecording& run, std::int64_t tick)
{
    const float seconds = static_cast<float>(tick) / GameState::ticksPerSecond;
    return static_cast<int>(std::count_if(run.ringTimes().begin(), run.ringTimes().end(),
                                          [&](float ringTime) { return ringTime <= seconds; }));
}

// Each shipped course's author run replayed under the trackside cameras: the view shows the
// approached ring's camera save for the 1.5 s after a cut, stands where that camera stands, and
// keeps the flyer in front of it and in the middle of the picture, at the ticks and between them.
TEST(TracksideCameras, FollowTheAuthorsRunOfEveryShippedCourse)
{
    for (const Course& course : shippedCourses()) {
        SCOPED_TRACE(course.id);
        const RunRecording& run = course.authorRun;
        ASSERT_TRUE(run.holdsRun());
        ASSERT_EQ(run.ringTimes().size(), course.rings.size());
        TracksideCameras cameras{course};

        std::vector<Transform> views;
        std::int64_t lastCut = 0;
        int shown = -1;
        for (std::int64_t tick = 0; tick <= run.tickCount(); ++tick) {
            const int target = targetAt(run, tick);
            views.push_back(cameras.follow(run.transformAt(tick).position, target));
            if (cameras.currentCamera() != shown) {
                if (tick > 0) {
                    EXPECT_GE(tick - lastCut, TracksideCameras::minTicksBetweenCuts) << "a cut at tick " << tick;
                }
                lastCut = tick;
                shown = cameras.currentCamera();
            }
            if (tick == 0 || tick - lastCut >= TracksideCameras::minTicksBetweenCuts) {
                EXPECT_EQ(shown, std::min(target, static_cast<int>(course.rings.size()) - 1)) << "tick " << tick;
            }
            ASSERT_GE(shown, 0);
            expectNear(eyeOf(views.back()), cameras.places()[static_cast<std::size_t>(shown)], tolerance);
        }

        int frames = 0;
        int framed = 0;
        int behind = 0;
        for (std::size_t tick = 0; tick < views.size(); ++tick) {
            const auto flyerAt = [&](std::size_t at) { return run.transformAt(static_cast<std::int64_t>(at)); };
            const Transform halfway = interpolate(views[tick], views[std::min(tick + 1, views.size() - 1)], 0.5f);
            const Transform flyerHalfway = interpolate(flyerAt(tick), flyerAt(tick + 1), 0.5f);
            for (const Seen& flyer :
                 {seen(views[tick], flyerAt(tick).position), seen(halfway, flyerHalfway.position)}) {
                ++frames;
                behind += flyer.inFront ? 0 : 1;
                framed += nearTheMiddle(flyer) ? 1 : 0;
            }
        }
        EXPECT_EQ(behind, 0) << "frames with the flyer behind the camera, of " << frames;
        EXPECT_GE(framed, frames * 9 / 10) << framed << " of " << frames << " frames near the middle";

        cameras.restart();
        cameras.follow(course.start, 0);
        EXPECT_EQ(cameras.currentCamera(), 0) << "a restarted replay starts on the first ring's camera";
    }
}

// Looks the camera cannot take level: the flyer straight above it, straight below it, or at it;
// and a plain one. Each is a pure rotation (left, up and forward square to each other, up =
// forward x left) from the camera's place, toward the flyer wherever it can tell which way that is.
TEST(TracksideCameras, AlwaysLookWithAPureRotationTowardTheFlyer)
{
    const struct {
        const char* name;
        glm::vec3 flyerFromCamera;
    } looks[] = {
        {"straight above", {0, 30, 0}},
        {"straight below", {0, -2, 0}},
        {"at the camera", {0, 0, 0}},
        {"level and aside", {-5, 0, 12}},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        TracksideCameras cameras{edgeCourse()};
        const glm::vec3 place = cameras.places()[2];
        cameras.follow(place + glm::vec3{10, 3, 0}, 2);
        const Transform camera = cameras.follow(place + look.flyerFromCamera, 2);

        const glm::vec3 left{camera.rotation[0]};
        const glm::vec3 up{camera.rotation[1]};
        const glm::vec3 forward = forwardOf(camera);
        for (const glm::vec3 axis : {left, up, forward})
            EXPECT_NEAR(glm::length(axis), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(left, forward), 0.0f, 1e-5f);
        expectNear(up, glm::cross(forward, left));
        EXPECT_EQ(camera.rotation[3], glm::vec4(0, 0, 0, 1));
        EXPECT_EQ(glm::vec3(camera.rotation[0][3], camera.rotation[1][3], camera.rotation[2][3]), glm::vec3{0});
        expectNear(eyeOf(camera), place, tolerance);
        if (glm::length(look.flyerFromCamera) > 0.0f)
            expectNear(forward, glm::normalize(look.flyerFromCamera));
    }
}

} // namespace
