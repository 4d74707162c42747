#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A rectangle of a picture, top-left origin as on screen, clipped to the picture where it is used;
// the whole picture unless given.
struct PictureRegion {
    int x0 = 0;
    int y0 = 0;
    int x1 = 1 << 30;
    int y1 = 1 << 30;
};

// A window's picture as RGB rows, top row first, and the measures the tests take of it.
class Screenshot {
public:
    using Pixel = std::array<int, 3>;
    using PixelTest = std::function<bool(const Pixel&)>;
    using Region = PictureRegion;

    // The window as it is on the X server now (empty when it cannot be read).
    static Screenshot of(const std::string& window);

    void save(const std::filesystem::path& path) const; // as a PNG, for a look after the test
    bool empty() const { return width == 0 || height == 0; }
    Pixel at(int x, int y) const;

    int count(const PixelTest& test, Region region = {}) const; // pixels in the region that pass
    // Pixels in the region that pass here and did not in `before` (all that pass, for pictures of
    // different sizes).
    int countNew(const PixelTest& test, const Screenshot& before, Region region = {}) const;
    double share(const PixelTest& test) const; // of the whole picture; 1 when empty
    // Mean absolute difference per channel over the region, 255 for pictures of different sizes.
    double difference(const Screenshot& other, Region region = {}) const;
    // Pixels that differ in any channel; all of them for pictures of different sizes.
    int changedPixels(const Screenshot& other) const;

    // The rows [y0, y1) across the whole width.
    static Region rows(int y0, int y1) { return {0, y0, 1 << 30, y1}; }

    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

private:
    Region clipped(Region region) const;
};

// The colours the tests look for.
namespace pixel {
bool black(const Screenshot::Pixel& p);
bool white(const Screenshot::Pixel& p);
bool green(const Screenshot::Pixel& p);
bool red(const Screenshot::Pixel& p);
// The sparks' warm yellow, burnt towards white by the bloom: unlike white text or clouds.
bool glow(const Screenshot::Pixel& p);
} // namespace pixel

// The window's picture now, also saved as a PNG at `savedAs`.
Screenshot takeScreenshot(const std::filesystem::path& savedAs, const std::string& window);
