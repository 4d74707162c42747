#pragma once

#include "render/GlName.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <iosfwd>
#include <string>

// One linked shader program. use() makes it current with the game's fixed GL state (depth test,
// back-face culling, counter-clockwise front faces) and then runs the optional setup callback.
// A pipeline is told apart from another by its address: draws that share one skip use().
class Pipeline {
public:
    using Setup = std::function<void(const Pipeline*)>;

    // A shader file that cannot be read, a shader that does not compile and a program that does not
    // link are said on `log`; the pipeline is made all the same.
    Pipeline(std::string vertexPath, std::string fragmentPath, std::ostream& log, Setup onUse = nullptr);
    virtual ~Pipeline() = default;

    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    void use() const;
    GLint getUniformLocation(std::string name) const;

    // Set on the program that is current: call use() first.
    void setUniform(std::string name, const bool& value) const;
    void setUniform(std::string name, const int& value) const;
    void setUniform(std::string name, const float& value) const;
    void setUniform(std::string name, const glm::ivec2& value) const;
    void setUniform(std::string name, const glm::vec2& value) const;
    void setUniform(std::string name, const glm::vec3& value) const;
    void setUniform(std::string name, const glm::vec4& value) const;
    void setUniform(std::string name, const glm::mat3& value) const;
    void setUniform(std::string name, const glm::mat4& value) const;

private:
    GlProgram program;
    Setup setup;
};

// The whole text of a file; says "Could not open file" on `log` and returns "" when it cannot.
std::string readTextFile(const std::string& path, std::ostream& log);

// A compiled shader object of the given type, or one whose compilation failed (said on `log`).
GlShader compileShader(const std::string& path, GLenum type, std::ostream& log);
