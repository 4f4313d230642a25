// Downloads against a real local server: what arrives, how each kind of failure reads, and that
// every answer comes on the main thread at a frame start, never for a cancelled request or a
// destroyed owner.

#include "platform/engine/GameObject.h"
#include "web/WebTestSupport.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace vyr::test {
namespace {

using ::testing::HasSubstr;

// Sends the request that matches `kind` and stores its answer in `into`, which stays empty until
// the callback runs. The callback holds `into` by reference, so that variable must outlive the
// request. The final return of 0 is reached only for a kind outside the three cases.
WebRequestId start(WebClient& web, WebRequestKind kind, const std::string& url,
                   std::optional<WebResponse>& into, const Object* owner = nullptr) {
    auto keep = [&into](const WebResponse& r) { into = r; };
    switch (kind) {
    case WebRequestKind::Text: return web.getText(url, keep, owner);
    case WebRequestKind::Bytes: return web.getBytes(url, keep, owner);
    case WebRequestKind::Image: return web.getImage(url, keep, owner);
    }
    return 0;
}

struct SuccessCase {
    const char* name;
    WebRequestKind kind = WebRequestKind::Text;
    const char* path;
    // A std::string rather than a C string, because the bytes row starts with a NUL and would
    // otherwise compare as empty. That row passes its length, 5, explicitly for the same reason.
    std::string body;
};

// WebTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Downloads : public WebTest, public testing::WithParamInterface<SuccessCase> {};

TEST_P(Downloads, ArriveWithTheWholeBody) {
    const SuccessCase& c = GetParam();
    std::optional<WebResponse> got;
    start(web, c.kind, server.url(c.path), got);
    // ASSERT rather than EXPECT, since the lines below dereference the optional.
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->error, "");
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, c.body);
    // The answer carries the address that was asked for, even after redirects: the /hop/3 row ends
    // at /hop/0 but must still report /hop/3.
    EXPECT_EQ(got->url, server.url(c.path));
    EXPECT_EQ(web.pendingCount(), 0u);
}

// /hop/3 redirects to /hop/2, /hop/1 and /hop/0, which is three redirects before "arrived". Rows
// without a kind use Text.
const SuccessCase kSuccesses[] = {
    {.name = "Text", .path = "/text", .body = "[{\"name\": \"Harbour Run\", \"index\": 0}]"},
    {.name = "BytesWithNulsIntact",
     .kind = WebRequestKind::Bytes,
     .path = "/bytes",
     .body = std::string("\x00\x01\xff\x00\x7f", 5)},
    {.name = "ThreeRedirectsAreFollowed", .path = "/hop/3", .body = "arrived"},
    {.name = "BodyOfExactlyTheLimit", .path = "/sized?n=1024", .body = std::string(1024, 'x')},
    {.name = "StreamedBodyOfExactlyTheLimit",
     .path = "/streamed?n=1024",
     .body = std::string(1024, 'y')},
};

INSTANTIATE_TEST_SUITE_P(Web, Downloads, testing::ValuesIn(kSuccesses),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    WebRequestKind kind = WebRequestKind::Text;
    std::string url; // "{server}" stands for the local server's address
    const char* error;
    float timeoutSeconds = 15;
    // 0 stands for no HTTP status at all, as with a refused address, a file, a timeout or a failed
    // connection. Rows with 200 or 302 fail after the server has already answered.
    long status = 0;
};

