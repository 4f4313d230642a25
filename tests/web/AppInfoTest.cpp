// The application facts and what may leave the game: only http and https addresses reach an
// opener, the desktop opener gets the address as one argument with no shell in between, and the
// settings file refuses what it cannot use.

#include "platform/web/AppInfo.h"
#include "platform/engine/World.h"
#include "platform/web/LoggingUrlOpener.h"
#include "platform/web/SpawnUrlOpener.h"
#include "platform/web/WebClient.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace vyr {
namespace {

using ::testing::HasSubstr;

// Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty string,
// so a comparison fails instead of throwing.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct OpenCase {
    const char* name;
    const char* address;
    bool opened;
};

class OpeningAnAddress : public testing::TestWithParam<OpenCase> {};

TEST_P(OpeningAnAddress, LetsOnlyWebAddressesLeaveTheGame) {
    const OpenCase& c = GetParam();
    World world;
    AppInfo app(world, AppSettings{}, std::make_unique<LoggingUrlOpener>());
    // The capture begins after AppInfo is built, so the warnings counted below come from openUrl
    // alone.
    test::LogCapture log;
    EXPECT_EQ(app.openUrl(c.address), c.opened);
    const std::vector<std::string> warnings = log.warnings();
    // An accepted address must leave no warning, a refused one exactly one; the ASSERT on the size
    // guards the index that follows.
    if (c.opened) {
        EXPECT_TRUE(warnings.empty());
    } else {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings[0], HasSubstr("Refused to open"));
    }
}

// The refused rows fail for different reasons: a scheme other than http or https, no scheme, no
// text, or, as in "https:", the right scheme with no host behind it. The upper-case row is
// accepted because schemes compare without regard to case.
const OpenCase kOpenCases[] = {
    {.name = "StorePage", .address = "https://play.example/store?id=city.vyr.game", .opened = true},
    {.name = "PlainHttp", .address = "http://vyr.city/more", .opened = true},
    {.name = "UpperCaseScheme", .address = "HTTPS://vyr.city/", .opened = true},
    {.name = "LocalFile", .address = "file:///etc/passwd", .opened = false},
    {.name = "Script", .address = "javascript:alert(document.cookie)", .opened = false},
    {.name = "Ftp", .address = "ftp://vyr.city/", .opened = false},
    {.name = "CustomScheme", .address = "market://details?id=city.vyr.game", .opened = false},
    {.name = "NoScheme", .address = "vyr.city/privacy", .opened = false},
    {.name = "Empty", .address = "", .opened = false},
    {.name = "NoHost", .address = "https:", .opened = false},
};

// The row's name becomes the test's suffix, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(AppInfo, OpeningAnAddress, testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The opener is replaced by a script that writes its argument count and first argument to a file,
// which shows exactly how the address was passed.
TEST(SpawnUrlOpener, HandsTheAddressOverAsOneArgumentWithNoShell) {
    test::ScratchDir dir;
    const std::filesystem::path script = dir.path() / "opener";
    const std::filesystem::path out = dir.path() / "arguments";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
    ::chmod(script.c_str(), 0755);
    // A shell would split this at `&` and `;`, run `touch` and expand `$(id)` and the backticks.
    // Passed as a plain argument, it arrives unchanged and the file "pwned" never appears.
    const std::string address =
        "https://vyr.city/?a=1&b=2;touch '" + (dir.path() / "pwned").string() + "' $(id) `id`";

    SpawnUrlOpener opener(script.string());
    ASSERT_TRUE(opener.open(address));
    // The script runs as a separate process, so its output is complete only after this wait.
    opener.waitForAll();
    // The leading 1 is the script's argument count; a split address would give a larger number or
    // a shorter second line.
    EXPECT_EQ(readFile(out), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
}

TEST(SpawnUrlOpener, MissingProgramIsAWarningNotACrash) {
    test::LogCapture log;
    SpawnUrlOpener opener("vyr-no-such-opener-program");
    // The failed start must show in the return value of open() itself, with one warning that names
    // the program.
    EXPECT_FALSE(opener.open("https://vyr.city/"));
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], HasSubstr("vyr-no-such-opener-program"));
}

