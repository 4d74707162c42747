#pragma once

#include "messaging/CourseListKey.h"

class MessageBus;

// What the game is doing: playing or paused, flown from the chase camera or the free camera, and
// whether the course list shows (the game is paused under it). This is the one place that changes
// it, and each change is posted (Pause, Resume, ToggleDebugCamera, CourseListKey), so every
// participant hears it in the order it happened.
class PlayState {
public:
    bool isPaused() const { return paused; }
    bool isFreeCamera() const { return freeCamera; }
    bool isCourseListOpen() const { return courseList; }

    // Each posts its change; pausing a paused game or resuming a running one posts nothing.
    void pause(MessageBus& bus);
    void resume(MessageBus& bus);
    void toggleFreeCamera(MessageBus& bus);

    // The list pauses the game (if it was not paused) and shows. Closing it returns to what the game
    // was doing when it opened: a paused game stays paused, a running one goes on. Choosing a
    // course flies it, from either.
    void openCourseList(MessageBus& bus);
    void closeCourseList(MessageBus& bus);
    void chooseCourse(MessageBus& bus);

private:
    void leaveCourseList(MessageBus& bus, CourseListKey key, bool goOn);

    bool paused = false;
    bool freeCamera = false;
    bool courseList = false;
    bool pausedUnderList = false; // the game was paused when the list opened
};
