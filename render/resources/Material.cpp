/*
 * Holds the shading values of flat-colour materials and sends them to a pipeline as three
 * uniforms. The registry and fallback builders share one set of coefficients and one exponent, so
 * their materials differ only in diffuse colour.
 */
#include "render/resources/Material.h"

#include "render/Pipeline.h"
#include "render/resources/MaterialNames.h"

namespace {

// ambient, diffuse, specular: shiny plastic for the rings and the debug volumes
constexpr glm::vec3 colorCoefficients{0.2f, 0.65f, 1.5f};
constexpr float colorSpecularAlpha = 8.0f;

} // namespace

Material::Material(const Pipeline* shading, glm::vec3 diffuse, glm::vec3 coefficients, float alpha)
    : pipeline{shading}, diffuseColor{diffuse}, materialCoefficients{coefficients}, specularAlpha{alpha}
{
}

void Material::setUniforms() const
{
    pipeline->setUniform("diffuseColor", diffuseColor);
    pipeline->setUniform("materialCoefficients", materialCoefficients);
    pipeline->setUniform("specularAlpha", specularAlpha);
}

void addColorMaterials(MaterialRegistry& materials, const Pipeline* colorPipeline)
{
    const auto add = [&](const std::string& name, glm::vec3 color) {
        // Replaces an entry already filed under that name; meshes that share the old material keep
        // it alive and go on using it.
        materials[name] = std::make_shared<Material>(colorPipeline, color, colorCoefficients, colorSpecularAlpha);
    };
    add(materialNames::grey, {0.8f, 0.8f, 0.8f});
    add(materialNames::green, {0.0f, 10.0f, 0.0f}); // ten times full green: the target ring blooms
    add(materialNames::red, {1.0f, 0.0f, 0.0f});
}

// Not filed in a registry: the caller receives the only reference.
std::shared_ptr<Material> makeFallbackMaterial(const Pipeline* colorPipeline)
{
    return std::make_shared<Material>(colorPipeline, glm::vec3{1.0f, 0.0f, 1.0f}, colorCoefficients,
                                      colorSpecularAlpha);
}
