#pragma once
// Feeds a headless run from a script: a JSON list of steps, each with a time "at" (seconds of
// run time) and one command — an input event, a key tap, a console line or a UI pointer
// command (click, press, release, drag). Steps are applied
// before the frame that starts at their time, so a recorded window run replays frame for frame.

#include "platform/input/InputEvent.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace vyr {

class Console;
class Input;

class ScriptRunner {
public:
    // Reads and checks the whole script; false with a message naming the step on any mistake.
    bool load(const std::string& file, std::string& error);
    bool loadText(const std::string& text, const std::string& label, std::string& error);

    // Applies every step due before a frame starting at runTime (seconds) lasting frameTime.
    void apply(double runTime, double frameTime, Input& input, Console& console);
    bool finished() const { return next_ >= steps_.size() && pendingKeyUps_.empty(); }
    size_t stepCount() const { return steps_.size(); }

private:
    struct Step {
        double at = 0;
        bool isConsole = false;
        bool isTap = false;
        InputEvent event;
        std::string consoleLine;
    };
    static bool readSteps(const nlohmann::json& doc, const std::string& label,
                          std::vector<Step>& steps, std::string& error);

    std::vector<Step> steps_;
    std::vector<InputEvent> pendingKeyUps_; // key taps release one frame after they press
    size_t next_ = 0;
};

} // namespace vyr
