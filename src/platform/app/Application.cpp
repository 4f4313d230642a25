#include "platform/app/Application.h"

#include "platform/ads/AdsSettings.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/app/AdOverlayPainter.h"
#include "platform/app/AssetLocator.h"
#include "platform/app/PlatformTypes.h"
#include "platform/app/SdlWindow.h"
#include "platform/app/StateDump.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSettings.h"
#include "platform/kits/traffic/PopulationCounter.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/prefs/ProfilePath.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/UiSystem.h"
#include "platform/web/AppInfo.h"
#include "platform/web/LoggingUrlOpener.h"
#include "platform/web/SpawnUrlOpener.h"
#include "platform/web/WebClient.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace vyr {

std::filesystem::path defaultAssetFolder() {
    return AssetLocator::forThisProgram().find("", std::getenv("VYR_ASSETS")).folder;
}

namespace fs = std::filesystem;

Application::Application(LaunchOptions options)
    : options_(std::move(options)) {}

// Members die in reverse order of declaration, which would keep render_ alive until after physics,
// audio and tweens. The resets take the painter first, since it refers to the render system and
// the ads service. inputSystem_ is declared after world_ and so dies before it; unregistering it
// keeps the world from holding a pointer to a dead system.
Application::~Application() {
    adPainter_.reset();
    ui_.reset();
    render_.reset();
    world_.removeSystem(&inputSystem_);
}

int Application::run() {
    if (int code = setUp(); code != 0)
        return code;
    if (options_.headless)
        return runHeadless();
    return runWindow();
}

