#include "platform/app/StateDump.h"

#include "platform/ads/AdsService.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/WidgetDump.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

namespace vyr {

using nlohmann::json;

namespace {

// Maps each live component that has type info to its fields. The count per type name keeps keys
// apart: three components of type T become T, T#2 and T#3 in component order.
json componentsOf(GameObject& o) {
    json out = json::object();
    std::map<std::string, int> seen;
    for (const auto& c : o.components()) {
        if (!c->alive() || !c->typeInfo())
            continue;
        // A second component of one type gets "Type#2", and so on.
        std::string key(c->typeName());
        int n = ++seen[key];
        if (n > 1)
            key += "#" + std::to_string(n);
        json fields = json::object();
        // Indexing by the field's name creates the entry, and the field's codec writes the value
        // straight into it.
        c->typeInfo()->forEachField(
            [&](const FieldInfo& f) { f.codec->write(f.access(*c), fields[f.name]); });
        out[key] = std::move(fields);
    }
    return out;
}

// Every joint, switched off ones too: a ragdoll's health at a glance, and which joints broke.
json jointsOf(World& world) {
    std::vector<Joint*> joints;
    world.findObjectsOfType(joints, true);
    json out = json::array();
    for (Joint* j : joints) {
        json connected = nullptr;
        if (RigidBody* body = j->connectedBody.get())
            connected = body->gameObject().path();
        out.push_back({{"path", j->gameObject().path()},
                       {"type", std::string(j->kindName())},
                       {"connectedBody", std::move(connected)},
                       {"broken", j->broken},
                       {"held", j->isHeld()}});
    }
    return out;
}

} // namespace

void buildStateDump(World& world, json& out) {
    out = json::object();
    out["scene"] = world.scenes().activeSceneName();
    out["frame"] = world.time().frameCount();
    out["time"] = world.time().timeAsDouble();
    out["realtime"] = world.time().unscaledTimeAsDouble();
    json objects = json::array();
    world.forEachObject(
        [&](GameObject& o) {
            Vector3 p = o.transform().position();
            objects.push_back({{"path", o.path()},
                               {"active", o.activeInHierarchy()},
                               {"tag", o.tag()},
                               {"layer", o.layer()},
                               {"position", {double(p.x), double(p.y), double(p.z)}},
                               {"components", componentsOf(o)}});
        },
        true);
    out["objects"] = std::move(objects);
    out["joints"] = jointsOf(world);
    json profile = json::object();
    if (Prefs* prefs = world.services().get<Prefs>()) {
        prefs->forEach([&](const std::string& key, const PrefValue& v) {
            switch (v.type) {
            case PrefType::Int: profile[key] = {{"type", "int"}, {"value", v.i}}; break;
            case PrefType::Float: profile[key] = {{"type", "float"}, {"value", double(v.f)}}; break;
            case PrefType::String: profile[key] = {{"type", "string"}, {"value", v.s}}; break;
            }
        });
    }
    out["profile"] = std::move(profile);
    // This run's ads calls and analytics events in order; "args" as recorded. "event" is the
    // name tools written against the first form of the dump ({"time", "event"}) read.
    json analytics = json::array();
    if (AdsService* ads = world.services().get<AdsService>()) {
        for (const AnalyticsRecord& r : ads->analytics())
            analytics.push_back({{"time", r.time},
                                 {"realtime", r.realtime},
                                 {"event", r.event},
                                 {"call", r.call},
                                 {"args", json::parse(r.args)}});
    }
    out["analytics"] = std::move(analytics);
    dumpWidgets(world, out["widgets"]);
    out["warnings"] = log::warnings();
}

bool writeStateDump(World& world, const std::string& file, std::string& error) {
    json doc;
    // The document is built before the file is opened, so an exception while building leaves an
    // existing dump untouched.
    buildStateDump(world, doc);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = "cannot write the state dump to " + file;
        return false;
    }
    f << doc.dump(2) << '\n';
    // Buffered output may fail only when it is flushed, so the stream is closed first and its
    // state checked afterwards.
    f.close();
    if (!f) {
        error = "writing the state dump to " + file + " failed";
        return false;
    }
    return true;
}

} // namespace vyr
