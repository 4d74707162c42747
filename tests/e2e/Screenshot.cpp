/*
 * Copies a window's pixels from the X server into one packed RGB buffer and measures that copy.
 * Each capture opens and closes its own display connection, and the later measures read only
 * `rgb`, so the window may be gone by then. The measures that take a region clip it first, then
 * walk it through at(), which checks no bounds. The colour tests at the end are the predicates
 * passed to the counts. A failed capture stays 0 x 0, which each measure handles without reading a
 * pixel.
 */
#include "Screenshot.h"

#include <FreeImage.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace {

// A window that went away between the question and the picture is an empty picture, not the end
// of the test process (Xlib's default handler exits).
int ignoreXError(Display*, XErrorEvent*)
{
    // Xlib ignores this value; the failed call itself returns zero or null, which of() tests.
    return 0;
}

// Shifts the masked bits down by the mask's trailing zeros: value 0x123456 with mask 0xff00 gives
// 0x3400, then 0x34. The mask needs at least one bit set.
int channel(unsigned long value, unsigned long mask)
{
    return static_cast<int>((value & mask) >> std::countr_zero(mask));
}

} // namespace

Screenshot Screenshot::of(const std::string& window)
{
    Screenshot shot;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return shot;
    // The handler holds for the whole process, not for one display, and must be in place before
    // the first request that names the window.
    XSetErrorHandler(ignoreXError);
    // The id is read as decimal; text without a number gives 0, which is no window, so the picture
    // stays empty.
    const Window id = std::strtoul(window.c_str(), nullptr, 10);
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, id, &attributes))
        image = XGetImage(display, id, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image) {
        // The size is set only once there is an image, so empty() also tells that the capture
        // failed.
        shot.width = image->width;
        shot.height = image->height;
        shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const unsigned long value = XGetPixel(image, x, y);
                unsigned char* out = &shot.rgb[(static_cast<std::size_t>(y) * shot.width + x) * 3];
                out[0] = static_cast<unsigned char>(channel(value, image->red_mask));
                out[1] = static_cast<unsigned char>(channel(value, image->green_mask));
                out[2] = static_cast<unsigned char>(channel(value, image->blue_mask));
            }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return shot;
}

void Screenshot::save(const std::filesystem::path& path) const
{
    if (empty())
        return;
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        // FreeImage keeps rows bottom-up in BGR order.
        BYTE* row = FreeImage_GetScanLine(bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const Pixel p = at(x, y);
            row[x * 3 + FI_RGBA_RED] = static_cast<BYTE>(p[0]);
            row[x * 3 + FI_RGBA_GREEN] = static_cast<BYTE>(p[1]);
            row[x * 3 + FI_RGBA_BLUE] = static_cast<BYTE>(p[2]);
        }
    }
    FreeImage_Save(FIF_PNG, bitmap, path.c_str());
    FreeImage_Unload(bitmap);
}

// x and y must lie inside the picture. Rows follow each other without padding: at width 800, pixel
// (2, 1) starts at (800 + 2) * 3 = 2406.
Screenshot::Pixel Screenshot::at(int x, int y) const
{
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

// A region outside the picture comes back with its end before its start, so loops over it do
// nothing: x from 900 to 1000 at width 800 becomes 900 to 800.
Screenshot::Region Screenshot::clipped(Region region) const
{
    return {std::max(0, region.x0), std::max(0, region.y0), std::min(width, region.x1), std::min(height, region.y1)};
}

int Screenshot::count(const PixelTest& test, Region region) const
{
    const Region r = clipped(region);
    int passed = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            passed += test(at(x, y)) ? 1 : 0;
    return passed;
}

int Screenshot::countNew(const PixelTest& test, const Screenshot& before, Region region) const
{
    if (width != before.width || height != before.height)
        return count(test, region);
    // One clip serves both pictures, as their sizes are equal here.
    const Region r = clipped(region);
    int passed = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            passed += test(at(x, y)) && !test(before.at(x, y)) ? 1 : 0;
    return passed;
}

double Screenshot::share(const PixelTest& test) const
{
    // Avoids 0 / 0; with 1, a check that a colour's share is small fails on an empty picture.
    if (empty())
        return 1.0;
    return static_cast<double>(count(test)) / (static_cast<double>(width) * height);
}

double Screenshot::difference(const Screenshot& other, Region region) const
{
    if (width != other.width || height != other.height || empty())
        return 255.0;
    const Region r = clipped(region);
    // An empty region would divide by zero below. 255 is the largest mean possible, so it reads as
    // wholly different.
    if (r.x1 <= r.x0 || r.y1 <= r.y0)
        return 255.0;
    double sum = 0.0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const Pixel a = at(x, y);
            const Pixel b = other.at(x, y);
            for (int c = 0; c < 3; ++c)
                sum += std::abs(a[c] - b[c]);
        }
    // Two pixels that differ by 30 in a single channel of one of them give 30 / (3 * 2 * 1) = 5.
    return sum / (3.0 * (r.x1 - r.x0) * (r.y1 - r.y0));
}

int Screenshot::changedPixels(const Screenshot& other) const
{
    if (width != other.width || height != other.height)
        return width * height;
    int changed = 0;
    // Equal sizes make both buffers equally long, so one index fits both.
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        changed += std::equal(&rgb[i], &rgb[i] + 3, &other.rgb[i]) ? 0 : 1;
    return changed;
}

namespace pixel {

bool black(const Screenshot::Pixel& p)
{
    return std::max({p[0], p[1], p[2]}) < 16;
}

bool white(const Screenshot::Pixel& p)
{
    return std::min({p[0], p[1], p[2]}) > 235;
}

bool green(const Screenshot::Pixel& p)
{
    // The lead of 60 over red and blue keeps out greys and white: (100, 170, 90) passes, (200,
    // 200, 200) does not.
    return p[1] > 150 && p[1] > p[0] + 60 && p[1] > p[2] + 60;
}

bool red(const Screenshot::Pixel& p)
{
    return p[0] > 150 && p[1] < 80 && p[2] < 80;
}

bool glow(const Screenshot::Pixel& p)
{
    // Blue must trail red by more than 50, so (255, 220, 190) passes and pure white fails.
    return p[0] > 230 && p[1] > 180 && p[2] < p[0] - 50;
}

} // namespace pixel

Screenshot takeScreenshot(const std::filesystem::path& savedAs, const std::string& window)
{
    Screenshot shot = Screenshot::of(window);
    shot.save(savedAs);
    return shot;
}
