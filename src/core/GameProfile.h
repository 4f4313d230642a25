#pragma once
// The profile the game's static helpers read and write: the profile service of the world the game
// runs in. The program binds its world for the whole run, a test binds its own; with nothing bound
// reads give their defaults and writes are dropped, with one warning.

#include "platform/prefs/Prefs.h"

#include <string>
#include <string_view>

namespace vyr {

class World;

class GameProfile {
public:
    // The bound world's profile, or null (no world bound, or the world has no profile service).
    static Prefs* prefs();
    // The bound world (the ads service and scene loads of static code go through it), or null.
    static World* world();

    // Binds a world for the binding's lifetime; bindings nest and the previous one comes back.
    class Binding {
    public:
        explicit Binding(World& world);
        ~Binding();
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

    private:
        World* previous_;
    };

    // The writes of the scope reach the profile's file together or not at all: a first-run guard
    // and the values it guards, a mission's progress and its reward. Nothing when no profile is
    // bound.
    class Batch {
    public:
        Batch()
            : batch_(prefs()) {}

    private:
        PrefsBatch batch_;
    };

    // Typed access with the profile's own rules (absent keys read as the fallback).
    static int getInt(std::string_view key, int fallback = 0);
    static float getFloat(std::string_view key, float fallback = 0.0f);
    static std::string getString(std::string_view key, std::string_view fallback = {});
    static bool hasKey(std::string_view key);
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);

    // a + b held within the range of a stored integer, so a huge reward or fine cannot wrap a
    // counter around to the other sign.
    static int saturatingAdd(int a, int b);
};

} // namespace vyr
