#include "web/WebTestSupport.h"

#include <stb_image_write.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace vyr::test {

namespace {

// stb hands over the encoded bytes through this callback; `context` is the string given to the
// writer, and appending also copes with several pieces.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

// Throws when `n` is missing or is not a number, so each address for these routes must carry it.
size_t sizeParam(const httplib::Request& req) {
    return std::stoul(req.get_param_value("n"));
}

} // namespace

std::string testPng() {
    const uint8_t pixels[] = {
        255, 0, 0,   255, 0,   255, 0,   255, // top
        0,   0, 255, 255, 255, 255, 255, 255, // middle
        0,   0, 0,   255, 10,  20,  30,  40,  // bottom
    };
    std::string png;
    // 2 wide, 3 high, 4 channels, with 2 * 4 = 8 bytes from one row to the next.
    stbi_write_png_to_func(&appendBytes, &png, 2, 3, 4, pixels, 2 * 4);
    return png;
}

void addTestRoutes(LocalServer& server) {
    httplib::Server& s = server.routes();
    s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("[{\"name\": \"Harbour Run\", \"index\": 0}]", "application/json");
    });
    s.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string("\x00\x01\xff\x00\x7f", 5), "application/octet-stream");
    });
    s.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(testPng(), "image/png");
    });
    s.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(sizeParam(req), 'x'), "text/plain");
    });
    // No length header: only counting the bytes as they come can catch an oversized body.
    s.Get("/streamed", [](const httplib::Request& req, httplib::Response& res) {
        const size_t total = sizeParam(req);
        // The provider is called again until done(), and `sent` keeps its count between calls. For
        // n=5000 it sends nine chunks of 512, 4608 bytes, then the last 392.
        res.set_chunked_content_provider(
            "text/plain", [total, sent = size_t(0)](size_t, httplib::DataSink& sink) mutable {
                const std::string chunk(std::min<size_t>(512, total - sent), 'y');
                sent += chunk.size();
                sink.write(chunk.data(), chunk.size());
                if (sent >= total)
                    sink.done();
                return true;
            });
    });
    s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const int left = std::stoi(req.matches[1]);
        if (left == 0)
            res.set_content("arrived", "text/plain");
        else
            res.set_redirect("/hop/" + std::to_string(left - 1));
    });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        // Leads from http to a local file, which the client must refuse to follow.
        res.set_redirect("file:///etc/passwd");
    });
    // Holds its answer back until the test ends (or 10 s): the server may wait, the test not.
    s.Get("/slow", [&server](const httplib::Request&, httplib::Response& res) {
        // A stop is noticed within one 10 ms step.
        for (int waited = 0; waited < 1000 && !server.released(); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("late", "text/plain");
    });
}

// localOptions() runs before `web` exists, so it must not read that member. Routes are added
// before the server starts, so no request can find them absent.
WebTest::WebTest()
    : web(world, localOptions()) {
    addTestRoutes(server);
    server.start();
}

WebTest::~WebTest() {
    // Stopping first releases a held /slow answer before the client is destroyed.
    server.stop();
}

WebOptions WebTest::localOptions() const {
    WebOptions o;
    // Keeps a proxy set on the machine out of requests to 127.0.0.1.
    o.bypassProxy = true;
    return o;
}

bool WebTest::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done())
            return true;
        web.waitForAnswers(std::chrono::milliseconds(50));
        frames(1);
    }
    return done();
}

} // namespace vyr::test
