// Paints the game's icon, a city skyline against a sunset over the water, at the sizes desktops
// ask for, into <root>/<size>x<size>/apps/vyrcity.png (the hicolor theme's layout). Run by the
// build, so the icon is drawn by the same code at every size instead of scaled from one picture.

#include "platform/engine/math/Color32.h"
#include "platform/render/PngFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Tower {
    float left, right, top; // in icon units, 0..1 from the top-left corner
};

// The skyline, left to right; the tallest carries a spire.
constexpr Tower towers[] = {{0.12f, 0.25f, 0.47f}, {0.23f, 0.35f, 0.33f}, {0.35f, 0.47f, 0.56f},
                            {0.47f, 0.57f, 0.24f}, {0.57f, 0.71f, 0.42f}, {0.71f, 0.80f, 0.52f},
                            {0.80f, 0.89f, 0.38f}};
constexpr float waterLine = 0.80f;
constexpr float margin = 0.04f; // the rounded square's inset from the icon's edge
constexpr float corner = 0.17f; // the rounded square's corner radius

bool insideRoundedSquare(float x, float y) {
    const float lo = margin + corner, hi = 1 - margin - corner;
    const float dx = std::max({lo - x, 0.0f, x - hi});
    const float dy = std::max({lo - y, 0.0f, y - hi});
    return x >= margin && x <= 1 - margin && y >= margin && y <= 1 - margin &&
           dx * dx + dy * dy <= corner * corner;
}

// Windows only where the icon is large enough for them to read as windows rather than noise.
bool litWindow(float x, float y, const Tower& t, bool windows) {
    if (!windows)
        return false;
    constexpr float cell = 0.035f;
    const float u = (x - t.left) / cell, v = (y - t.top) / cell;
    const int column = int(u), row = int(v);
    if (u - column < 0.35f || v - row < 0.4f || row < 1 || x > t.right - 0.02f)
        return false;
    // A fixed scatter of dark rooms, the same at every size.
    const unsigned hash = unsigned(column) * 73856093u ^ unsigned(row) * 19349663u ^
                          unsigned(t.left * 1000) * 83492791u;
    return hash % 5 != 0;
}

vyr::Color colourAt(float x, float y, bool windows) {
    if (!insideRoundedSquare(x, y))
        return vyr::Color::clear();
    const vyr::Color skyTop{0.10f, 0.12f, 0.32f, 1}, skyLow{0.96f, 0.52f, 0.30f, 1};
    const vyr::Color sun{1.0f, 0.84f, 0.42f, 1}, building{0.09f, 0.09f, 0.18f, 1};
    const vyr::Color window{1.0f, 0.82f, 0.45f, 1}, water{0.07f, 0.24f, 0.33f, 1};
    if (y > waterLine) {
        // The sun's glitter on the water under it.
        const bool glint = std::fabs(x - 0.62f) < 0.12f * (1 - (y - waterLine) * 3) &&
                           int((y - waterLine) * 40) % 2 == 0;
        return glint ? vyr::Color::lerp(water, sun, 0.6f) : water;
    }
    for (const Tower& t : towers) {
        if (x >= t.left && x < t.right && y >= t.top)
            return litWindow(x, y, t, windows) ? window : building;
    }
    const Tower& tallest = towers[3];
    const float spireMiddle = (tallest.left + tallest.right) / 2;
    if (std::fabs(x - spireMiddle) < 0.012f && y > tallest.top - 0.12f)
        return building;
    const float dx = x - 0.62f, dy = y - 0.50f;
    if (dx * dx + dy * dy < 0.16f * 0.16f)
        return sun;
    return vyr::Color::lerp(skyTop, skyLow,
                            std::clamp((y - margin) / (waterLine - margin), 0.0f, 1.0f));
}

// 4 × 4 samples a pixel, averaged with their coverage so the rounded edge is smooth.
std::vector<vyr::Color32> paint(int size) {
    constexpr int samples = 4;
    const bool windows = size >= 48;
    std::vector<vyr::Color32> pixels(size_t(size) * size_t(size));
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            vyr::Color sum = vyr::Color::clear();
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const float x = (px + (sx + 0.5f) / samples) / size;
                    const float y = (py + (sy + 0.5f) / samples) / size;
                    const vyr::Color c = colourAt(x, y, windows);
                    sum = sum + vyr::Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
                }
            }
            const float coverage = sum.a / (samples * samples);
            const float unpremultiply = sum.a > 0 ? 1 / sum.a : 0;
            // Our pixel rows go bottom first, the painting's y from the top.
            pixels[size_t(size - 1 - py) * size_t(size) + size_t(px)] = vyr::Color32::fromColor(
                {sum.r * unpremultiply, sum.g * unpremultiply, sum.b * unpremultiply, coverage});
        }
    }
    return pixels;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ROOT SIZE...\n", argv[0]);
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "icon size must be 8 to 1024 pixels, got \"%s\"\n", argv[i]);
            return 2;
        }
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / sizeName / "apps";
        std::error_code failed;
        std::filesystem::create_directories(folder, failed);
        std::string error;
        if (failed ||
            !vyr::writePng((folder / "vyrcity.png").string(), size, size, paint(size), error)) {
            std::fprintf(stderr, "%s\n",
                         failed ? (folder.string() + ": " + failed.message()).c_str()
                                : error.c_str());
            return 1;
        }
    }
    return 0;
}
