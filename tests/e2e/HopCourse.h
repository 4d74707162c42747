#pragma once

// A course of two rings straight ahead of the start line: W held flies through both in under four
// seconds. No author's time: a test that wants one puts "author_time = ...\n" before it.
inline constexpr const char* hopCourse = R"(name = "Hop"
[start]
position = [0.0, 100.0, 0.0]
heading = 0.0
[[ring]]
position = [0.0, 100.0, 20.0]
yaw = 0.0
[[ring]]
position = [0.0, 100.0, 40.0]
yaw = 0.0
)";