TEST(AppInfo, QuitEndsTheRunThroughTheWorld) {
    World world;
    AppInfo app(world, AppSettings{}, std::make_unique<LoggingUrlOpener>());
    EXPECT_FALSE(world.quitRequested());
    // quit() only has to raise the world's request flag; no frame runs in this test.
    app.quit();
    EXPECT_TRUE(world.quitRequested());
}

// Both objects register with the world's services when built and must take themselves out when
// destroyed, or the lookups after the inner scope would return dangling pointers.
TEST(AppInfo, ItAndTheWebClientAreServicesOnlyWhileTheyLive) {
    World world;
    {
        AppInfo app(world, AppSettings{}, std::make_unique<LoggingUrlOpener>());
        WebClient web(world);
        EXPECT_EQ(world.services().get<AppInfo>(), &app);
        EXPECT_EQ(world.services().get<WebClient>(), &web);
    }
    EXPECT_EQ(world.services().get<AppInfo>(), nullptr);
    EXPECT_EQ(world.services().get<WebClient>(), nullptr);
    world.frame(1.0 / 60.0); // the client left the frame too
}

TEST(AppSettings, ShippedFileGivesTheProductAndItsStorePage) {
    AppSettings settings;
    std::string error;
    ASSERT_TRUE(
        loadAppSettings(std::filesystem::path(VYR_TEST_ASSETS) / "app.json", settings, error))
        << error;
    World world;
    AppInfo app(world, settings, std::make_unique<LoggingUrlOpener>());
    EXPECT_EQ(app.productName(), "Vyr City");
    // The store address is the prefix with the package id appended, so the prefix in the file must
    // already end where the id belongs.
    EXPECT_EQ(app.storePageAddress(), settings.storePagePrefix + app.packageId());
    EXPECT_TRUE(app.storePageAddress().starts_with("https://"));
}

struct BadSettingsCase {
    const char* name;
    const char* text;
    const char* error;
};

class BadAppSettings : public testing::TestWithParam<BadSettingsCase> {};

// Loading is all or nothing: the caller's settings may change only when the whole file is
// accepted.
TEST_P(BadAppSettings, AreRefusedWithOneLineAndChangeNothing) {
    const BadSettingsCase& c = GetParam();
    test::ScratchDir dir;
    const std::filesystem::path file = dir.path() / "app.json";
    std::ofstream(file) << c.text;
    AppSettings settings;
    // This marker shows whether a refused file leaked through. The UnknownKey row sets productName
    // to "X" before its bad key, and "Before" must still survive.
    settings.productName = "Before";
    std::string error;
    EXPECT_FALSE(loadAppSettings(file, settings, error));
    EXPECT_THAT(error, HasSubstr(file.string()));
    EXPECT_THAT(error, HasSubstr(c.error));
    // The message has to fit one log line, even when it reports a syntax error.
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(settings.productName, "Before");
}

// Messages about a single setting begin with its path, such as "/packageId". An unknown key is
// refused rather than ignored, so a misspelt setting cannot go unnoticed.
const BadSettingsCase kBadSettings[] = {
    {.name = "SyntaxError", .text = "{\"productName\": ", .error = "syntax error"},
    {.name = "NotAnObject", .text = "[]", .error = "expected an object"},
    {.name = "UnknownKey",
     .text = "{\"productName\": \"X\", \"prvacy\": \"\"}",
     .error = "/prvacy: unknown setting"},
    {.name = "NumberForText",
     .text = "{\"packageId\": 7}",
     .error = "/packageId: expected a string"},
    {.name = "StoreNotOnTheWeb",
     .text = "{\"storePagePrefix\": \"market://details?id=\"}",
     .error = "/storePagePrefix: expected an http or https address"},
    {.name = "EmptyPackage", .text = "{\"packageId\": \"\"}", .error = "must not be empty"},
};

INSTANTIATE_TEST_SUITE_P(AppInfo, BadAppSettings, testing::ValuesIn(kBadSettings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppSettings, MissingFileIsAnError) {
    AppSettings settings;
    std::string error;
    // The output settings are not checked here, only that the error names the file and says it
    // cannot be read.
    EXPECT_FALSE(loadAppSettings("/nonexistent/vyr/app.json", settings, error));
    EXPECT_THAT(error, HasSubstr("app.json: cannot be read"));
}

} // namespace
} // namespace vyr
