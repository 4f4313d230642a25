#include "platform/app/ScriptRunner.h"

#include "platform/app/Console.h"
#include "platform/engine/JsonFile.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace vyr {

using nlohmann::json;

namespace {

// The UI's pointer commands as steps, run as the console lines of the same name:
// {"click": path}, {"press": path}, {"release": path} and
// {"drag": path, "by": [dx, dy], "seconds": s}. 0: not one of them; 1: the line is set;
// -1: a mistake, described in error.
int pointerStep(const json& command, std::string& line, std::string& error) {
    for (const char* name : {"click", "press", "release", "drag"}) {
        if (!command.contains(name))
            continue;
        const json& path = command[name];
        if (!path.is_string()) {
            error = std::string("\"") + name + "\" expects an object path";
            return -1;
        }
        const std::string quoted = " \"" + path.get<std::string>() + "\"";
        if (std::string(name) != "drag") {
            if (command.size() != 1) {
                error = std::string("a step has one command; \"") + name + "\" takes nothing else";
                return -1;
            }
            line = name + quoted;
            return 1;
        }
        const bool ok = command.size() == 3 && command.contains("by") && command["by"].is_array() &&
                        command["by"].size() == 2 && command["by"][0].is_number() &&
                        command["by"][1].is_number() && command.contains("seconds") &&
                        command["seconds"].is_number() && command["seconds"].get<double>() >= 0;
        if (!ok) {
            error = "\"drag\" expects \"by\": [dx, dy] (pixels) and \"seconds\" (not negative)";
            return -1;
        }
        line = "drag" + quoted + " " + command["by"][0].dump() + " " + command["by"][1].dump() +
               " " + command["seconds"].dump();
        return 1;
    }
    return 0;
}

} // namespace

bool ScriptRunner::load(const std::string& file, std::string& error) {
    std::string text;
    if (!readTextFile(file, text, error))
        return false;
    return loadText(text, file, error);
}

bool ScriptRunner::loadText(const std::string& text, const std::string& label, std::string& error) {
    // All or nothing: a script that fails to load leaves the runner as it was.
    std::vector<Step> steps;
    json doc;
    if (!parseJsonText(text, label, doc, error))
        return false;
    if (!doc.is_array()) {
        error = label + ": expected a JSON list of steps [{\"at\": seconds, ...}]";
        return false;
    }
    if (!readJsonValues(label, error, [&] { return readSteps(doc, label, steps, error); }))
        return false;
    // Steps run in time order; equal times keep their order in the file.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.at < b.at; });
    steps_ = std::move(steps);
    next_ = 0;
    return true;
}

bool ScriptRunner::readSteps(const json& doc, const std::string& label, std::vector<Step>& steps,
                             std::string& error) {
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
        std::string pointerLine, pointerError;
        if (const int kind = pointerStep(command, pointerLine, pointerError); kind != 0) {
            if (kind < 0) {
                error = where + ": " + pointerError;
                return false;
            }
            step.isConsole = true;
            step.consoleLine = pointerLine;
        } else if (command.contains("console")) {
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
