#include "render/GlName.h"

#include "support/GlTest.h"

#include <gtest/gtest.h>

#include <utility>

// An owner deletes its name exactly once: at the end of the last owner, never through a moved-from
// one. glIs* answers whether a name still denotes a live object.

// A current context before each test, no GL error after it.
class GlNameTest : public GlTest {};

TEST_F(GlNameTest, DeletesItsNameWhenDestroyed)
{
    GLuint name = 0;
    {
        const GlTexture texture = GlTexture::create();
        name = texture.get();
        glBindTexture(GL_TEXTURE_2D, name); // a generated name becomes a texture on first bind
        glBindTexture(GL_TEXTURE_2D, 0);
        ASSERT_TRUE(glIsTexture(name));
    }
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(GlNameTest, MoveHandsOverTheNameAndLeavesZero)
{
    GlBuffer target;
    GLuint name = 0;
    {
        GlBuffer source = GlBuffer::create();
        name = source.get();
        glBindBuffer(GL_ARRAY_BUFFER, name);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        target = std::move(source);
        EXPECT_EQ(source.get(), 0u);
        EXPECT_FALSE(source);
    } // the moved-from owner goes first and must delete nothing
    EXPECT_EQ(target.get(), name);
    EXPECT_TRUE(glIsBuffer(name));

    target = GlBuffer::create(); // assignment deletes the name held before
    EXPECT_FALSE(glIsBuffer(name));
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(GlNameTest, EveryKindIsCreatedAndDeleted)
{
    GLuint program = 0;
    GLuint sampler = 0;
    {
        const GlProgram ownedProgram = GlProgram::create();
        const GlSampler ownedSampler = GlSampler::create();
        const GlVertexArray vertexArray = GlVertexArray::create();
        const GlFramebuffer framebuffer = GlFramebuffer::create();
        const GlRenderbuffer renderbuffer = GlRenderbuffer::create();
        const GlShader shader{glCreateShader(GL_VERTEX_SHADER)};
        const GlQuery query = GlQuery::create();
        for (GLuint name : {ownedProgram.get(), ownedSampler.get(), vertexArray.get(), framebuffer.get(),
                            renderbuffer.get(), shader.get(), query.get()})
            EXPECT_NE(name, 0u);
        program = ownedProgram.get();
        sampler = ownedSampler.get();
        EXPECT_TRUE(glIsProgram(program));
        EXPECT_TRUE(glIsSampler(sampler));
    }
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_FALSE(glIsSampler(sampler));
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}
