/*
 * Checks that only an extension in the last path component is replaced: "a/b.c.png" loses just
 * ".png", and the dot in "a.dir/name" is left alone.
 */
#include "render/resources/Texture.h"

#include <gtest/gtest.h>

TEST(SpecularPath, ReplacesTheExtensionWithSpecularJpg)
{
    const std::pair<const char*, const char*> cases[] = {
        {"assets/textures/wood_texture.jpg", "assets/textures/wood_texture_specular.jpg"},
        {"a/b.c.png", "a/b.c_specular.jpg"},
        {"a/plain", "a/plain_specular.jpg"},
        {"a/.hidden", "a/.hidden_specular.jpg"}, // a leading only dot is not an extension
        {"a.dir/name", "a.dir/name_specular.jpg"},
    };
    for (const auto& [image, companion] : cases)
        EXPECT_EQ(specularPathOf(image), companion) << image;
}
