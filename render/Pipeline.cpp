/*
 * Builds a GL program from two shader files and feeds it uniforms. The constructor passes each
 * file through compileShader(), which reads it with readTextFile(), and links the two results; a
 * failure on the way is logged and the next step still runs. Each setUniform overload looks its
 * location up by name on every call and writes to whichever program GL has current.
 */
#include "render/Pipeline.h"

#include <glm/gtc/type_ptr.hpp>

#include <fstream>
#include <ostream>
#include <sstream>

// The shaders are deleted when the constructor returns; the linked program keeps what it needs.
Pipeline::Pipeline(std::string vertexPath, std::string fragmentPath, std::ostream& log, Setup onUse)
    : setup{std::move(onUse)}
{
    const GlShader vertexShader = compileShader(vertexPath, GL_VERTEX_SHADER, log);
    const GlShader fragmentShader = compileShader(fragmentPath, GL_FRAGMENT_SHADER, log);
    program = GlProgram::create();
    glAttachShader(program.get(), vertexShader.get());
    glAttachShader(program.get(), fragmentShader.get());
    glLinkProgram(program.get());

    GLint linked = 0;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &linked);
    if (!linked) {
        char linkLog[512] = {};
        // At most 511 characters and the terminator fit; a longer log is cut.
        glGetProgramInfoLog(program.get(), 512, nullptr, linkLog);
        log << "Pipeline (shader program) compilation error" << linkLog << std::endl;
    }
}

void Pipeline::use() const
{
    glUseProgram(program.get());
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    // The callback comes last because it may set uniforms, which need this program current, and
    // may override the state above, such as the depth test. The next use() restores that state,
    // but not blending or the depth mask.
    if (setup)
        setup(this);
}

GLint Pipeline::getUniformLocation(std::string name) const
{
    // A name that is no active uniform gives -1, which the glUniform calls silently ignore.
    return glGetUniformLocation(program.get(), name.c_str());
}

void Pipeline::setUniform(std::string name, const bool& value) const
{
    // GL has no glUniform call for bools; an int of 0 or 1 sets one.
    const GLint asInt = value ? 1 : 0;
    glUniform1iv(getUniformLocation(std::move(name)), 1, &asInt);
}

void Pipeline::setUniform(std::string name, const int& value) const
{
    glUniform1iv(getUniformLocation(std::move(name)), 1, &value);
}

void Pipeline::setUniform(std::string name, const float& value) const
{
    glUniform1fv(getUniformLocation(std::move(name)), 1, &value);
}

void Pipeline::setUniform(std::string name, const glm::ivec2& value) const
{
    glUniform2iv(getUniformLocation(std::move(name)), 1, glm::value_ptr(value));
}

void Pipeline::setUniform(std::string name, const glm::vec2& value) const
{
    glUniform2fv(getUniformLocation(std::move(name)), 1, glm::value_ptr(value));
}

void Pipeline::setUniform(std::string name, const glm::vec3& value) const
{
    glUniform3fv(getUniformLocation(std::move(name)), 1, glm::value_ptr(value));
}

void Pipeline::setUniform(std::string name, const glm::vec4& value) const
{
    glUniform4fv(getUniformLocation(std::move(name)), 1, glm::value_ptr(value));
}

void Pipeline::setUniform(std::string name, const glm::mat3& value) const
{
    // GL_FALSE means no transpose: glm already stores matrices column by column, as GL expects.
    glUniformMatrix3fv(getUniformLocation(std::move(name)), 1, GL_FALSE, glm::value_ptr(value));
}

void Pipeline::setUniform(std::string name, const glm::mat4& value) const
{
    glUniformMatrix4fv(getUniformLocation(std::move(name)), 1, GL_FALSE, glm::value_ptr(value));
}

std::string readTextFile(const std::string& path, std::ostream& log)
{
    std::ifstream file{path};
    if (!file.is_open()) {
        log << "Could not open file" << std::endl;
        // An empty file gives the same result, so only the log tells the two apart.
        return {};
    }
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

GlShader compileShader(const std::string& path, GLenum type, std::ostream& log)
{
    GlShader shader{glCreateShader(type)};
    const std::string source = readTextFile(path, log);
    const char* text = source.c_str();
    // Without lengths GL reads up to the terminating zero. It copies the text, so `source` need
    // only outlive this call.
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());

    GLint compiled = 0;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char compileLog[512] = {};
        glGetShaderInfoLog(shader.get(), 512, nullptr, compileLog);
        log << "Shader compilation error" << compileLog << std::endl;
    }
    return shader;
}
