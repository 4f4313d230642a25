#pragma once
// The vyrcity program: sets up the world and its services from the command line, runs the frame
// loop in a window (real clock) or headless (virtual clock), and writes the outputs asked for.

#include "platform/app/Console.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/ScriptRunner.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputPoll.h"

#include <filesystem>
#include <memory>

namespace vyr {

class AdOverlayPainter;
class AnimationSystem;
class AppInfo;
class AudioSystem;
class LocalAdsService;
class NavMesh;
class Physics2DWorld;
class PhysicsWorld;
class Prefs;
class RenderSystem;
class Tweener;
class UiSystem;
class WebClient;
class GlRenderBackend;
class SdlWindow;

// The data folder a run uses without --assets (see AssetLocator); when there is none, the first
// place looked at, so a caller's message names it.
std::filesystem::path defaultAssetFolder();

class Application {
public:
    explicit Application(LaunchOptions options);
    ~Application();

    // The process exit code: 0 done, 1 the game could not start or could not write its outputs,
    // 2 bad input.
    int run();

    World& world() { return world_; }

private:
    int setUp();
    // The services every scene's components register with.
    void setUpServices();
    // Application facts, downloads and the ads service; ads record beside the profile.
    int setUpWebAndAds(const std::filesystem::path& assets, const std::filesystem::path& profile);
    int runHeadless();
    int runWindow();
    bool shouldStop() const;
    // Saves the window's frame when this is the frame --screenshot asked for.
    void maybeScreenshot(GlRenderBackend& gl, bool lastFrame);
    int finish();

    LaunchOptions options_;
    World world_;
    Input input_;
    InputPoll inputSystem_{input_};
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<AppInfo> appInfo_;
    std::unique_ptr<WebClient> web_;
    std::unique_ptr<LocalAdsService> ads_; // null when ads are off
    // Visibility runs in every run; the window adds an OpenGL backend for the frames it draws.
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Physics2DWorld> physics2d_;
    // Bakes from the physics colliders when a scene loads: declared after physics, gone first.
    std::unique_ptr<NavMesh> nav_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<Tweener> tweener_;
    std::unique_ptr<UiSystem> ui_; // canvases and pointer events, drawn through render_
    std::unique_ptr<AdOverlayPainter> adPainter_; // with the ads service only
    bool screenshotTaken_ = false;
    bool screenshotFailed_ = false; // the PNG could not be written: exit code 1
    Console console_{world_};
    ScriptRunner script_;
};

} // namespace vyr
