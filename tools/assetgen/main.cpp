#include <iostream>

#include <FreeImage.h>

#include "AssetSet.h"

// assetgen <assets-dir>: regenerates the game's models and textures below <assets-dir>.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: assetgen <assets-dir>\n";
        return 2;
    }
    FreeImage_Initialise();
    const bool written = assetgen::writeAssets(argv[1]);
    FreeImage_DeInitialise();
    return written ? 0 : 1;
}
