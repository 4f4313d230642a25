#include "platform/app/ScriptRunner.h"

#include "platform/app/Console.h"
#include "platform/engine/SceneFile.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace vyr {

using nlohmann::json;

bool ScriptRunner::load(const std::string& file, std::string& error) {
    std::string text;
    if (!readTextFile(file, text, error))
        return false;
    return loadText(text, file, error);
}

bool ScriptRunner::loadText(const std::string& text, const std::string& label, std::string& error) {
    // All or nothing: a script that fails to load leaves the runner as it was.
    std::vector<Step> steps;
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        error = label + ": expected a JSON list of steps [{\"at\": seconds, ...}]";
        return false;
    }
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& s = doc[i];
        std::string where = label + ": step " + std::to_string(i);
        if (!s.is_object() || !s.contains("at") || !s["at"].is_number() || s["at"] < 0) {
            error = where + ": expected an object with \"at\" (seconds, not negative)";
            return false;
        }
        Step step;
        step.at = s["at"].get<double>();
        json command = s;
        command.erase("at");
        // The input reader only knows input events, so it would take the event and drop a
        // console line or key tap written beside it.
        for (const char* own : {"console", "keyTap"}) {
            if (command.contains(own) && command.size() > 1) {
                auto other = command.begin();
                if (other.key() == own)
                    ++other;
                error = where + ": a step has one command, found both \"" + own + "\" and \"" +
                        other.key() + "\"";
                return false;
            }
        }
        if (command.contains("console")) {
            if (!command["console"].is_string()) {
                error = where + ": \"console\" expects a command line";
                return false;
            }
            step.isConsole = true;
            step.consoleLine = command["console"].get<std::string>();
        } else if (command.contains("keyTap")) {
            // A tap is read as the key press it starts with; its errors name the tap.
            json down = {{"keyDown", command["keyTap"]}};
            std::string why;
            if (!inputEventFromJson(down, step.event, why)) {
                error = where + ": keyTap: " + why.substr(why.find(": ") + 2);
                return false;
            }
            step.isTap = true;
        } else {
            std::string why;
            if (!inputEventFromJson(command, step.event, why)) {
                error = where + ": " + why;
                return false;
            }
        }
        steps.push_back(std::move(step));
    }
    // Steps run in time order; equal times keep their order in the file.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.at < b.at; });
    steps_ = std::move(steps);
    next_ = 0;
    return true;
}

void ScriptRunner::apply(double runTime, double frameTime, Input& input, Console& console) {
    for (const InputEvent& up : pendingKeyUps_)
        input.push(up);
    pendingKeyUps_.clear();
    // Half a frame of tolerance: a step at 1.0 s lands on the frame that starts at 1.0 s even
    // when the summed frame times drift by a rounding error.
    const double limit = runTime + frameTime * 0.5;
    while (next_ < steps_.size() && steps_[next_].at < limit) {
        const Step& s = steps_[next_++];
        if (s.isConsole) {
            console.execute(s.consoleLine);
            continue;
        }
        input.push(s.event);
        if (s.isTap) {
            const auto& down = std::get<input_event::KeyDown>(s.event);
            pendingKeyUps_.push_back(input_event::KeyUp{down.key});
        }
    }
}

} // namespace vyr
