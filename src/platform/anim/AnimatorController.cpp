#include "platform/anim/AnimatorController.h"

#include "platform/engine/FieldCodec.h"
#include "platform/engine/JsonFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace vyr {

using nlohmann::json;

// Scans in declaration order and compares names exactly, so case matters. The parser also calls
// this while the list is still growing, to detect a name declared twice.
int AnimatorController::findParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName)
            return int(i);
    return -1;
}

// A layer index out of range gives -1 just as an unknown name does, so callers cannot tell the two
// apart from the result.
int AnimatorController::findState(int layer, std::string_view stateName) const {
    if (layer < 0 || layer >= int(layers.size()))
        return -1;
    const auto& states = layers[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName)
            return int(i);
    return -1;
}

namespace {

// Transitions name their target state, which may stand later in the file: they are resolved
// once every state of the layer is known.
struct PendingTarget {
    // Points into a transition vector of the layer being read. It stays valid only because the
    // layer, state and transition vectors are each resized to their final size before their
    // elements are parsed; growing one later would leave it dangling.
    AnimatorTransition* transition;
    std::string target;
    // Where the "to" value stood in the file, kept so that an unknown name found at the end of the
    // layer is still reported at its own place.
    std::string pointer;
};

// Each reading method takes a JSON value, its pointer for messages and the object to fill, and
// returns false as soon as something is wrong. Callers must pass that false straight up, since
// what has been filled so far may be incomplete.
struct Parser : JsonErrors {
    AnimatorController& out;

    // Unknown keys are errors, so a misspelled option is reported instead of silently keeping its
    // default. The keys text is only shown in the message and must be updated by hand when a
    // caller accepts another key.
    bool unknownKey(const std::string& pointer, const std::string& key, const char* keys) {
        return fail(pointer + "/" + key, "unknown key \"" + key + "\"; expected " + keys);
    }

    // Refusing empty strings lets callers treat an empty result as "key not given", as the checks
    // for a missing name, function or parameter do. The type test comes first because get_ref
    // throws on a value that is not a string.
    bool readString(const json& v, const std::string& ptr, std::string& s) {
        if (!v.is_string() || v.get_ref<const std::string&>().empty())
            return expected(ptr, "a non-empty string", v);
        s = v.get<std::string>();
        return true;
    }
    // Takes integers as well as fractions, so 1 and 1.0 both read as 1.0f. On failure the target
    // keeps its value.
    bool readNumber(const json& v, const std::string& ptr, float& f) {
        if (!v.is_number())
            return expected(ptr, "a number", v);
        f = v.get<float>();
        return true;
    }
    bool readBool(const json& v, const std::string& ptr, bool& b) {
        if (!v.is_boolean())
            return expected(ptr, "true or false", v);
        b = v.get<bool>();
        return true;
    }

    // "name" is accepted but not stored here. "parameters" may be left out, but then every
    // condition fails, as there is no parameter it could name.
    bool document(const json& doc) {
        if (!doc.is_object())
            return expected("", "a controller object {\"parameters\": [...], \"layers\": [...]}",
                            doc);
        for (auto& [key, value] : doc.items())
            if (key != "name" && key != "parameters" && key != "layers")
                return unknownKey("", key, "name, parameters, layers");
        // Conditions name parameters, so they are read first whatever the order of the file.
        if (doc.contains("parameters") && !parameters(doc.at("parameters"), "/parameters"))
            return false;
        if (!doc.contains("layers"))
            return fail("", "missing \"layers\": a controller needs at least one layer");
        return layers(doc.at("layers"), "/layers");
    }

