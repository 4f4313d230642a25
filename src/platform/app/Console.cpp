#include "platform/app/Console.h"

#include "platform/app/StateDump.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/kits/traffic/PopulationCounter.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vyr {

using nlohmann::json;

namespace {

// Console values take effect at once: references resolve against the live world.
class ImmediateContext final : public LoadContext {
public:
    // holder is the object whose field is being set, and relative paths start from it. Both
    // references must outlive the context, which setField ensures by using it for a single read.
    ImmediateContext(World& world, GameObject& holder)
        : world_(world)
        , holder_(holder) {}

    // Resolves at once instead of queuing. There is no return value, so a failure is left in
    // error_, which setField has to check after the read.
    void deferReference(std::string path, void* field, Assign assign) override {
        GameObject* target = nullptr;
        // The rfind calls with position 0 are "starts with" tests. "./Door" and "../Lamp" are
        // searched from the holder, while "Door" is searched in the whole world.
        if (path == "." || path.rfind("./", 0) == 0 || path.rfind("..", 0) == 0) {
            Transform* t = holder_.transform().find(path);
            target = t ? &t->gameObject() : nullptr;
        } else {
            target = world_.find(path);
        }
        if (!target) {
            error_ = "no object at \"" + path + "\"";
            return;
        }
        // assign receives error_ as well, so a message it writes there reaches setField the same
        // way.
        assign(field, target, error_);
    }
    const Template* findTemplate(std::string_view name, std::string& error) override {
        return world_.scenes().templates().get(name, error);
    }
    const std::string& error() const { return error_; }

private:
    World& world_;
    GameObject& holder_;
    std::string error_;
};

// A finite number that a float holds: "nan", "inf" and 1e39 (which a float rounds to infinity)
// are no numbers here, so no command takes them silently.
bool parseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !mathf::fitsFloat(v))
        return false;
    out = float(v);
    return true;
}

// Whether a JSON value holds a number that no float field can hold.
bool holdsUnfitNumber(const json& value) {
    if (value.is_number_float())
        return !mathf::fitsFloat(value.get<double>());
    if (value.is_structured())
        for (const json& item : value)
            if (holdsUnfitNumber(item))
                return true;
    return false;
}

// Teleports stay where physics and the camera still work in single precision; the city is a
// few kilometres across.
constexpr float worldReach = 100000.0f;
// Beyond this the game would be a slide show or stand still in all but name.
constexpr float maxTimeScale = 100.0f;

// The object at path and its component named by "<Component>.<member>", as the call, set and
// get commands address them.
struct MemberTarget {
    // Filled step by step, so the pointers may be relied on only after resolveMember has returned
    // true.
    GameObject* object = nullptr;
    Component* component = nullptr;
    std::string member;
};

// Does not check that the member exists: fields and operations are looked up separately, so the
// caller does that for the kind it wants.
bool resolveMember(World& world, const std::string& path, const std::string& qualified,
                   MemberTarget& out, std::string& error) {
    out.object = world.find(path);
    if (!out.object) {
        error = "no object at \"" + path + "\"";
        return false;
    }
    // Splits at the last dot, so a type name may contain dots itself: "A.B.open" gives type "A.B"
    // and member "open".
    size_t dot = qualified.rfind('.');
    // Refuses a missing dot, a leading one as in ".open" and a trailing one as in "Door.", so
    // neither part can be empty.
    if (dot == std::string::npos || dot == 0 || dot + 1 == qualified.size()) {
        error = "expected <Component>.<name>, got \"" + qualified + "\"";
        return false;
    }
    std::string type = qualified.substr(0, dot);
    out.member = qualified.substr(dot + 1);
    out.component = out.object->getComponent(type);
    if (!out.component) {
        error = "\"" + out.object->path() + "\" has no " + type;
        return false;
    }
    return true;
}

// A null result comes with error filled in. Otherwise target holds the object and component the
// field belongs to.
const FieldInfo* resolveField(World& world, const std::string& path, const std::string& qualified,
                              MemberTarget& target, std::string& error) {
    if (!resolveMember(world, path, qualified, target, error))
        return nullptr;
    const FieldInfo* field = target.component->typeInfo()->findField(target.member);
    if (!field)
        error =
            std::string(target.component->typeName()) + " has no field \"" + target.member + "\"";
    return field;
}

} // namespace

// Always gives false, so a handler can report and leave in one return statement.
bool Console::fail(std::string message) {
    output_ = std::move(message);
    log::warn("console: {}", output_);
    return false;
}

// An empty message is not logged, but it still replaces the output of the command before.
bool Console::ok(std::string message) {
    output_ = std::move(message);
    if (!output_.empty())
        log::info("console: {}", output_);
    return true;
}

// Only spaces separate words. A quote counts only at the start of a word and there is no escape
// for one inside, so "Big Door" in quotes is one word, and an empty pair of quotes gives an empty
// word.
bool Console::tokenize(std::string_view line, std::vector<std::string>& out, std::string& error) {
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        // Reached when the line ends in spaces; without it an empty word would be added.
        if (i >= line.size())
            break;
        std::string word;
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "unterminated quote";
                return false;
            }
            // For a quoted ab at the start of the line, i is 0 and close is 3: two characters are
            // taken from position 1, and scanning goes on at 4, past the quote.
            word = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t end = line.find(' ', i);
            if (end == std::string_view::npos)
                end = line.size();
            word = std::string(line.substr(i, end - i));
            i = end;
        }
        out.push_back(std::move(word));
    }
    return true;
}

