/*
 * Counts GL calls under the render pass open at the moment of each call, then passes them on to
 * the real library. Functions loaded by GLEW are caught by swapping its pointers, which needs
 * glewInit to have run. The OpenGL 1.1 functions are caught by definitions here, which count from
 * program start, so a caller empties the counts with takeGlCalls before measuring. Both routes add
 * to one shared map.
 */
#include "GlCalls.h"

#include "render/PassTimes.h"

#include <GL/glew.h>
#include <dlfcn.h>

#include <type_traits>

namespace {

// Not owned: the PassTimes must outlive its use here, until countGlCalls is given null or another
// one.
const PassTimes* openPasses = nullptr;
std::map<std::string, GlCalls> counted;

GlCalls& countsNow()
{
    const char* pass = openPasses ? openPasses->openPass() : nullptr;
    return counted[pass ? pass : "other"];
}

// The library's own entry point of a function this program stands in for.
template <typename Function>
Function next(const char* name)
{
    // RTLD_NEXT skips this program's own definition; finding that one again would make the wrapper
    // call itself without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The entry points GLEW loads are pointers, each swapped for one that counts and then calls the
// one GLEW loaded. All the counted ones return nothing.
template <auto* glewPointer>
std::remove_reference_t<decltype(*glewPointer)> original = nullptr;

// GL passes nothing that tells which pointer was called, so the template arguments give each
// pointer a function of its own.
template <auto* glewPointer, int GlCalls::*field, typename... Args>
void GLAPIENTRY counting(Args... args)
{
    ++(countsNow().*field);
    original<glewPointer>(args...);
}

// The unnamed parameter only lets the compiler deduce Args from the pointer's type. The loaded
// pointer is saved before it is replaced, and a null one stays null.
template <auto* glewPointer, int GlCalls::*field, typename... Args>
void countThrough(void(GLAPIENTRY*)(Args...))
{
    original<glewPointer> = *glewPointer;
    if (*glewPointer)
        *glewPointer = &counting<glewPointer, field, Args...>;
}

void countThroughGlew()
{
    countThrough<&__glewUseProgram, &GlCalls::programs>(__glewUseProgram);
    countThrough<&__glewBindVertexArray, &GlCalls::vertexArrays>(__glewBindVertexArray);
    countThrough<&__glewBufferData, &GlCalls::uploads>(__glewBufferData);
    countThrough<&__glewBufferSubData, &GlCalls::uploads>(__glewBufferSubData);
    countThrough<&__glewBindFramebuffer, &GlCalls::states>(__glewBindFramebuffer);
    countThrough<&__glewBindTextureUnit, &GlCalls::textures>(__glewBindTextureUnit);
    countThrough<&__glewDrawArraysInstanced, &GlCalls::draws>(__glewDrawArraysInstanced);
    countThrough<&__glewDrawElementsInstanced, &GlCalls::draws>(__glewDrawElementsInstanced);
}

} // namespace

// OpenGL 1.1's entry points are plain functions of the GL library: this program defines its own,
// which the game's code links to, and each calls the library's.
extern "C" {

void GLAPIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    // One per call whatever the vertex count: drawing 6 vertices adds 1.
    ++countsNow().draws;
    static const auto real = next<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    real(mode, first, count);
}

void GLAPIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    ++countsNow().draws;
    static const auto real = next<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    real(mode, count, type, indices);
}

void GLAPIENTRY glBindTexture(GLenum target, GLuint texture)
{
    ++countsNow().textures;
    static const auto real = next<void (*)(GLenum, GLuint)>("glBindTexture");
    real(target, texture);
}

void GLAPIENTRY glEnable(GLenum cap)
{
    // Calls are counted, not real changes: enabling the same capability twice adds 2.
    ++countsNow().states;
    static const auto real = next<void (*)(GLenum)>("glEnable");
    real(cap);
}

void GLAPIENTRY glDisable(GLenum cap)
{
    ++countsNow().states;
    static const auto real = next<void (*)(GLenum)>("glDisable");
    real(cap);
}

void GLAPIENTRY glBlendFunc(GLenum source, GLenum destination)
{
    ++countsNow().states;
    static const auto real = next<void (*)(GLenum, GLenum)>("glBlendFunc");
    real(source, destination);
}

void GLAPIENTRY glDepthMask(GLboolean flag)
{
    ++countsNow().states;
    static const auto real = next<void (*)(GLboolean)>("glDepthMask");
    real(flag);
}

void GLAPIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    ++countsNow().states;
    static const auto real = next<void (*)(GLint, GLint, GLsizei, GLsizei)>("glViewport");
    real(x, y, width, height);
}

} // extern "C"

// A new counter must be added here too, or totals leave it out.
GlCalls& GlCalls::operator+=(const GlCalls& other)
{
    draws += other.draws;
    programs += other.programs;
    textures += other.textures;
    vertexArrays += other.vertexArrays;
    uploads += other.uploads;
    states += other.states;
    return *this;
}

void countGlCalls(const PassTimes* passes)
{
    // The static runs the swap once. A second swap would save the counting function as the
    // original, which would then call itself forever.
    static const bool installed = (countThroughGlew(), true);
    (void)installed;
    openPasses = passes;
}

std::map<std::string, GlCalls> takeGlCalls()
{
    std::map<std::string, GlCalls> taken;
    // A pass with no counted call has no entry in the result.
    taken.swap(counted);
    return taken;
}
