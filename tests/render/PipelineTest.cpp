/*
 * Builds real shader programs and checks both ends of their use: what a failed build writes to the
 * log, and whether uniform values arrive in a running shader. The first test takes the log apart
 * in the order it was written. The second sets one uniform of each type, draws once and reads the
 * answer back from a single pixel.
 */
#include "render/Pipeline.h"
#include "render/AssetPaths.h"

#include "support/GlContext.h"
#include "support/GlTest.h"
#include "support/NullLog.h"

#include <gtest/gtest.h>

#include <sstream>

// A current context before each test, no GL error after it.
class PipelineTest : public GlTest {};

// The missing file, then the empty shader's compiler log, then the program's link log, in that
// order on the log.
TEST_F(PipelineTest, MissingShaderFileIsReportedAtEveryStage)
{
    std::ostringstream log;
    const Pipeline pipeline{"tests/render/data/no-such.vert", assetPaths::colorShaderFrag, log};

    const std::string opening = "Could not open file\n";
    // rfind from position 0 can match only at the start, so this is a prefix test. It is asserted
    // because the text after the prefix is cut out next.
    ASSERT_EQ(log.str().rfind(opening, 0), 0u) << log.str();
    const std::string text = log.str().substr(opening.size());
    EXPECT_EQ(text.rfind("Shader compilation error", 0), 0u) << text;
    const std::size_t link = text.find("\nPipeline (shader program) compilation error");
    ASSERT_NE(link, std::string::npos) << text;
    // The link report must start beyond the bare heading, which proves that something stands
    // between the two.
    EXPECT_GT(link, std::string{"Shader compilation error"}.size()) << "the compiler's log comes first";
    // Searching from 1 skips the heading already matched at 0, so a hit would be a second shader
    // failing.
    EXPECT_EQ(text.find("Shader compilation error", 1), std::string::npos) << "the fragment file compiled";
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// Every setter type reaches the shader: tests/render/data/uniforms.frag lights one bit each.
TEST_F(PipelineTest, EverySetterTypeReachesTheShader)
{
    const TestFramebuffer target{4, 4};
    const Pipeline pipeline{"tests/render/data/uniforms.vert", "tests/render/data/uniforms.frag", nullLog()};
    pipeline.use();
    pipeline.setUniform("flag", true);
    pipeline.setUniform("count", -7);
    pipeline.setUniform("ratio", 0.25f);
    pipeline.setUniform("triple", glm::vec3{1, 2, 3});
    pipeline.setUniform("quad", glm::vec4{4, 5, 6, 7});
    // Filled column by column with distinct numbers: basis runs from 1 to 9 and transform from 1
    // to 16, so basis[1][0] is 4 and basis[0][1] is 2. A transposed upload would therefore show.
    glm::mat3 basis;
    glm::mat4 transform;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            basis[column][row] = static_cast<float>(3 * column + row + 1);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            transform[column][row] = static_cast<float>(4 * column + row + 1);
    pipeline.setUniform("basis", basis);
    pipeline.setUniform("transform", transform);

    // A core profile refuses to draw without a vertex array bound, even one with no attributes.
    // The three vertices get no data from here.
    GLuint emptyVertexArray = 0;
    glGenVertexArrays(1, &emptyVertexArray);
    glBindVertexArray(emptyVertexArray);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &emptyVertexArray);

    // 127 is the sum of all seven bits. A missing one can be read off the value: without the mat3
    // it would be 95.
    EXPECT_EQ(target.pixel(2, 2)[0], 127) << "bits: 1 bool, 2 int, 4 float, 8 vec3, 16 vec4, 32 mat3, 64 mat4";
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}