    // The position in this array becomes the index that conditions store, so file order is kept.
    bool parameters(const json& list, const std::string& ptr) {
        out.parameters.clear();
        if (!list.is_array())
            return expected(ptr, "an array of parameters", list);
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = ptr + "/" + std::to_string(i);
            const json& v = list[i];
            if (!v.is_object())
                return expected(p, "a parameter {\"name\", \"type\", \"default\"}", v);
            AnimatorParameter param;
            // The default can only be checked once the type is known, and "default" comes before
            // "type" because the JSON library iterates object keys in sorted order. The value is
            // therefore remembered here and read after the loop.
            const json* def = nullptr;
            bool sawType = false;
            for (auto& [key, value] : v.items()) {
                if (key == "name") {
                    if (!readString(value, p + "/name", param.name))
                        return false;
                } else if (key == "type") {
                    sawType = true;
                    // A type that is not a string becomes empty text, which matches none of the
                    // names and ends in the same error as an unknown type.
                    std::string t = value.is_string() ? value.get<std::string>() : "";
                    if (t == "float")
                        param.type = AnimatorParameterType::Float;
                    else if (t == "int")
                        param.type = AnimatorParameterType::Int;
                    else if (t == "bool")
                        param.type = AnimatorParameterType::Bool;
                    else if (t == "trigger")
                        param.type = AnimatorParameterType::Trigger;
                    else
                        return expected(p + "/type", "\"float\", \"int\", \"bool\" or \"trigger\"",
                                        value);
                } else if (key == "default") {
                    def = &value;
                } else {
                    return unknownKey(p, key, "name, type, default");
                }
            }
            if (param.name.empty())
                return fail(p, "missing \"name\"");
            if (!sawType)
                return fail(p, "missing \"type\"");
            // The parameter is appended only after all its checks, so this search sees just the
            // earlier ones and the error points at the second declaration.
            if (out.findParameter(param.name) >= 0)
                return fail(p + "/name", "parameter \"" + param.name + "\" is declared twice");
            if (def && !defaultValue(*def, p + "/default", param))
                return false;
            out.parameters.push_back(std::move(param));
        }
        return true;
    }

    // Fills only the field that belongs to the parameter's type, which must already be set; the
    // other default fields keep their initial values.
    bool defaultValue(const json& v, const std::string& ptr, AnimatorParameter& param) {
        switch (param.type) {
        case AnimatorParameterType::Float: return readNumber(v, ptr, param.defaultFloat);
        case AnimatorParameterType::Int:
            // The test is on how the number is written: 2 is accepted, 2.0 is refused because the
            // JSON library stores it as a floating-point value.
            if (!v.is_number_integer())
                return expected(ptr, "an integer", v);
            param.defaultInt = v.get<int>();
            return true;
        case AnimatorParameterType::Bool: return readBool(v, ptr, param.defaultBool);
        case AnimatorParameterType::Trigger: return fail(ptr, "a trigger has no default");
        }
        return false;
    }

    // A layer's position in the array is its index in the controller, the one findState() takes.
    bool layers(const json& list, const std::string& ptr) {
        if (!list.is_array() || list.empty())
            return expected(ptr, "a non-empty array of layers", list);
        out.layers.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            if (!layer(list[i], ptr + "/" + std::to_string(i), out.layers[i]))
                return false;
        return true;
    }

    // Reads the keys first and resolves names last, because the entry and the transition targets
    // may refer to any state of the layer. Without "entry" the layer starts in state 0, the first
    // one listed.
    bool layer(const json& v, const std::string& ptr, AnimatorLayer& layer) {
        if (!v.is_object())
            return expected(ptr, "a layer {\"name\", \"entry\", \"states\", \"anyState\"}", v);
        std::vector<PendingTarget> targets;
        std::string entry;
        std::string entryPtr;
        // Parsed after the loop, so a layer without states is reported before any problem inside
        // its any-state transitions.
        const json* anyState = nullptr;
        for (auto& [key, value] : v.items()) {
            if (key == "name") {
                if (!readString(value, ptr + "/name", layer.name))
                    return false;
            } else if (key == "entry") {
                entryPtr = ptr + "/entry";
                if (!readString(value, entryPtr, entry))
                    return false;
            } else if (key == "states") {
                if (!states(value, ptr + "/states", layer, targets))
                    return false;
            } else if (key == "anyState") {
                anyState = &value;
            } else {
                return unknownKey(ptr, key, "name, entry, states, anyState");
            }
        }
        // Covers both an absent key and an empty array, and guarantees that the default entry
        // index 0 refers to a real state.
        if (layer.states.empty())
            return fail(ptr, "missing \"states\": a layer needs at least one state");
        if (anyState) {
            std::string p = ptr + "/anyState";
            if (!anyState->is_array())
                return expected(p, "an array of transitions", *anyState);
            // Sized once before parsing, since transition() keeps pointers to the elements.
            layer.anyState.resize(anyState->size());
            for (size_t i = 0; i < anyState->size(); ++i)
                if (!transition((*anyState)[i], p + "/" + std::to_string(i), true,
                                layer.anyState[i], targets))
                    return false;
        }
        // At most one state can match, because states() has already refused duplicate names.
        auto find = [&](const std::string& name) {
            for (size_t s = 0; s < layer.states.size(); ++s)
                if (layer.states[s].name == name)
                    return int(s);
            return -1;
        };
        // An empty string means the key was absent, as readString() does not let an empty value
        // through.
        if (!entry.empty()) {
            layer.entry = find(entry);
            if (layer.entry < 0)
                return fail(entryPtr, "no state named \"" + entry + "\" in this layer");
        }
        // Resolves the states' own transitions and the any-state ones together. With states Idle,
        // Run and Jump, a "to" of "Jump" stores target 2.
        for (auto& t : targets) {
            t.transition->target = find(t.target);
            if (t.transition->target < 0)
                return fail(t.pointer, "no state named \"" + t.target + "\" in this layer");
        }
        return true;
    }

