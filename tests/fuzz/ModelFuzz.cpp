// Arbitrary text as an OBJ file, through the import and conversion that loadModel runs before it
// uploads: every mesh that comes out can be drawn without reading past its vertices.
#include "Require.h"
#include "ScratchFile.h"

#include "render/resources/ModelLoader.h"

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScratchFile file{"model.obj"};
    static std::ostringstream log; // what the import's failure says, written and dropped
    log.str("");
    for (const MeshData& mesh : readMeshes(file.write(data, size), 1.0f, log)) {
        const std::size_t vertices = mesh.positions.size();
        require(mesh.normals.size() == vertices);
        require(mesh.uvs.empty() || mesh.uvs.size() == vertices);
        for (const std::uint32_t index : mesh.indices)
            require(index < vertices);
    }
    return 0;
}
