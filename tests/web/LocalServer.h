#pragma once
// A real HTTP server on 127.0.0.1 on a free port, listening on its own thread for one test.
// Handlers that hold an answer back (the slow route) poll `released()`, so stopping the server
// never waits out their full delay.

#include <httplib.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace vyr::test {

class LocalServer {
public:
    LocalServer() = default;
    ~LocalServer() { stop(); }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    httplib::Server& routes() { return server_; }

    // Binds to a free port (the socket accepts connections from here on) and starts serving.
    void start() {
        // One request per connection: a kept-alive connection would hold stop() for seconds.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0)
            throw std::runtime_error("cannot bind a test server to 127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Connections already queue on the bound socket; this only confirms the loop is up.
        for (int spin = 0; spin < 1000000 && !server_.is_running(); ++spin)
            std::this_thread::yield();
    }

    void stop() {
        released_ = true;
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    bool released() const { return released_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> released_{false};
    int port_ = 0;
};

} // namespace vyr::test
