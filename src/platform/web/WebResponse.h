#pragma once
// What a download hands back to game code on the main thread: the body of a text or byte
// request, or the decoded pixels of an image request, or the reason it failed.

#include <cstdint>
#include <string>
#include <vector>

namespace vyr {

// RGBA8 pixels, four bytes each, with the bottom row first (the order textures are filled in).
struct WebImage {
    int width = 0;               // pixels
    int height = 0;              // pixels
    std::vector<uint8_t> pixels; // width * height * 4 bytes
};

struct WebResponse {
    bool ok() const { return error.empty(); }

    std::string url;   // the address as requested
    std::string error; // empty on success; one line saying what went wrong otherwise
    long status = 0;   // HTTP status of the last response; 0 for file: and transport failures
    std::string body;  // text or raw bytes (also the error page of an HTTP failure)
    WebImage image;    // image requests only, on success
};

} // namespace vyr
