/*
 * Loads an image and its optional specular companion into GL textures, and binds them with their
 * lighting values when the material is used. The constructor settles whether there is a specular
 * map, and setUniforms follows that flag.
 */
#include "render/resources/Texture.h"

#include "render/AssetPaths.h"
#include "render/Pipeline.h"
#include "render/resources/TextureImage.h"

Texture::Texture(const std::filesystem::path& imagePath, const Pipeline* shading, glm::vec3 coefficients, float alpha,
                 std::ostream& log)
    : Material{shading, glm::vec3{0.0f}, coefficients, alpha}
{
    // A failed load is logged and leaves diffuseTexture at 0, so construction still succeeds.
    loadTextureImage(imagePath, diffuseTexture, GL_TEXTURE0, log);
    const std::string specularPath = specularPathOf(imagePath);
    // Tested first so that an image without a companion logs no load failure.
    if (std::filesystem::exists(specularPath)) {
        loadTextureImage(specularPath, specularTexture, GL_TEXTURE1, log);
        hasSpecularMap = static_cast<bool>(specularTexture); // a companion that fails to load is drawn without
    }
}

void Texture::setUniforms() const
{
    pipeline->setUniform("materialCoefficients", materialCoefficients);
    pipeline->setUniform("specularAlpha", specularAlpha);
    pipeline->setUniform("hasSpecularMap", hasSpecularMap ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, diffuseTexture.get());
    // Without a map, unit 1 keeps whatever was bound there before; the 0 sent as "hasSpecularMap"
    // marks it as not this material's.
    if (hasSpecularMap) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, specularTexture.get());
    }
    // A sampler takes the unit's index, not the GL texture name.
    pipeline->setUniform("textureColor", 0);
}

std::string specularPathOf(const std::filesystem::path& imagePath)
{
    return std::filesystem::path{imagePath}.replace_extension().string() + "_specular.jpg";
}

std::shared_ptr<Texture> makeWoodTexture(const Pipeline* texturePipeline, std::ostream& log)
{
    return std::make_shared<Texture>(assetPaths::woodTexture, texturePipeline, textureCoefficients,
                                     textureSpecularAlpha, log);
}

std::shared_ptr<Texture> makeSkydomeTexture(const Pipeline* texturePipeline, std::ostream& log)
{
    return std::make_shared<Texture>(assetPaths::skydomeTexture, texturePipeline, glm::vec3{1.0f, 0.0f, 0.0f}, 2.0f,
                                     log);
}
