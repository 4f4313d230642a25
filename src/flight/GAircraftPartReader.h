#pragma once
// What the discovery passes share: a reader of one child's name that applies "_key:value_"
// properties to part fields and logs each one found, and the helpers the passes have in common.
// Only the GAircraftAssembly*.cpp files use it.

#include "flight/GAircraft.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/LineRenderer.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <string_view>

namespace vyr {

class RigidBody;

// The child's line renderer, added when it has none.
LineRenderer* ensureLineRenderer(GameObject& child);

inline bool contains(std::string_view name, std::string_view token) {
    return name.find(token) != std::string_view::npos;
}

// The keys of each labeled part kind (GAircraftAssemblyKeys.cpp, GAircraftAssemblyDrives.cpp).
class PartReader;
void readSurface(PartReader& reader, SurfaceParams& surface);
void readPivot(PartReader& reader, PivotParams& pivot);
void readDrive(PartReader& reader, DriveParams& drive);

// Spreads the body's mass over its colliders and the "_mass_" parts below the aircraft, which
// sets the body's inertia (GAircraftAssemblyMass.cpp); nothing changes without such parts.
void distributeMass(GAircraft& aircraft, RigidBody& body);

class PartReader {
public:
    PartReader(const GAircraft& aircraft, GameObject& object);

    std::string_view name() const { return object_.name(); }
    GameObject& object() const { return object_; }

    // A structural line ("x has GSurface"), through the aircraft being assembled.
    template <class... A>
    void logLine(fmt::format_string<A...> format, A&&... args) const {
        if (aircraft_.logging())
            aircraft_.log(fmt::format(format, std::forward<A>(args)...));
    }

    // Each reads "_key:value_" (key and name compared in lower case) and, when found, sets every
    // field given and logs "    <name> <key> is [<value>]"; whether it was found. Texts and
    // numbers log through the first aircraft that started, flags through this one.
    template <class... More>
    bool text(std::string_view key, std::string& field, More&... more) {
        std::string value;
        if (!find(key, value))
            return false;
        ((more = value), ...);
        field = std::move(value);
        logProperty(numberLog(), key, field);
        return true;
    }
    template <class... More>
    bool number(std::string_view key, float& field, More&... more) {
        float value = 0;
        if (!findNumber(key, value))
            return false;
        field = value;
        ((more = value), ...);
        logProperty(numberLog(), key, value);
        return true;
    }
    // A number rounded to the nearest integer, or truncated downwards with roundDown.
    bool integer(std::string_view key, int& field, bool roundDown = false);
    bool flag(std::string_view key, bool& field);
    // Whether "_key:" ... "_" is there at all.
    bool present(std::string_view key) const;

private:
    bool find(std::string_view key, std::string& value) const;
    bool findNumber(std::string_view key, float& value) const;
    const GAircraft& numberLog() const;
    template <class V>
    void logProperty(const GAircraft& through, std::string_view key, const V& value) const {
        if (through.logging())
            through.log(fmt::format("    {} {} is [{}]", name(), key, value));
    }

    const GAircraft& aircraft_;
    GameObject& object_;
    std::string lowerName_; // the name in lower case, made once for all its keys
};

} // namespace vyr
