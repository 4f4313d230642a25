/*
 * Turns download requests into jobs for a worker and runs their callbacks from beginFrame. Each
 * request is entered in pending_ under a new id; refusals and worker results are merged in
 * arrived_, and a result whose id has left pending_ is dropped.
 */
#include "platform/web/WebClient.h"

#include "platform/engine/World.h"
#include "platform/web/DownloadWorker.h"
#include "platform/web/WebAddress.h"

#include <cassert>

namespace vyr {

WebClient::WebClient(World& world, WebOptions options)
    : world_(world)
    , options_(options)
    , worker_(std::make_unique<DownloadWorker>()) {
    world_.services().set<WebClient>(this);
    world_.addSystem(this);
}

WebClient::~WebClient() {
    world_.removeSystem(this);
    // The slot is cleared only while it still names this client, so a client registered later
    // keeps its place.
    if (world_.services().get<WebClient>() == this)
        world_.services().set<WebClient>(nullptr);
}

WebRequestId WebClient::getText(std::string url, Callback done, const Object* owner) {
    return request(WebRequestKind::Text, std::move(url), std::move(done), owner);
}

WebRequestId WebClient::getBytes(std::string url, Callback done, const Object* owner) {
    return request(WebRequestKind::Bytes, std::move(url), std::move(done), owner);
}

WebRequestId WebClient::getImage(std::string url, Callback done, const Object* owner) {
    return request(WebRequestKind::Image, std::move(url), std::move(done), owner);
}

WebRequestId WebClient::request(WebRequestKind kind, std::string url, Callback done,
                                const Object* owner) {
    assert(done && "a download needs a callback");
    const WebRequestId id = ++lastId_;
    // Entered before the address check, so a refusal and a worker result find their callback the
    // same way. The first id is 1; 0 is not handed out.
    Pending& p = pending_[id];
    p.done = std::move(done);
    if (owner) {
        p.owner = owner->handle();
        p.owned = true;
    }
    // Refused here, but answered like any other failure: game code sees one path.
    if (!isDownloadAddress(url)) {
        DownloadResult& r = refused_.emplace_back();
        r.id = id;
        r.response.error = "refused: only http, https and file addresses are downloaded";
        r.response.url = std::move(url);
        return id;
    }
    worker_->submit(WebJob{id, kind, std::move(url), options_});
    return id;
}

void WebClient::cancel(WebRequestId id) {
    if (pending_.erase(id) != 0)
        worker_->cancel(id);
}

bool WebClient::waitForAnswers(std::chrono::milliseconds limit) {
    // A waiting refusal counts as an answer, so the call then returns at once without asking the
    // worker.
    return !refused_.empty() || worker_->waitForFinished(limit);
}

void WebClient::beginFrame(float) {
    worker_->takeFinished(arrived_);
    // Refusals go first: they were made before anything the worker could have finished.
    if (!refused_.empty()) {
        arrived_.insert(arrived_.begin(), std::make_move_iterator(refused_.begin()),
                        std::make_move_iterator(refused_.end()));
        refused_.clear();
    }
    // A bad address requested from inside a callback goes to refused_, not to the vector being
    // walked here, and is answered next frame.
    for (DownloadResult& result : arrived_) {
        auto it = pending_.find(result.id);
        if (it == pending_.end())
            continue; // cancelled
        // Taken out before the callback runs: the callback may add or cancel requests, which could
        // invalidate the iterator, and isPending already says false for this id.
        Pending p = std::move(it->second);
        pending_.erase(it);
        if (p.owned && !Object::isAlive(p.owner))
            continue;
        p.done(result.response);
    }
    arrived_.clear();
}

} // namespace vyr
