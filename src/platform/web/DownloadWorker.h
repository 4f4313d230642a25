#pragma once
// The thread that runs every download with libcurl, many at once, so a slow server never holds
// up the frame. The main thread hands it jobs and collects finished responses; nothing here
// touches game objects.

#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vyr {

struct DownloadResult {
    WebRequestId id = 0;
    WebResponse response;
};

class DownloadWorker {
public:
    DownloadWorker();
    // Abandons transfers still running; their results are never produced.
    ~DownloadWorker();
    DownloadWorker(const DownloadWorker&) = delete;
    DownloadWorker& operator=(const DownloadWorker&) = delete;

    void submit(WebJob job);
    // Stops the transfer if it is still running; a result already finished stays in the queue.
    void cancel(WebRequestId id);
    // Moves every finished response into `out` (cleared first); swaps buffers, so a steady
    // stream of frames allocates nothing.
    void takeFinished(std::vector<DownloadResult>& out);
    // Blocks until a finished response is waiting or the limit passes; true when one waits.
    bool waitForFinished(std::chrono::milliseconds limit);

private:
    struct Transfer;

    void run();
    void start(WebJob job);
    void finish(Transfer& transfer, int curlCode);

    std::mutex mutex_;
    std::condition_variable finishedSignal_;
    std::vector<WebJob> queued_;           // guarded by mutex_
    std::vector<WebRequestId> cancelled_;  // guarded by mutex_
    std::vector<DownloadResult> finished_; // guarded by mutex_
    bool stopping_ = false;                // guarded by mutex_
    void* multi_ = nullptr;                // the CURLM handle; the worker's alone after start
    // Worker-thread state: transfers by their easy handle.
    std::unordered_map<void*, std::unique_ptr<Transfer>> active_;
    std::thread thread_;
};

} // namespace vyr