class FailedDownloads : public WebTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailedDownloads, ReportAnErrorTextAndNoBody) {
    const FailureCase& c = GetParam();
    WebOptions options = localOptions();
    // The oversized rows depend on this figure: /sized?n=1025 passes it by a single byte. The
    // options are set before the request is made so that they apply to it.
    options.maxBodyBytes = 1024;
    options.timeoutSeconds = c.timeoutSeconds;
    web.setOptions(options);
    std::string url = c.url;
    // The port is known only once the server runs, so the table holds a placeholder. "{server}" is
    // 8 characters long; cutting them from "{server}/missing" leaves "/missing" for server.url().
    if (url.starts_with("{server}"))
        url = server.url(url.substr(8));
    std::optional<WebResponse> got;
    start(web, c.kind, url, got);
    // Even an address refused without any network traffic must be answered later, so callers meet
    // one order of events in every case.
    EXPECT_FALSE(got) << "answered inside the request call";
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->ok());
    EXPECT_THAT(got->error, HasSubstr(c.error));
    EXPECT_EQ(got->status, c.status);
    EXPECT_EQ(got->image.pixels.size(), 0u);
    // An error page may come with a body, so from status 400 up the body is left unchecked. Below
    // that, text already received must be dropped, as with an oversized download.
    if (c.status < 400) {
        EXPECT_EQ(got->body, "");
    }
}

// /hop/4 needs four redirects, one more than allowed, and keeps the 302 of the last answer. The
// picture row fetches JSON with status 200 and fails only at decoding. "onnect" matches the word
// with either a capital or a small c.
const FailureCase kFailures[] = {
    {.name = "NotFound", .url = "{server}/missing", .error = "HTTP status 404", .status = 404},
    {.name = "TimeoutOfAHeldAnswer",
     .url = "{server}/slow",
     .error = "no complete answer within 0.3 s",
     .timeoutSeconds = 0.3f},
    {.name = "BodyOverTheLimit",
     .url = "{server}/sized?n=1025",
     .error = "larger than the limit of 1024 bytes",
     .status = 200},
    {.name = "StreamedBodyOverTheLimit",
     .url = "{server}/streamed?n=5000",
     .error = "larger than the limit of 1024 bytes",
     .status = 200},
    {.name = "FourRedirects",
     .url = "{server}/hop/4",
     .error = "more than 3 redirects",
     .status = 302},
    {.name = "RedirectToAFile", .url = "{server}/to-file", .error = "file", .status = 302},
    {.name = "FtpAddress", .url = "ftp://127.0.0.1/catalogue.json", .error = "refused"},
    {.name = "ScriptAddress", .url = "javascript:alert(1)", .error = "refused"},
    {.name = "NoAddress", .url = "", .error = "refused"},
    {.name = "HostlessAddress", .url = "https:", .error = "refused"},
    {.name = "MissingFile", .url = "file:///nonexistent/vyr/catalogue.json", .error = "file"},
    {.name = "PictureThatIsNotOne",
     .kind = WebRequestKind::Image,
     .url = "{server}/text",
     .error = "not a picture",
     .status = 200},
    {.name = "NothingListening", .url = "http://127.0.0.1:1/", .error = "onnect"},
};

INSTANTIATE_TEST_SUITE_P(Web, FailedDownloads, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebTest, PictureArrivesAsRgbaRowsFromTheBottomUp) {
    std::optional<WebResponse> got;
    web.getImage(server.url("/picture.png"), [&](const WebResponse& r) { got = r; });
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    ASSERT_TRUE(got->ok()) << got->error;
    EXPECT_EQ(got->image.width, 2);
    EXPECT_EQ(got->image.height, 3);
    // The test picture is written top row first, so the rows arrive in reverse order while the
    // pixels within a row keep theirs. The translucent pixel stays 10, 20, 30, 40: its colour is
    // not multiplied by its alpha.
    const std::vector<uint8_t> bottomUp = {
        0,   0, 0,   255, 10,  20,  30,  40,  // bottom
        0,   0, 255, 255, 255, 255, 255, 255, // middle
        255, 0, 0,   255, 0,   255, 0,   255, // top
    };
    EXPECT_EQ(got->image.pixels, bottomUp);
}

TEST_F(WebTest, FileAddressReadsTheFile) {
    // The process id keeps test processes running at the same time from sharing one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vyr-web-" + std::to_string(getpid()) + ".json");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // request starts.
    std::ofstream(file) << "[]";
    std::optional<WebResponse> got;
    web.getText("file://" + file.string(), [&](const WebResponse& r) { got = r; });
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    // Removed only after the answer has arrived, since the client reads the file after getText
    // returns.
    std::filesystem::remove(file);
    EXPECT_TRUE(got->ok()) << got->error;
    EXPECT_EQ(got->body, "[]");
}

