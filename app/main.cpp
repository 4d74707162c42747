#include "app/Application.h"
#include "app/LoadingMemory.h"
#include "render/resources/TextureImage.h"

#include <cstdio>
#include <exception>
#include <iostream>

int main()
{
    keepFreedMemoryForReuse();
    capJpegDecoderMemory();
    // Console lines reach a log file or a pipe as they are written, not when the game ends; a
    // crash loses none of them.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    try {
        Application application;
        application.run();
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return -1;
    }
    return 0;
}