int Application::setUp() {
    log::Level level = log::Level::Info;
    log::parseLevel(options_.logLevel, level);
    log::setLevel(level);
    log::setDebugGate(level == log::Level::Debug);
    registerPlatformTypes();

    const AssetLocator::Result data =
        AssetLocator::forThisProgram().find(options_.assets, std::getenv("VYR_ASSETS"));
    if (!data.error.empty()) {
        std::fprintf(stderr, "vyrcity: %s\n", data.error.c_str());
        return 1;
    }
    log::debug("game data from {} ({})", data.folder.string(), data.origin);
    const fs::path& assets = data.folder;
    std::string error;
    if (!world_.settings().load((assets / "project.json").string(), error) ||
        !world_.scenes().loadBuildList(assets / "build.json", error)) {
        std::fprintf(stderr, "vyrcity: %s\n", error.c_str());
        return 1;
    }
    world_.scenes().setAssetRoot(assets);
    world_.random().seed(options_.seed);
    PopulationCounter::requestedFactor = options_.population;

    fs::path profile;
    try {
        profile = resolveProfilePath(options_.profile);
        prefs_ = SqlitePrefs::open(profile);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vyrcity: %s\n", e.what());
        return 1;
    }
    world_.services().set<Prefs>(prefs_.get());
    if (int code = setUpWebAndAds(assets, profile); code != 0)
        return code;

    // The player's own bindings live beside the profile and replace ours name by name.
    InputSettings inputSettings;
    fs::path userInput = profile == ":memory:" ? fs::path() : profile.parent_path() / "input.json";
    if (!loadSettings(assets / "input.json", userInput, inputSettings, error)) {
        std::fprintf(stderr, "vyrcity: %s\n", error.c_str());
        return 1;
    }
    input_.applySettings(inputSettings);
    world_.services().set<Input>(&input_);
    world_.addSystem(&inputSystem_);
    setUpServices();

    if (!options_.script.empty() && !script_.load(options_.script, error)) {
        std::fprintf(stderr, "vyrcity: %s\n", error.c_str());
        return 2;
    }

    std::string start =
        options_.scene.empty() ? std::string(world_.scenes().sceneNameAt(0)) : options_.scene;
    if (world_.scenes().buildIndexOf(start) < 0) {
        std::fprintf(stderr, "vyrcity: --scene: no scene \"%s\" in the build list\n",
                     start.c_str());
        return 2;
    }
    if (!world_.scenes().loadSceneNow(start, error)) {
        std::fprintf(stderr, "vyrcity: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

void Application::setUpServices() {
    // Before the first scene wakes: its cameras, sources and animators register with them.
    render_ = std::make_unique<RenderSystem>(world_);
    physics_ = std::make_unique<PhysicsWorld>(world_);
    physics2d_ = std::make_unique<Physics2DWorld>(world_);
    nav_ = std::make_unique<NavMesh>(world_);
    audio_ = std::make_unique<AudioSystem>(world_, !options_.headless);
    AudioClipLibrary::global().setSoundFolder(world_.scenes().assetRoot() / "sounds");
    animation_ = std::make_unique<AnimationSystem>(world_);
    tweener_ = std::make_unique<Tweener>(world_);
    ui_ = std::make_unique<UiSystem>(world_);
    // ads_ is null when ads are off. The painter keeps references to both objects, so render_ has
    // to be made first.
    if (ads_)
        adPainter_ = std::make_unique<AdOverlayPainter>(world_, *ads_, *render_);
}

// Ad settings are layered: the defaults of AdsSettings, then ads.json, then the command line.
// Overlays have one more rule: in a headless run they are off whatever ads.json says, unless
// --ads-overlays is given.
int Application::setUpWebAndAds(const fs::path& assets, const fs::path& profile) {
    std::string error;
    AppSettings appSettings;
    if (!loadAppSettings(assets / "app.json", appSettings, error)) {
        std::fprintf(stderr, "vyrcity: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<UrlOpener> opener;
    if (options_.headless)
        opener = std::make_unique<LoggingUrlOpener>();
    else
        opener = std::make_unique<SpawnUrlOpener>();
    appInfo_ = std::make_unique<AppInfo>(world_, std::move(appSettings), std::move(opener));
    web_ = std::make_unique<WebClient>(world_);

    AdsSettings ads;
    // ads.json may be absent, which keeps the defaults, but one that exists and does not load ends
    // the run.
    if (fs::exists(assets / "ads.json") && !loadAdsSettings(assets / "ads.json", ads, error)) {
        std::fprintf(stderr, "vyrcity: %s\n", error.c_str());
        return 1;
    }
    // An unset optional means the option was not given and leaves the file's value alone.
    if (options_.ads)
        ads.enabled = *options_.ads;
    if (options_.adsVideo)
        ads.videoAvailable = *options_.adsVideo;
    if (!options_.adsOutcome.empty())
        parseVideoOutcome(options_.adsOutcome, ads.videoOutcome);
    // Nobody can dismiss an overlay in a headless run: its ads pass at once unless asked.
    ads.overlays = options_.adsOverlays.value_or(ads.overlays && !options_.headless);
    // An in-memory profile keeps the analytics in memory too, so such a run leaves no database
    // behind.
    const fs::path analytics =
        profile == ":memory:" ? fs::path(":memory:") : profile.parent_path() / "analytics.db";
    ads_ = LocalAdsService::create(world_, ads, analytics);
    return 0;
}

// A quit request wins, then --frames, then the time limit. With neither option a headless run ends
// after 10 seconds, and a window run has a limit too large to reach.
bool Application::shouldStop() const {
    const Time& t = world_.time();
    if (world_.quitRequested())
        return true;
    if (options_.frames)
        return t.frameCount() >= *options_.frames;
    // Half a frame of tolerance so "3 seconds" is 180 frames at 60 per second, not 181.
    double limit = options_.seconds.value_or(options_.headless ? 10.0 : 1e300);
    // At 60 frames per second, 179 frames give 2.983 + 0.008, still under 3; 180 frames pass even
    // if the added steps land slightly below 3.0. Unscaled time is used, so a time scale of 0
    // cannot hold up the end.
    return t.unscaledTimeAsDouble() + options_.frameTime * 0.5 >= limit;
}

int Application::runHeadless() {
    // No window reports a size here, so input gets the size runWindow opens with.
    input_.setScreenSize(1280, 720);
    while (!shouldStop()) {
        // The world polls input at the start of its frame, so a step applied here acts in this
        // same frame.
        script_.apply(world_.time().unscaledTimeAsDouble(), options_.frameTime, input_, console_);
        world_.frame(options_.frameTime);
    }
    const Time& t = world_.time();
    std::printf("vyrcity: headless run reached scene \"%s\" after %llu frames, %.2f s of game "
                "time\n",
                world_.scenes().activeSceneName().c_str(),
                static_cast<unsigned long long>(t.frameCount()), t.timeAsDouble());
    return finish();
}

int Application::runWindow() {
    SdlWindow window;
    std::string why;
    if (!window.open("Vyr City", 1280, 720, input_, why)) {
        std::printf("vyrcity: %s, running the headless demo instead\n", why.c_str());
        if (!options_.record.empty())
            log::warn("--record needs a window; nothing is recorded");
        options_.headless = true;
        if (!options_.seconds && !options_.frames)
            options_.seconds = 3.0;
        return runHeadless();
    }
    std::string glError;
    std::unique_ptr<GlRenderBackend> created = GlRenderBackend::create(glError);
    if (!created) {
        std::printf("vyrcity: %s, running the headless demo instead\n", glError.c_str());
        options_.headless = true;
        if (!options_.seconds && !options_.frames)
            options_.seconds = 3.0;
        return runHeadless();
    }
    GlRenderBackend& gl = *created;
    render_->setBackend(std::move(created));
    // The backend's GL objects must go while the window's context still exists.
    struct DropBackend {
        RenderSystem& render;
        ~DropBackend() { render.setBackend(nullptr); }
    } dropBackend{*render_};
    int drawW = 0, drawH = 0;
    window.drawableSize(drawW, drawH);
    gl.setDrawableSize(drawW, drawH);
    gl.setRenderScale(options_.renderScale);
    if (!window.setVsync(options_.vsync))
        log::info("the display driver does not let vsync be {}", options_.vsync ? "on" : "off");

    const bool recording = !options_.record.empty();
    nlohmann::json recorded = nlohmann::json::array();
    double frameStart = 0;
    if (recording) {
        input_.setRecorder([&recorded, &frameStart](const InputEvent& e) {
            nlohmann::json step = inputEventToJson(e);
            step["at"] = frameStart;
            recorded.push_back(std::move(step));
        });
    }
    auto consoleLine = [this, &recorded, &frameStart, recording](const std::string& line) {
        if (recording)
            recorded.push_back({{"at", frameStart}, {"console", line}});
        console_.execute(line);
    };
    // A recorded run steps the virtual clock like a headless one, so its replay is exact.
    const double budget = options_.maxFps > 0 ? 1.0 / options_.maxFps : 0.0;
    double last = SdlWindow::now();
    while (!shouldStop()) {
        frameStart = world_.time().unscaledTimeAsDouble();
        if (!window.pump(consoleLine))
            break;
        script_.apply(frameStart, options_.frameTime, input_, console_);
        double now = SdlWindow::now();
        double dt = recording ? options_.frameTime : now - last;
        last = now;
        window.drawableSize(drawW, drawH);
        gl.setDrawableSize(drawW, drawH);
        world_.frame(dt);
        maybeScreenshot(gl, shouldStop());
        window.swap();
        double spent = SdlWindow::now() - now;
        SdlWindow::sleep(budget - spent);
    }
    if (recording) {
        // The recorder writes into this frame loop's locals: no event may reach it after.
        input_.setRecorder({});
        std::ofstream f(options_.record, std::ios::trunc);
        f << recorded.dump(1) << '\n';
        if (!f)
            log::error("cannot write the recording to {}", options_.record);
        else
            log::info("inputs recorded to {} (replay: vyrcity --headless --seed {} --script {})",
                      options_.record, options_.seed, options_.record);
    }
    return finish();
}

void Application::maybeScreenshot(GlRenderBackend& gl, bool lastFrame) {
    if (options_.screenshot.empty() || screenshotTaken_)
        return;
    // The count has already gone up for the frame just drawn, so --screenshot-frame 5 matches
    // after the fifth frame.
    const bool due = options_.screenshotFrame
                         ? world_.time().frameCount() == *options_.screenshotFrame
                         : lastFrame;
    if (!due)
        return;
    // Set before writing, so a failed write is not tried again on later frames; screenshotFailed_
    // carries the failure to finish.
    screenshotTaken_ = true;
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    gl.readPixels(pixels, w, h);
    std::string error;
    if (!writePng(options_.screenshot, w, h, pixels, error)) {
        screenshotFailed_ = true;
        log::error("--screenshot: {}", error);
    } else {
        log::info("screenshot of frame {} written to {}", world_.time().frameCount(),
                  options_.screenshot);
    }
}

// A screenshot that was never due only brings a warning. Exit code 1 comes from a dump or a PNG
// that could not be written.
int Application::finish() {
    if (!options_.screenshot.empty() && options_.headless)
        log::warn("--screenshot: a headless run draws nothing; no screenshot written");
    else if (!options_.screenshot.empty() && !screenshotTaken_ && options_.screenshotFrame)
        log::warn("--screenshot: the run ended before frame {}; no screenshot written",
                  *options_.screenshotFrame);
    else if (!options_.screenshot.empty() && !screenshotTaken_)
        log::warn("--screenshot: the window was closed early; no screenshot written");
    if (!options_.dump.empty()) {
        std::string error;
        if (!writeStateDump(world_, options_.dump, error)) {
            std::fprintf(stderr, "vyrcity: %s\n", error.c_str());
            return 1;
        }
    }
    if (screenshotFailed_)
        return 1;
    return 0;
}

} // namespace vyr
