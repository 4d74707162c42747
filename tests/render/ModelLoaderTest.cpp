/*
 * Checks loadModel from the registry lookup to the finished meshes, on a live GL context and with
 * small files written to a temp directory. The fixture keeps the registries and the log, and
 * library() bundles them for each load, so a test can inspect what a load registered or printed.
 * Loads either name a path or take a ModelFile read beforehand. The shipped assets are loaded
 * last, with their own rig reporting to the same log.
 */
#include "render/resources/ModelLoader.h"
#include "render/AssetPaths.h"
#include "render/SceneFiles.h"
#include "render/resources/MaterialNames.h"
#include "render/resources/PrimitiveGeometry.h"
#include "render/resources/Texture.h"

#include "ObjFixtures.h"
#include "SceneRig.h"
#include "TempDir.h"
#include "support/GlTest.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// Materials here are built with pointers to the rig's pipelines. Members are destroyed in reverse
// order, so the rig, declared before the fallback and the registries, outlives them.
class ModelLoad : public GlTest {
protected:
    void setUpGl() override
    {
        // The rig comes first: the fallback material is built on its colour pipeline.
        rig = std::make_unique<SceneRig>();
        fallback = makeFallbackMaterial(&rig->colorPipeline);
    }

    // Call it only after setUpGl, since it dereferences the rig. A fresh bundle per call loses
    // nothing: a texture registered through one is found through the next.
    ModelLibrary library() { return ModelLibrary{models, materials, &rig->texPipeline, fallback, log}; }

    std::ostringstream log; // the library's
    std::unique_ptr<SceneRig> rig;
    std::shared_ptr<Material> fallback;
    ModelRegistry models;
    MaterialRegistry materials;
    TempDir directory;
};

// Writes a 4 x 4 picture of 24 bits a pixel, a depth JPEG can store. What it shows does not
// matter, only that it loads. The folders are made first because saving does not create them, and
// the bitmap is the caller's to unload.
void writeJpeg(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    FIBITMAP* bitmap = FreeImage_Allocate(4, 4, 24);
    FreeImage_Save(FIF_JPEG, bitmap, path.string().c_str(), 0);
    FreeImage_Unload(bitmap);
}

} // namespace

TEST_F(ModelLoad, ReusesTheModelRegisteredUnderTheStem)
{
    const auto registered = std::make_shared<Model>(std::vector<Mesh>{}, "ring");
    models["ring"] = registered;
    // Only the stem "ring" has to match: folder, scale and material play no part once the registry
    // has the model.
    const auto loaded = loadModel(library(), "elsewhere/ring.obj", 2.0f, materials["greyMat"]);
    EXPECT_EQ(loaded, registered) << "the same object, whatever material is passed";
    EXPECT_EQ(log.str(), "") << "nothing imported";
}

// Each object in the fixture file holds one triangle, so the import must give three meshes of
// three indices each, all pointing to the one material rather than to copies of it.
TEST_F(ModelLoad, EveryMeshSharesTheMaterialPassed)
{
    const auto grey = std::make_shared<Material>(&rig->colorPipeline, glm::vec3{0.8f}, glm::vec3{1}, 8.0f);
    const auto path = directory.write("three.obj", obj::threeObjects);
    const auto first = loadModel(library(), path, 1.0f, grey);
    const auto second = loadModel(library(), path, 1.0f, grey);
    EXPECT_NE(first, second) << "not registered: a second import makes a second model";
    EXPECT_EQ(first->ownName(), "three");
    ASSERT_EQ(first->meshList().size(), 3u);
    for (const Mesh& mesh : first->meshList()) {
        EXPECT_EQ(mesh.sharedMaterial(), grey);
        EXPECT_EQ(mesh.drawnIndexCount(), 3u);
    }
}

// Without a material passed: the registry's under the stem, else a texture from
// assets/textures/<stem>.jpg (then registered), else the magenta fallback.
TEST_F(ModelLoad, FindsOrMakesTheMaterialOfTheStem)
{
    // Relative paths now resolve in the temp directory, so the lookup of
    // assets/textures/<stem>.jpg finds the pictures written here and not the shipped ones.
    const WorkingDirectory inside{directory.root};
    directory.write("plane.obj", obj::triangle);
    directory.write("models/crate.obj", obj::triangle);
    writeJpeg(directory.root / "assets/textures/crate.jpg");
    const auto registered = std::make_shared<Material>(&rig->colorPipeline, glm::vec3{1}, glm::vec3{1}, 8.0f);
    materials["plane"] = registered;

    // The material registered under "plane" is enough; no plane.jpg exists here.
    EXPECT_EQ(loadModel(library(), "plane.obj", 1.0f, nullptr)->meshList().at(0).sharedMaterial(), registered);

    // Emptied so that the exact comparison below sees the crate's load alone.
    log.str("");
    const auto crate = loadModel(library(), "models/crate.obj", 1.0f, nullptr);
    // The cast succeeds only if the material is a Texture, and the assertion after it stops the
    // test before a null one is dereferenced.
    const auto texture = std::dynamic_pointer_cast<Texture>(crate->meshList().at(0).sharedMaterial());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(materials.at("crate"), texture);
    EXPECT_NE(texture->diffuseTextureName(), 0u);
    EXPECT_EQ(texture->materialCoefficients, textureCoefficients);
    // The log gives the absolute path although the lookup is relative, so this has to be worked
    // out while the temp directory is still the working directory.
    const auto absolute = std::filesystem::absolute("assets/textures/crate.jpg").string();
    EXPECT_EQ(log.str(), "DDS Image \"" + absolute + "\" has been loaded succesfully.");
    // The crate was written under models/ only, so this import fails. Its stem is still "crate",
    // which makes it a second lookup of the same material: loading the picture again would put a
    // different object in the registry.
    EXPECT_EQ(loadModel(library(), "crate.obj", 1.0f, nullptr)->meshList().empty(), true) << "no such file here";
    EXPECT_EQ(materials.at("crate"), texture) << "found in the registry, not loaded again";

    // Neither a registered material nor a picture has the stem "bare", which leaves the fallback.
    directory.write("bare.obj", obj::bareTriangle);
    EXPECT_EQ(loadModel(library(), "bare.obj", 1.0f, nullptr)->meshList().at(0).sharedMaterial(), fallback);
}

