#pragma once

#include <cstddef>
#include <vector>

// One level of a texture's mipmap chain made on the CPU, rows tightly packed, bottom row first.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> texels; // width * height texels of `channels` bytes each
};

// The next smaller level of an image of 8-bit channels whose rows are `rowBytes` apart: half the
// size in each direction (never below 1). Each channel is the mean of the 2 x 2 texels above it,
// averaged as a GPU's bilinear blit does: each row's pair first, then the two results, rounding
// halves up at each step; a dimension already 1 averages the other way only. For power-of-two
// sizes these are the levels glGenerateMipmap makes on Mesa's software renderer, byte for byte.
MipLevel halveLevel(const unsigned char* texels, int width, int height, std::size_t rowBytes, int channels);

// True when every level down to 1 x 1 halves exactly: both sizes powers of two.
bool halvesExactly(int width, int height);