bool Console::execute(std::string_view line) {
    std::vector<std::string> args;
    std::string error;
    if (!tokenize(line, args, error))
        return fail(error + " in \"" + std::string(line) + "\"");
    if (args.empty())
        return fail("empty command");
    const std::string& cmd = args[0];
    if (cmd == "teleport")
        return teleport(args);
    if (cmd == "call")
        return call(args);
    if (cmd == "set")
        return setField(args);
    if (cmd == "get")
        return getField(args);
    if (cmd == "pref")
        return pref(args);
    if (cmd == "timescale")
        return timescale(args);
    if (cmd == "population")
        return population(args);
    if (cmd == "load")
        return load(args);
    if (cmd == "dump")
        return dump(args);
    if (cmd == "click" || cmd == "press" || cmd == "release" || cmd == "drag")
        return pointer(args);
    if (cmd == "log") {
        std::string text(line.substr(line.find("log") + 3));
        if (!text.empty() && text.front() == ' ')
            text.erase(0, 1);
        log::info("{}", text);
        output_ = text;
        return true;
    }
    return fail(
        "unknown command \"" + cmd +
        "\"; commands: teleport, call, set, get, pref, timescale, population, load, dump, log, "
        "click, press, release, drag");
}

bool Console::teleport(const std::vector<std::string>& args) {
    if (args.size() != 3 && args.size() != 5)
        return fail("usage: teleport <path> <x> <y> <z> | teleport <path> <target-path>");
    GameObject* o = world_.find(args[1]);
    if (!o)
        return fail("no object at \"" + args[1] + "\"");
    Vector3 to;
    if (args.size() == 3) {
        GameObject* target = world_.find(args[2]);
        if (!target)
            return fail("no object at \"" + args[2] + "\"");
        to = target->transform().position();
    } else if (!parseFloat(args[2], to.x) || !parseFloat(args[3], to.y) ||
               !parseFloat(args[4], to.z)) {
        return fail("teleport: expected three numbers for the position");
    } else if (std::fabs(to.x) > worldReach || std::fabs(to.y) > worldReach ||
               std::fabs(to.z) > worldReach) {
        return fail(fmt::format("teleport: ({}, {}, {}) is beyond the world's reach of {} m", to.x,
                                to.y, to.z, worldReach));
    }
    o->transform().setPosition(to);
    return ok(fmt::format("{} at ({}, {}, {})", o->path(), to.x, to.y, to.z));
}

bool Console::call(const std::vector<std::string>& args) {
    if (args.size() != 3 && args.size() != 4)
        return fail("usage: call <path> <Component>.<operation> [argument]");
    MemberTarget target;
    std::string error;
    if (!resolveMember(world_, args[1], args[2], target, error))
        return fail(error);
    Component& c = *target.component;
    const OperationInfo* op = c.typeInfo()->findOperation(target.member);
    if (!op)
        return fail(std::string(c.typeName()) + " has no operation \"" + target.member + "\"");
    if (op->argument != ArgKind::None && args.size() != 4)
        return fail(args[2] + " needs an argument");
    float number = 0;
    if (op->argument == ArgKind::Float && args.size() == 4 && !parseFloat(args[3], number))
        return fail(args[2] + ": expected a number, got \"" + args[3] + "\"");
    OpArg arg;
    if (!parseOpArg(op->argument, args.size() == 4 ? args[3] : std::string(), arg, error))
        return fail(args[2] + ": " + error);
    op->call(c, arg);
    return ok("called " + args[2] + " on " + target.object->path());
}

bool Console::setField(const std::vector<std::string>& args) {
    if (args.size() != 4)
        return fail("usage: set <path> <Component>.<field> <value>");
    MemberTarget target;
    std::string error;
    const FieldInfo* field = resolveField(world_, args[1], args[2], target, error);
    if (!field)
        return fail(error);
    // A value is JSON ("3", "[1, 2, 3]", "true", "null"); anything else is taken as text. A text
    // field takes the word as it is, since the quotes that would make "42" a JSON string are
    // the console's own.
    json value = field->codec == CodecOf<std::string>::get() ? json(args[3])
                                                             : json::parse(args[3], nullptr, false);
    if (value.is_discarded())
        value = args[3];
    if (holdsUnfitNumber(value))
        return fail(args[2] + ": " + args[3] + " holds a number beyond what a float can hold");
    ImmediateContext ctx(world_, *target.object);
    if (!field->codec->read(value, field->access(*target.component), ctx, error) ||
        !ctx.error().empty())
        return fail(args[2] + ": " + (error.empty() ? ctx.error() : error));
    // A component that keeps its fields in range (a camera's lens) checks the new value.
    if (const OperationInfo* validate = target.component->typeInfo()->findOperation("OnValidate");
        validate && validate->argument == ArgKind::None)
        validate->call(*target.component, OpArg{});
    return ok(args[2] + " = " + value.dump());
}

