#include "render/SceneFiles.h"

SceneFiles readSceneFiles()
{
    SceneFiles files;
    files.pelorin = readModelFile("assets/models/pelorin_v2.obj", 1.0f);
    files.ring = readModelFile("assets/models/ring.obj", 1.0f);
    files.skydome = readModelFile("assets/models/skydome.obj", 5.0f);
    return files;
}