// Reading a file ahead changes only when the work is done: making its model says on the log what
// loading it would have, in the same order (the texture's line, then the import's complaint). One
// file read makes models of other materials.
TEST_F(ModelLoad, AFileReadAheadPrintsWhatLoadingPrints)
{
    const WorkingDirectory inside{directory.root};
    writeJpeg(directory.root / "assets/textures/missing.jpg");
    loadModel(library(), "missing.obj", 1.0f, nullptr);
    const std::string loadingSays = log.str();
    // The first load registered its texture under "missing". Left there, it would be found by the
    // second load, which would then not print the texture's line.
    materials.clear();

    log.str("");
    // The scale is fixed when the file is read, so the loadModel that takes a ModelFile has no
    // scale parameter. Reading gets no log either: a failed import is reported only when the model
    // is made.
    const ModelFile file = readModelFile("missing.obj", 1.0f);
    loadModel(library(), file, nullptr);
    EXPECT_EQ(log.str(), loadingSays);
    const std::size_t texture = loadingSays.find("DDS Image");
    EXPECT_NE(texture, std::string::npos);
    EXPECT_LT(texture, loadingSays.find("Could not import model 'missing.obj'"));

    const ModelFile three = readModelFile(directory.write("three.obj", obj::threeObjects), 1.0f);
    const auto grey = std::make_shared<Material>(&rig->colorPipeline, glm::vec3{0.8f}, glm::vec3{1}, 8.0f);
    const auto green = std::make_shared<Material>(&rig->colorPipeline, glm::vec3{0, 1, 0}, glm::vec3{1}, 8.0f);
    const auto greyModel = loadModel(library(), three, grey);
    const auto greenModel = loadModel(library(), three, green);
    ASSERT_EQ(greyModel->meshList().size(), 3u);
    ASSERT_EQ(greenModel->meshList().size(), 3u);
    EXPECT_EQ(greyModel->meshList().at(0).sharedMaterial(), grey);
    EXPECT_EQ(greenModel->meshList().at(0).sharedMaterial(), green);
    EXPECT_EQ(greenModel->meshList().at(2).drawnIndexCount(), 3u);
}

// Files Assimp cannot use give an empty model named after the stem, and the game carries on.
TEST_F(ModelLoad, UnusableFilesGiveAnEmptyModel)
{
    // A path that exists and ends in .obj but is a folder, so a check for existence alone would
    // let it through.
    std::filesystem::create_directory(directory.root / "folder.obj");
    // Each path with the number of meshes expected. The points file is the exception: it does
    // import, as one mesh without triangles, and must survive loading and drawing too.
    const std::pair<std::filesystem::path, std::size_t> cases[] = {
        {directory.root / "missing.obj", 0},
        {directory.write("bad.obj", obj::badIndex), 0},
        {directory.root / "folder.obj", 0},
        {directory.write("points.obj", obj::points), 1},
    };
    for (const auto& [path, meshCount] : cases) {
        const auto model = loadModel(library(), path, 1.0f, fallback);
        EXPECT_EQ(model->ownName(), path.stem().string());
        EXPECT_EQ(model->meshList().size(), meshCount) << path;
        // Drawing must cope with an empty mesh list and with the mesh of points; the glGetError
        // after the loop covers all four cases.
        model->draw({glm::mat4{1}}, nullptr);
    }
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// The shipped shaders, textures and models load without a single complaint.
TEST_F(ModelLoad, ShippedAssetsLoadCleanly)
{
    // Built with the fixture's log, so complaints from its shaders end up in the text searched
    // below.
    SceneRig shipped{log};
    const auto wood = makeWoodTexture(&shipped.texPipeline, log);
    // Has to precede materials.at(materialNames::grey), which needs the entry to exist.
    addColorMaterials(materials, &shipped.colorPipeline);
    const ModelLibrary assets{models, materials, &shipped.texPipeline, fallback, log};
    const SceneFiles files = readSceneFiles();
    for (const char* path : {assetPaths::pelorinModel, assetPaths::ringModel, assetPaths::skydomeModel})
        ASSERT_NE(files.find(path), nullptr) << path;
    // No material is passed, so this model has to find its texture by its stem; the other two are
    // handed theirs.
    const auto pelorin = loadModel(assets, *files.find(assetPaths::pelorinModel), nullptr);
    const auto ring = loadModel(assets, *files.find(assetPaths::ringModel), materials.at(materialNames::grey));
    materials[materialNames::skydome] = makeSkydomeTexture(&shipped.texPipeline, log);
    const auto skydome = loadModel(assets, *files.find(assetPaths::skydomeModel), materials.at(materialNames::skydome));

    const std::string text = log.str();
    for (const char* complaint : {"Could not", "error"})
        EXPECT_EQ(text.find(complaint), std::string::npos) << text;
    // Asserted before the first mesh of pelorin is read below.
    for (const auto& model : {pelorin, ring, skydome})
        ASSERT_FALSE(model->meshList().empty()) << model->ownName();
    EXPECT_NE(wood->diffuseTextureName(), 0u);
    EXPECT_NE(pelorin->meshList().at(0).sharedMaterial(), fallback) << "assets/textures/pelorin_v2.jpg is its texture";
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}