// Game code only ever runs on the main thread: the answer must wait for the next frame start,
// even when the worker has it ready long before.
class DeliveryProbe : public Component {
public:
    // Must be set before the first frame, because update() uses it without a check.
    std::vector<std::string>* journal = nullptr;

protected:
    void update() override { journal->push_back("update"); }
};

TEST_F(WebTest, AnswersWaitForAFrameStartAndComeOnTheMainThread) {
    std::vector<std::string> journal;
    world.createObject("Probe").addComponent<DeliveryProbe>()->journal = &journal;
    std::thread::id callbackThread;
    web.getText(server.url("/text"), [&](const WebResponse&) {
        journal.push_back("answer");
        callbackThread = std::this_thread::get_id();
    });
    // Waits for the worker without running a frame, so an answer is ready while the journal must
    // still be empty.
    ASSERT_TRUE(web.waitForAnswers(std::chrono::seconds(10)));
    EXPECT_TRUE(journal.empty()) << "answered before any frame";
    world.frame(1.0 / 60.0);
    // Both entries come from the one frame above, and the order shows that answers are delivered
    // before components update.
    EXPECT_EQ(journal, (std::vector<std::string>{"answer", "update"}));
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
}

TEST_F(WebTest, CancelledRequestsNeverCallBack) {
    int answers = 0;
    const WebRequestId finished = web.getText(server.url("/text"), [&](auto&) { ++answers; });
    const WebRequestId held = web.getText(server.url("/slow"), [&](auto&) { ++answers; });
    const WebRequestId refused = web.getText("ftp://example", [&](auto&) { ++answers; });
    ASSERT_TRUE(web.waitForAnswers(std::chrono::seconds(10)));
    web.cancel(finished); // already finished on the worker, not yet delivered
    web.cancel(held);     // still under way
    web.cancel(refused);
    EXPECT_FALSE(web.isPending(held));
    server.stop(); // the held answer is released now, had it not been stopped
    // This later request is not cancelled, so its answer shows that the client still delivers. The
    // ten frames after it give a stray callback time to show up in the count.
    std::optional<WebResponse> marker;
    web.getText("ftp://after", [&](const WebResponse& r) { marker = r; });
    ASSERT_TRUE(runUntil([&] { return marker.has_value(); }));
    for (int frame = 0; frame < 10; ++frame)
        world.frame(1.0 / 60.0);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(web.pendingCount(), 0u);
}

TEST_F(WebTest, RequestsOfADestroyedOwnerNeverCallBack) {
    GameObject& gone = world.createObject("Catalogue screen");
    GameObject& kept = world.createObject("Store screen");
    std::optional<WebResponse> toGone;
    std::optional<WebResponse> toKept;
    start(web, WebRequestKind::Text, server.url("/text"), toGone,
          gone.addComponent<RequestOwner>());
    start(web, WebRequestKind::Text, server.url("/text"), toKept,
          kept.addComponent<RequestOwner>());
    // No frame has run yet, so neither answer can have been delivered when the owner goes.
    world.destroyImmediate(gone);
    // Waiting for the count to reach 0 as well means the destroyed owner's request is settled
    // before its result is checked.
    ASSERT_TRUE(runUntil([&] { return toKept.has_value() && web.pendingCount() == 0; }));
    EXPECT_FALSE(toGone.has_value());
}

// The second request is made while the client is delivering the first answer, so delivery must
// cope with new requests being added from inside a callback.
TEST_F(WebTest, ACallbackMayStartTheNextDownload) {
    std::optional<WebResponse> picture;
    web.getText(server.url("/text"), [&](const WebResponse&) {
        web.getImage(server.url("/picture.png"), [&](const WebResponse& r) { picture = r; });
    });
    ASSERT_TRUE(runUntil([&] { return picture.has_value(); }));
    EXPECT_TRUE(picture->ok()) << picture->error;
}

} // namespace
} // namespace vyr::test