    bool states(const json& list, const std::string& ptr, AnimatorLayer& layer,
                std::vector<PendingTarget>& targets) {
        if (!list.is_array())
            return expected(ptr, "an array of states", list);
        // Must happen before the first state is parsed and not again afterwards: pending targets
        // point into the transitions held by these elements.
        layer.states.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = ptr + "/" + std::to_string(i);
            if (!state(list[i], p, layer.states[i], targets))
                return false;
            // Compares each state with the earlier ones only, which covers every pair once: four
            // states take at most six comparisons. It runs after state(), which guarantees that
            // the name is set.
            for (size_t j = 0; j < i; ++j)
                if (layer.states[j].name == layer.states[i].name)
                    return fail(p + "/name",
                                "state \"" + layer.states[i].name + "\" is declared twice");
        }
        return true;
    }

    // Keys that are left out keep the defaults of AnimatorState, so a state with only a name lasts
    // one second at speed 1 and does not loop. The name is the only key a state must have.
    bool state(const json& v, const std::string& ptr, AnimatorState& s,
               std::vector<PendingTarget>& targets) {
        if (!v.is_object())
            return expected(ptr, "a state {\"name\", \"length\", \"loop\", \"speed\", ...}", v);
        for (auto& [key, value] : v.items()) {
            std::string p = ptr + "/" + key;
            if (key == "name") {
                if (!readString(value, p, s.name))
                    return false;
            } else if (key == "length") {
                if (!readNumber(value, p, s.length))
                    return false;
                // A length of 0 is refused along with negative ones, whereas the speed below may
                // be 0.
                if (!(s.length > 0))
                    return fail(p, "expected a clip length above 0 seconds");
            } else if (key == "loop") {
                if (!readBool(value, p, s.loop))
                    return false;
            } else if (key == "speed") {
                if (!readNumber(value, p, s.speed))
                    return false;
                if (s.speed < 0)
                    return fail(p, "expected a speed of 0 or more");
            } else if (key == "transitions") {
                if (!value.is_array())
                    return expected(p, "an array of transitions", value);
                s.transitions.resize(value.size());
                for (size_t i = 0; i < value.size(); ++i)
                    if (!transition(value[i], p + "/" + std::to_string(i), false, s.transitions[i],
                                    targets))
                        return false;
            } else if (key == "events") {
                if (!events(value, p, s))
                    return false;
            } else {
                return unknownKey(ptr, key, "name, length, loop, speed, transitions, events");
            }
        }
        if (s.name.empty())
            return fail(ptr, "missing \"name\"");
        return true;
    }

    // Shared by both kinds of transition; fromAny only decides whether "canTransitionToSelf" is a
    // known key. The target index stays at its default 0 until layer() resolves the name, so it
    // means nothing before then.
    bool transition(const json& v, const std::string& ptr, bool fromAny, AnimatorTransition& t,
                    std::vector<PendingTarget>& targets) {
        if (!v.is_object())
            return expected(ptr, "a transition {\"to\", \"conditions\", \"exitTime\", ...}", v);
        bool sawTarget = false;
        for (auto& [key, value] : v.items()) {
            std::string p = ptr + "/" + key;
            if (key == "to") {
                std::string name;
                if (!readString(value, p, name))
                    return false;
                targets.push_back({&t, std::move(name), p});
                sawTarget = true;
            } else if (key == "conditions") {
                if (!value.is_array())
                    return expected(p, "an array of conditions", value);
                // An empty array is allowed here, but it counts as having no conditions in the
                // check at the end.
                t.conditions.resize(value.size());
                for (size_t i = 0; i < value.size(); ++i)
                    if (!condition(value[i], p + "/" + std::to_string(i), t.conditions[i]))
                        return false;
            } else if (key == "exitTime") {
                if (!readNumber(value, p, t.exitTime))
                    return false;
                if (t.exitTime < 0)
                    return fail(p, "expected a normalised exit time of 0 or more");
                // The flag tells an explicit exit time of 0 from none at all, as both leave
                // exitTime at 0. There is no upper limit, so 1.5 is accepted too.
                t.hasExitTime = true;
            } else if (key == "duration") {
                if (!readNumber(value, p, t.duration))
                    return false;
                if (t.duration < 0)
                    return fail(p, "expected a duration of 0 or more seconds");
            } else if (key == "offset") {
                if (!readNumber(value, p, t.offset))
                    return false;
                if (t.offset < 0)
                    return fail(p, "expected a normalised offset of 0 or more");
            } else if (key == "canTransitionToSelf" && fromAny) {
                if (!readBool(value, p, t.canTransitionToSelf))
                    return false;
            } else {
                return unknownKey(ptr, key,
                                  fromAny ? "to, conditions, exitTime, duration, offset, "
                                            "canTransitionToSelf"
                                          : "to, conditions, exitTime, duration, offset");
            }
        }
        if (!sawTarget)
            return fail(ptr, "missing \"to\"");
        // With neither of the two, nothing would say when the transition is to happen.
        if (t.conditions.empty() && !t.hasExitTime)
            return fail(ptr, "a transition needs conditions, an exit time or both");
        return true;
    }

    // Collects the three keys first and checks them afterwards, because the modes allowed and the
    // need for a threshold depend on the type of the parameter. The parameter list must be
    // complete by now.
    bool condition(const json& v, const std::string& ptr, AnimatorCondition& c) {
        if (!v.is_object())
            return expected(ptr, "a condition {\"parameter\", \"mode\", \"threshold\"}", v);
        std::string name;
        std::string mode;
        bool sawThreshold = false;
        for (auto& [key, value] : v.items()) {
            std::string p = ptr + "/" + key;
            if (key == "parameter") {
                if (!readString(value, p, name))
                    return false;
            } else if (key == "mode") {
                if (!readString(value, p, mode))
                    return false;
            } else if (key == "threshold") {
                if (!readNumber(value, p, c.threshold))
                    return false;
                sawThreshold = true;
            } else {
                return unknownKey(ptr, key, "parameter, mode, threshold");
            }
        }
        if (name.empty())
            return fail(ptr, "missing \"parameter\"");
        c.parameter = out.findParameter(name);
        if (c.parameter < 0)
            return fail(ptr + "/parameter", "no parameter named \"" + name + "\"");
        AnimatorParameterType type = out.parameters[size_t(c.parameter)].type;
        bool number = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        // Bool and trigger conditions default to "if". A numeric one has no default: its mode
        // stays empty, matches nothing below and is reported at the condition itself, as there is
        // no mode value to point at.
        if (mode.empty())
            mode = number ? "" : "if";
        // Only used in the error message; it has to agree with the chain of tests below.
        const char* allowed = type == AnimatorParameterType::Float ? "\"greater\" or \"less\""
                              : type == AnimatorParameterType::Int
                                  ? "\"greater\", \"less\", \"equals\" or \"notEqual\""
                              : type == AnimatorParameterType::Bool ? "\"if\" or \"ifNot\""
                                                                    : "\"if\"";
        std::string modePtr = ptr + "/mode";
        // Each test pairs a mode with the types that support it, so a known mode on the wrong type
        // also ends in the error. For a float parameter, "equals" fails with a message that offers
        // "greater" or "less".
        if (mode == "greater" && number)
            c.mode = ConditionMode::Greater;
        else if (mode == "less" && number)
            c.mode = ConditionMode::Less;
        else if (mode == "equals" && type == AnimatorParameterType::Int)
            c.mode = ConditionMode::Equals;
        else if (mode == "notEqual" && type == AnimatorParameterType::Int)
            c.mode = ConditionMode::NotEqual;
        else if (mode == "if" && !number)
            c.mode = ConditionMode::If;
        else if (mode == "ifNot" && type == AnimatorParameterType::Bool)
            c.mode = ConditionMode::IfNot;
        else
            return fail(mode.empty() ? ptr : modePtr,
                        std::string("expected mode ") + allowed + " for parameter \"" + name +
                            "\"" + (mode.empty() ? "" : ", got \"" + mode + "\""));
        // Reading 0 for a forgotten threshold would give a valid but unintended condition, so
        // numeric conditions must state it.
        if (number && !sawThreshold)
            return fail(ptr, "missing \"threshold\" for parameter \"" + name + "\"");
        if (!number && sawThreshold)
            return fail(ptr + "/threshold", "a bool or trigger condition takes no threshold");
        // Thresholds are stored as float for both numeric types, so whole numbers are checked by
        // value: 2 and 2.0 pass, while 2.5 differs from its floor of 2 and is refused.
        if (type == AnimatorParameterType::Int && c.threshold != std::floor(c.threshold))
            return fail(ptr + "/threshold", "expected an integer threshold for an int parameter");
        return true;
    }

    // Every event needs a time and a function; the argument is optional and keeps its default when
    // left out.
    bool events(const json& list, const std::string& ptr, AnimatorState& s) {
        if (!list.is_array())
            return expected(ptr, "an array of events", list);
        s.events.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = ptr + "/" + std::to_string(i);
            const json& v = list[i];
            AnimationEvent& e = s.events[i];
            if (!v.is_object())
                return expected(p, "an event {\"time\", \"function\", \"argument\"}", v);
            bool sawTime = false;
            for (auto& [key, value] : v.items()) {
                std::string kp = p + "/" + key;
                if (key == "time") {
                    if (!readNumber(value, kp, e.time))
                        return false;
                    if (e.time < 0 || e.time > 1)
                        return fail(kp, "expected a normalised time from 0 to 1");
                    sawTime = true;
                } else if (key == "function") {
                    if (!readString(value, kp, e.function))
                        return false;
                } else if (key == "argument") {
                    if (!argument(value, kp, e.argument))
                        return false;
                } else {
                    return unknownKey(p, key, "time, function, argument");
                }
            }
            if (!sawTime)
                return fail(p, "missing \"time\"");
            if (e.function.empty())
                return fail(p, "missing \"function\"");
        }
        // Stable, so events with the same time keep their file order: A at 0.5, B at 0.2 and C at
        // 0.5 become B, A, C. Sorting waits until all events are read, because error pointers use
        // the positions in the file.
        std::stable_sort(
            s.events.begin(), s.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return true;
    }

    // The integer test must come before the general number test, which is true for integers as
    // well. Numbers fill both numeric fields: 3 gives i = 3 and f = 3.0, while 2.7 gives f = 2.7
    // and i = 2, cut towards zero. Null, arrays and objects are refused.
    bool argument(const json& v, const std::string& ptr, OpArg& a) {
        if (v.is_number_integer()) {
            a.kind = ArgKind::Int;
            a.i = v.get<int>();
            a.f = float(a.i);
        } else if (v.is_number()) {
            a.kind = ArgKind::Float;
            a.f = v.get<float>();
            a.i = int(a.f);
        } else if (v.is_string()) {
            a.kind = ArgKind::String;
            a.s = v.get<std::string>();
        } else if (v.is_boolean()) {
            a.kind = ArgKind::Bool;
            a.b = v.get<bool>();
        } else {
            return expected(ptr, "a number, a string or true/false", v);
        }
        return true;
    }
};

} // namespace

bool parseAnimatorController(std::string_view text, const std::string& file,
                             AnimatorController& out, std::string& error) {
    json doc;
    if (!parseJsonText(text, file, doc, error))
        return false;
    out = AnimatorController{};
    out.file = file;
    Parser p{{file, error}, out};
    if (!readJsonValues(file, error, [&] { return p.document(doc); })) {
        out = AnimatorController{};
        return false;
    }
    return true;
}

} // namespace vyr
