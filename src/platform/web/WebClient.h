#pragma once
// Downloads for game code: the catalogue text, its pictures, any bytes. Transfers run on a
// worker thread; each answer comes back as a callback on the main thread at the start of a frame,
// before any component updates, and never for a cancelled request or a destroyed owner.

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Object.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vyr {

class DownloadWorker;
class World;
struct DownloadResult;

class WebClient final : public EngineSystem {
public:
    using Callback = std::function<void(const WebResponse&)>;

    // Takes its place in the world's services and frame until destroyed.
    explicit WebClient(World& world, WebOptions options = {});
    // Pending requests are dropped without a callback.
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Options for requests made from now on.
    void setOptions(const WebOptions& options) { options_ = options; }
    const WebOptions& options() const { return options_; }

    // With an owner (usually the requesting component), the callback runs only while the owner
    // is alive. An address that is not http, https or file fails at the next frame start.
    WebRequestId getText(std::string url, Callback done, const Object* owner = nullptr);
    WebRequestId getBytes(std::string url, Callback done, const Object* owner = nullptr);
    // On success the response's image holds the decoded picture; a body that is not a picture
    // is a failure.
    WebRequestId getImage(std::string url, Callback done, const Object* owner = nullptr);

    // Its callback never runs; a transfer still under way is stopped.
    void cancel(WebRequestId id);
    bool isPending(WebRequestId id) const { return pending_.count(id) != 0; }
    size_t pendingCount() const { return pending_.size(); }

    // For tools and tests with nothing else to do: blocks until an answer waits for the next
    // frame start, or the limit passes. True when one waits.
    bool waitForAnswers(std::chrono::milliseconds limit);

    int order() const override { return int(SystemOrder::Web); }
    void beginFrame(float unscaledDeltaTime) override;

private:
    struct Pending {
        Callback done;
        Handle owner;       // the requesting object, checked alive before the callback runs
        bool owned = false; // false: no owner was given, the callback always runs
    };

    WebRequestId request(WebRequestKind kind, std::string url, Callback done, const Object* owner);

    World& world_;
    WebOptions options_; // copied into each request when it is made
    std::unique_ptr<DownloadWorker> worker_;
    // Callbacks still owed; a cancelled request leaves here, so its late answer finds nothing.
    std::unordered_map<WebRequestId, Pending> pending_;
    std::vector<DownloadResult> refused_; // bad addresses, answered at the next frame start
    std::vector<DownloadResult> arrived_; // reused every frame
    WebRequestId lastId_ = 0;             // ids are never reused, so a stale id cancels nothing
};

} // namespace vyr
