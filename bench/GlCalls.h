#pragma once

#include <map>
#include <string>

class PassTimes;

// The GL calls that cost on a software renderer, counted by the pass the renderer has open:
// frame_bench installs the counting once GLEW is loaded and reads the counts frame by frame.
struct GlCalls {
    int draws = 0;
    int programs = 0;     // programs made current
    int textures = 0;     // textures bound
    int vertexArrays = 0; // vertex arrays bound
    int uploads = 0;      // buffer data written from the CPU
    int states = 0;       // capabilities, blending, depth writes, framebuffers and viewports set

    // Everything but the draws: the state changes between them.
    int changes() const { return programs + textures + vertexArrays + uploads + states; }
    GlCalls& operator+=(const GlCalls& other);
};

// From now on every counted call is added to the pass `passes` has open, or to "other" outside
// one (or with no passes). The first call, after glewInit, starts the counting.
void countGlCalls(const PassTimes* passes);
// The counts since the last call, by pass, and starts again from zero.
std::map<std::string, GlCalls> takeGlCalls();
