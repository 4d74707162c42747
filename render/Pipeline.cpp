#include "render/Pipeline.h"

#include <glm/gtc/type_ptr.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

Pipeline::Pipeline(std::string vertexPath, std::string fragmentPath, UID uid) : uid{uid}
{
    const GLuint vertexShader = compileShader(vertexPath, GL_VERTEX_SHADER);
    const GLuint fragmentShader = compileShader(fragmentPath, GL_FRAGMENT_SHADER);
    program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);

    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[512] = {};
        glGetProgramInfoLog(program, 512, nullptr, log);
        std::cout << "Pipeline (shader program) compilation error" << log << std::endl;
    }
    glDeleteShader(fragmentShader);
    glDeleteShader(vertexShader);
}

Pipeline::Pipeline(std::string vertexPath, std::string fragmentPath, UID uid, Setup setup)
    : Pipeline{std::move(vertexPath), std::move(fragmentPath), uid}
{
    this->setup = std::move(setup);
}

Pipeline::~Pipeline()
{
    glDeleteProgram(program);
}

void Pipeline::use() const
{
    glUseProgram(program);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    if (setup)
        setup(this);
}

GLint Pipeline::getUniformLocation(std::string name) const
{
    return glGetUniformLocation(program, name.c_str());
}

void Pipeline::setUniform(std::string name, const bool& value) const
{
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
    glUniformMatrix3fv(getUniformLocation(std::move(name)), 1, GL_FALSE, glm::value_ptr(value));
}

void Pipeline::setUniform(std::string name, const glm::mat4& value) const
{
    glUniformMatrix4fv(getUniformLocation(std::move(name)), 1, GL_FALSE, glm::value_ptr(value));
}

std::string readTextFile(const std::string& path)
{
    std::ifstream file{path};
    if (!file.is_open()) {
        std::cerr << "Could not open file" << std::endl;
        return {};
    }
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

GLuint compileShader(const std::string& path, GLenum type)
{
    const GLuint shader = glCreateShader(type);
    const std::string source = readTextFile(path);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[512] = {};
        glGetShaderInfoLog(shader, 512, nullptr, log);
        std::cout << "Shader compilation error" << log << std::endl;
    }
    return shader;
}
