#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <unordered_map>

class Pipeline;

// How a mesh is shaded: the pipeline that draws it and the uniforms it receives. Shared by
// meshes and the material registry, immutable once built. The pipeline is not owned: the
// renderer that made it outlives its materials.
class Material {
public:
    Material(const Pipeline* shading, glm::vec3 diffuse, glm::vec3 coefficients, float alpha);
    virtual ~Material() = default;

    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    // Sends "diffuseColor", "materialCoefficients", "specularAlpha"; the pipeline must be current.
    virtual void setUniforms() const;

    const Pipeline* const pipeline;
    const glm::vec3 diffuseColor;         // linear RGB, may exceed 1 (the green ring glows)
    const glm::vec3 materialCoefficients; // ambient, diffuse, specular weights
    const float specularAlpha;            // specular exponent
};

// The render state's materials by name.
using MaterialRegistry = std::unordered_map<std::string, std::shared_ptr<Material>>;

// The built-in flat-colour materials grey, green and red, created in that order and filed in the
// registry under their names (materialNames).
void addColorMaterials(MaterialRegistry& materials, const Pipeline* colorPipeline);

// Loud magenta on the colour pipeline for meshes whose texture is missing, so it shows at once.
std::shared_ptr<Material> makeFallbackMaterial(const Pipeline* colorPipeline);
