#pragma once

#include "render/GlName.h"
#include "render/resources/Material.h"

#include <filesystem>
#include <iosfwd>
#include <string>

// A material whose colour comes from an image (unit 0), with an optional specular map (unit 1)
// read from the companion file named by specularPathOf. Owns its GL textures and deletes them
// when destroyed, so it must go before the GL context does.
class Texture : public Material {
public:
    // Loads the image and its companion at once, saying each load on `log`: needs a current GL
    // context.
    Texture(const std::filesystem::path& imagePath, const Pipeline* shading, glm::vec3 coefficients, float alpha,
            std::ostream& log);

    // Sends "materialCoefficients", "specularAlpha", "hasSpecularMap", binds the textures and
    // sets "textureColor" to unit 0. Leaves the last bound unit active.
    void setUniforms() const override;

    // The GL texture names (the members keep the names the design gives them).
    GLuint diffuseTextureName() const { return diffuseTexture.get(); }
    GLuint specularTextureName() const { return specularTexture.get(); }
    bool usesSpecularMap() const { return hasSpecularMap; }

private:
    GlTexture diffuseTexture; // 0 when the image could not be loaded
    GlTexture specularTexture;
    bool hasSpecularMap = false; // the companion exists and loaded
};

// The companion of an image: its path without extension plus "_specular.jpg", always a JPEG
// ("a/b.c.png" -> "a/b.c_specular.jpg").
std::string specularPathOf(const std::filesystem::path& imagePath);

// Lighting weights of image materials: the wood cube and imported models.
inline constexpr glm::vec3 textureCoefficients{0.2f, 0.75f, 0.5f};
inline constexpr float textureSpecularAlpha = 2.0f;

// The cube's material from assetPaths::woodTexture.
std::shared_ptr<Texture> makeWoodTexture(const Pipeline* texturePipeline, std::ostream& log);

// The sky's material from assetPaths::skydomeTexture: ambient only, so the picture shows at
// full brightness whatever the light.
std::shared_ptr<Texture> makeSkydomeTexture(const Pipeline* texturePipeline, std::ostream& log);
