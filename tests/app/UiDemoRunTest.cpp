// Runs the real vyrcity executable on the UI demo scene: a headless script clicks the button,
// drags the slider, switches the toggle and tries the hidden button, and the dump shows the
// outcome; in a window (under the test command's virtual display) the same run is drawn.

#include "platform/render/Texture.h"
#include "support/ChildProcess.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vyr {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class UiDemoRunTest : public ::testing::Test {
protected:
    using Outcome = test::ChildExit;
    // The executable with a scratch profile; `env`: extra variables for this run.
    Outcome run(const std::vector<std::string>& args, const test::ChildEnv& env = {}) {
        test::ChildProcess game{.args = {VYR_BINARY, "--profile", dir.file("profile.db")},
                                .workDir = dir.path(),
                                .env = env,
                                .mergeOutput = true};
        game.args.insert(game.args.end(), args.begin(), args.end());
        game.env.emplace_back("HOME", dir.file("home"));
        return test::runChild(game);
    }
    json readDump() {
        std::ifstream in(dir.file("D.json"));
        json doc = json::parse(in, nullptr, false);
        EXPECT_FALSE(doc.is_discarded()) << "the dump is not JSON";
        return doc;
    }
    static const json* widget(const json& dump, const std::string& path) {
        for (const json& w : dump["widgets"])
            if (w["path"] == path)
                return &w;
        ADD_FAILURE() << "no widget " << path << " in the dump";
        return nullptr;
    }
    static json component(const json& dump, const std::string& path, const std::string& type) {
        for (const json& o : dump["objects"])
            if (o["path"] == path)
                return o["components"][type];
        ADD_FAILURE() << "no object " << path << " in the dump";
        return {};
    }
    // The script the demo's headless check runs.
    static std::string demoScript() {
        return (fs::path(VYR_TEST_ASSETS).parent_path() / "tests" / "scripts" / "ui_demo.json")
            .string();
    }
    // What the demo script leaves behind, in a window or not.
    static void expectScriptedOutcome(const json& d) {
        EXPECT_EQ(d["scene"], "UiDemo");
        EXPECT_EQ((*widget(d, "Canvas/Panel/Status"))["text"], "Button pressed");
        EXPECT_EQ(component(d, "Canvas/Panel/Slider", "Slider")["value"], 8.0);
        EXPECT_EQ((*widget(d, "Canvas/Panel/Slider Value"))["text"], "8");
        EXPECT_EQ(component(d, "Canvas/Panel/Toggle", "Toggle")["isOn"], true);
        EXPECT_EQ((*widget(d, "Canvas/Panel/Toggle State"))["text"], "true");
        EXPECT_EQ(*widget(d, "Canvas/Hidden/Hidden Button"),
                  json::parse(R"({"path": "Canvas/Hidden/Hidden Button", "shown": false,
                                  "interactable": false})"));
        EXPECT_EQ(d["warnings"], json::array());
    }

    test::ScratchDir dir;
};

TEST_F(UiDemoRunTest, TheHeadlessScriptClicksDragsAndTogglesThroughThePointerEvents) {
    const Outcome r = run({"--headless", "--scene", "UiDemo", "--script", demoScript(), "--seconds",
                           "3", "--dump", "D.json"});
    ASSERT_EQ(r.code, 0) << r.out;
    expectScriptedOutcome(readDump());
}

TEST_F(UiDemoRunTest, AMalformedPointerStepStopsTheRunBeforeItStarts) {
    std::ofstream(dir.file("bad.json")) << R"([{"at": 1, "drag": "Canvas/Panel/Slider"}])";
    const Outcome r = run({"--headless", "--scene", "UiDemo", "--script", dir.file("bad.json")});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("step 0: \"drag\" expects \"by\": [dx, dy]"), std::string::npos) << r.out;
}

TEST_F(UiDemoRunTest, AWindowedRunDrawsThePanelAndReactsTheSame) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display: the windowed UI run is skipped (the test command runs it "
                        "under xvfb-run)";
    // The system's OpenGL driver keeps memory until exit; leaks are checked by the other runs.
    const Outcome r = run({"--scene", "UiDemo", "--script", demoScript(), "--seconds", "3",
                           "--screenshot", "shot.png", "--dump", "D.json"},
                          {{"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
    ASSERT_EQ(r.code, 0) << r.out;
    if (r.out.find("running the headless demo instead") != std::string::npos)
        GTEST_SKIP() << "the display gives no OpenGL 3.3 context: " << r.out;
    expectScriptedOutcome(readDump());
    std::string error;
    const auto shot = Texture::loadPng(dir.file("shot.png"), error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->width(), 1280);
    // Rows count from the bottom. The orange button left of its label, the panel's blue below
    // the toggle, the camera's dark clear colour outside the panel, the slider's fill at 8 of 10.
    auto near = [&](int x, int y, Color want) {
        const Color got = shot->getPixel(x, y);
        EXPECT_NEAR(got.r, want.r, 0.03f) << x << "," << y;
        EXPECT_NEAR(got.g, want.g, 0.03f) << x << "," << y;
        EXPECT_NEAR(got.b, want.b, 0.03f) << x << "," << y;
    };
    Color orange, panel, fill, track;
    Color::fromHex("#E0902A", orange);
    Color::fromHex("#2B3A55", panel);
    Color::fromHex("#5FB0FF", fill);
    Color::fromHex("#4A556B", track);
    near(520, 400, orange);
    near(340, 160, panel);
    near(50, 50, {0.1f, 0.12f, 0.16f});
    near(700, 310, fill);  // 0.725 of the bar
    near(800, 310, track); // past the handle
}

} // namespace
} // namespace vyr
