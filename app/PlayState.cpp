#include "app/PlayState.h"

#include "messaging/CourseListKey.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"

void PlayState::pause(MessageBus& bus)
{
    if (paused)
        return;
    paused = true;
    bus.post(makeMessage<MessageType::Pause>());
}

void PlayState::resume(MessageBus& bus)
{
    if (!paused)
        return;
    paused = false;
    bus.post(makeMessage<MessageType::Resume>());
}

void PlayState::toggleFreeCamera(MessageBus& bus)
{
    freeCamera = !freeCamera;
    bus.post(makeMessage<MessageType::ToggleDebugCamera>());
}

void PlayState::openCourseList(MessageBus& bus)
{
    if (courseList)
        return;
    pausedUnderList = paused;
    pause(bus);
    courseList = true;
    bus.post(makeMessage<MessageType::CourseListKey>(CourseListKey::Open));
}

void PlayState::closeCourseList(MessageBus& bus)
{
    leaveCourseList(bus, CourseListKey::Close, !pausedUnderList);
}

void PlayState::chooseCourse(MessageBus& bus)
{
    leaveCourseList(bus, CourseListKey::Choose, true);
}

void PlayState::leaveCourseList(MessageBus& bus, CourseListKey key, bool goOn)
{
    if (!courseList)
        return;
    courseList = false;
    bus.post(makeMessage<MessageType::CourseListKey>(key));
    if (goOn)
        resume(bus);
}