bool Console::getField(const std::vector<std::string>& args) {
    if (args.size() != 3)
        return fail("usage: get <path> <Component>.<field>");
    MemberTarget target;
    std::string error;
    const FieldInfo* field = resolveField(world_, args[1], args[2], target, error);
    if (!field)
        return fail(error);
    json out;
    // Uses the same codec as setField, in the other direction, so the reply is in JSON form.
    field->codec->write(field->access(*target.component), out);
    return ok(out.dump());
}

bool Console::pref(const std::vector<std::string>& args) {
    Prefs* prefs = world_.services().get<Prefs>();
    if (!prefs)
        return fail("pref: there is no profile");
    if (args.size() == 3 && args[1] == "get") {
        const std::string& key = args[2];
        // An absent key counts as success, so a script can ask about one without a failed command.
        if (!prefs->hasKey(key))
            return ok(key + " is absent");
        std::string text;
        // Goes through the entries because the type of the key is not known beforehand. The return
        // inside only skips an entry; it does not end the walk.
        prefs->forEach([&](const std::string& k, const PrefValue& v) {
            if (k != key)
                return;
            switch (v.type) {
            case PrefType::Int: text = "int " + std::to_string(v.i); break;
            // The float is widened to double before printing, so a stored 0.1 shows as
            // 0.10000000149011612.
            case PrefType::Float: text = "float " + json(double(v.f)).dump(); break;
            // Written as a JSON string, so quotes and control characters are escaped and an empty
            // value is still visible.
            case PrefType::String: text = "string " + json(v.s).dump(); break;
            }
        });
        return ok(key + " = " + text);
    }
    if (args.size() == 3 && args[1] == "delete") {
        prefs->deleteKey(args[2]);
        return ok("deleted " + args[2]);
    }
    if (args.size() == 5 && args[1] == "set") {
        const std::string& key = args[2];
        const std::string& type = args[3];
        const std::string& value = args[4];
        if (type == "int") {
            int32_t v = 0;
            // from_chars takes no leading space or plus sign. "12x" leaves end before the last
            // character, and 3000000000 sets ec because it does not fit 32 bits; both are refused
            // before the profile is touched.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            if (ec != std::errc() || end != value.data() + value.size())
                return fail("pref set: \"" + value + "\" is not a 32-bit integer");
            prefs->setInt(key, v);
        } else if (type == "float") {
            float v = 0;
            if (!parseFloat(value, v))
                return fail("pref set: \"" + value + "\" is not a number");
            prefs->setFloat(key, v);
        } else if (type == "string") {
            prefs->setString(key, value);
        } else {
            return fail("pref set: the type must be int, float or string");
        }
        return ok(key + " set");
    }
    return fail("usage: pref get <key> | pref set <key> int|float|string <value> | "
                "pref delete <key>");
}

bool Console::timescale(const std::vector<std::string>& args) {
    float v = 0;
    if (args.size() != 2 || !parseFloat(args[1], v) || v < 0 || v > maxTimeScale)
        return fail(fmt::format("usage: timescale <number from 0 to {}>", maxTimeScale));
    world_.time().setTimeScale(v);
    return ok(fmt::format("time scale {}", v));
}

bool Console::population(const std::vector<std::string>& args) {
    float v = 0;
    if (args.size() != 2 || !parseFloat(args[1], v) || !PopulationCounter::validFactor(v))
        return fail(
            fmt::format("usage: population <factor from 0 to {}>", PopulationCounter::maxFactor));
    // Kept for a manager that wakes later (the next scene load) as well as given to this one.
    PopulationCounter::requestedFactor = v;
    if (PopulationCounter* counter = world_.services().get<PopulationCounter>())
        counter->setPopulationFactor(v);
    return ok(fmt::format("population factor {}", v));
}

bool Console::load(const std::vector<std::string>& args) {
    if (args.size() != 2)
        return fail("usage: load <scene>");
    // Goes through loadScene, not the loadSceneNow that setUp uses for the first scene, and the
    // reply says "loading" accordingly.
    if (!world_.scenes().loadScene(args[1]))
        return fail("no scene \"" + args[1] + "\" in the build list");
    return ok("loading " + args[1]);
}

bool Console::pointer(const std::vector<std::string>& args) {
    UiSystem* ui = world_.services().get<UiSystem>();
    if (!ui)
        return fail(args[0] + ": there is no user interface");
    std::string message;
    // message serves both outcomes: the reason when the command is refused, the reply when it is
    // accepted.
    if (!ui->script().command(args, message))
        return fail(message);
    return ok(message);
}

bool Console::dump(const std::vector<std::string>& args) {
    if (args.size() != 2)
        return fail("usage: dump <file>");
    std::string error;
    // The same writer as --dump uses at the end of a run, so a state taken midway can be compared
    // with the final one.
    if (!writeStateDump(world_, args[1], error))
        return fail(error);
    return ok("state written to " + args[1]);
}

} // namespace vyr
