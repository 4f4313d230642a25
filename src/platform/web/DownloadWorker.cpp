/*
 * Runs downloads on one thread through a libcurl multi handle. Callers leave jobs and
 * cancellations in queues under the mutex and wake the thread, which swaps the queues out, starts
 * and cancels transfers, lets libcurl move data, and turns completed transfers into results. The
 * active transfers belong to the worker thread alone, so they need no lock; the destructor touches
 * them only after joining it.
 */
#include "platform/web/DownloadWorker.h"

#include "platform/web/ImageDecoder.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <cassert>
#include <mutex>

namespace vyr {
namespace {

constexpr int kIdlePollMs = 1000; // woken early by curl_multi_wakeup for new work

// Global set-up must happen once per process, even when several workers are made.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// One running download. libcurl holds raw pointers to this object and its error buffer, so it
// lives on the heap and must not move while the transfer runs.
struct DownloadWorker::Transfer {
    WebJob job;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char curlError[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
    }

    // libcurl calls this for each piece of the body that arrives. With a limit of 1000 bytes and
    // 900 stored, a piece of 100 fits exactly, while one of 200 is dropped whole and ends the
    // transfer.
    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        if (t.body.size() + bytes > t.job.options.maxBodyBytes) {
            t.tooLarge = true;
            return 0; // anything but `bytes` ends the transfer
        }
        t.body.append(data, bytes);
        return bytes;
    }
};

DownloadWorker::DownloadWorker() {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
    assert(multi_ && "libcurl could not make a multi handle");
    // Started last, because run() reads multi_ at once.
    thread_ = std::thread([this] { run(); });
}

DownloadWorker::~DownloadWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    thread_.join();
    // An easy handle must leave the multi handle before it is cleaned up, which clearing active_
    // does through the Transfer destructor. The multi handle goes last.
    for (auto& [easy, transfer] : active_)
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    active_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void DownloadWorker::submit(WebJob job) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(job));
    }
    // A wake-up sent while the worker is not polling makes its next poll return at once, so a job
    // queued just after the swap does not wait out the idle time.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void DownloadWorker::cancel(WebRequestId id) {
    {
        std::lock_guard lock(mutex_);
        cancelled_.push_back(id);
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void DownloadWorker::takeFinished(std::vector<DownloadResult>& out) {
    out.clear();
    std::lock_guard lock(mutex_);
    out.swap(finished_);
}

bool DownloadWorker::waitForFinished(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // The predicate covers results that were ready before the call and ignores spurious wake-ups.
    return finishedSignal_.wait_for(lock, limit, [this] { return !finished_.empty(); });
}

void DownloadWorker::run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::vector<WebJob> jobs;
    std::vector<WebRequestId> cancels;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                return;
            // Swapping keeps the lock short and hands the emptied buffers back for reuse.
            jobs.swap(queued_);
            cancels.swap(cancelled_);
        }
        // Jobs start before cancellations are applied, so a job submitted and cancelled within the
        // same round is found and stopped. An id with no active transfer is ignored.
        for (WebJob& job : jobs)
            start(std::move(job));
        jobs.clear();
        for (WebRequestId id : cancels) {
            for (auto it = active_.begin(); it != active_.end(); ++it) {
                if (it->second->job.id == id) {
                    curl_multi_remove_handle(multi, static_cast<CURL*>(it->first));
                    active_.erase(it);
                    break;
                }
            }
        }
        cancels.clear();

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            auto it = active_.find(message->easy_handle);
            assert(it != active_.end());
            // Copied out first, because the message is no longer valid once its handle is removed.
            const int code = message->data.result;
            curl_multi_remove_handle(multi, message->easy_handle);
            // Must come before the erase, which destroys the transfer.
            finish(*it->second, code);
            active_.erase(it);
        }
        // Sleeps until a socket is ready, a wake-up arrives or the idle time passes.
        curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
    }
}

void DownloadWorker::start(WebJob job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    const WebOptions& o = transfer->job.options;
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the line above: a file address may be requested directly, but a redirect
    // cannot lead to one.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(o.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // 2.5 s becomes 2500 ms; libcurl takes 0 as no time limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(o.timeoutSeconds * 1000.0f));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(o.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Keeps libcurl from using signals for timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "VyrCity/0.1");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->curlError);
    if (o.bypassProxy)
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    active_.emplace(easy, std::move(transfer));
}

void DownloadWorker::finish(Transfer& t, int curlCode) {
    DownloadResult result;
    result.id = t.job.id;
    WebResponse& r = result.response;
    r.url = t.job.url;
    // Stays 0 when no HTTP response arrived, as with a file address or a failed connection.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    const WebOptions& o = t.job.options;
    const auto code = static_cast<CURLcode>(curlCode);
    // The flag is tested first because a refused write reaches us as a general write error, which
    // would hide the real reason.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = fmt::format("the answer is larger than the limit of {} bytes", o.maxBodyBytes);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.error = fmt::format("no complete answer within {} s", o.timeoutSeconds);
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        r.error = fmt::format("more than {} redirects", o.maxRedirects);
    } else if (code != CURLE_OK) {
        // The transfer's own message is more specific, but libcurl may leave it empty.
        r.error = t.curlError[0] ? std::string(t.curlError) : curl_easy_strerror(code);
    } else if (r.status >= 400) {
        r.error = fmt::format("HTTP status {}", r.status);
    }
    // A failure keeps no body, except an HTTP error page, which may say why.
    if (r.ok() || (code == CURLE_OK && r.status >= 400))
        r.body = std::move(t.body);
    // Decoding happens before the lock is taken, so a large picture does not block the main
    // thread. The encoded bytes are dropped whether or not it succeeds.
    if (r.ok() && t.job.kind == WebRequestKind::Image) {
        if (!decodeImage(r.body, r.image, r.error))
            r.image = {};
        r.body.clear();
    }
    {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(result));
    }
    finishedSignal_.notify_all();
}

} // namespace vyr
