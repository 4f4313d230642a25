/*
 * Forwards typed profile access to the Prefs service of the currently bound world. Each call looks
 * the service up again through one shared pointer, so a change of binding takes effect at the next
 * access. The shared pointer has no lock, which ties its use to a single thread.
 */
#include "core/GameProfile.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"

#include <cstdint>
#include <limits>

namespace vyr {
namespace {

// The world of the innermost live binding; the game runs one world at a time on the main thread.
World* boundWorld = nullptr;

// The profile, or null with one warning per cause: the game keeps running on defaults.
Prefs* profileOrWarn() {
    if (!boundWorld) {
        log::warnOnce("GameProfile.unbound",
                      "profile: no world is bound, profile reads give defaults and writes are "
                      "dropped");
        return nullptr;
    }
    Prefs* prefs = boundWorld->services().get<Prefs>();
    if (!prefs)
        log::warnOnce("GameProfile.noPrefs",
                      "profile: the world has no profile service, profile reads give defaults "
                      "and writes are dropped");
    return prefs;
}

} // namespace

// The same lookup as profileOrWarn but silent, for callers that handle a null themselves.
Prefs* GameProfile::prefs() {
    return boundWorld ? boundWorld->services().get<Prefs>() : nullptr;
}

World* GameProfile::world() {
    return boundWorld;
}

// previous_ is saved before the pointer is replaced. Binding A and then B makes B current, and
// ending B restores A, so bindings must end in reverse order and each world must outlive its
// binding.
GameProfile::Binding::Binding(World& world)
    : previous_(boundWorld) {
    boundWorld = &world;
}

GameProfile::Binding::~Binding() {
    boundWorld = previous_;
}

int GameProfile::getInt(std::string_view key, int fallback) {
    Prefs* p = profileOrWarn();
    return p ? p->getInt(key, fallback) : fallback;
}

float GameProfile::getFloat(std::string_view key, float fallback) {
    Prefs* p = profileOrWarn();
    return p ? p->getFloat(key, fallback) : fallback;
}

std::string GameProfile::getString(std::string_view key, std::string_view fallback) {
    Prefs* p = profileOrWarn();
    return p ? p->getString(key, fallback) : std::string(fallback);
}

// Without a profile this is false, the same answer as for an absent key, so callers that create
// missing keys try to and the write is dropped.
bool GameProfile::hasKey(std::string_view key) {
    Prefs* p = profileOrWarn();
    return p && p->hasKey(key);
}

void GameProfile::setInt(std::string_view key, int value) {
    if (Prefs* p = profileOrWarn())
        p->setInt(key, value);
}

void GameProfile::setFloat(std::string_view key, float value) {
    if (Prefs* p = profileOrWarn())
        p->setFloat(key, value);
}

void GameProfile::setString(std::string_view key, std::string_view value) {
    if (Prefs* p = profileOrWarn())
        p->setString(key, value);
}

int GameProfile::saturatingAdd(int a, int b) {
    // Overflowing a signed int is undefined, so the sum is made in 64 bits, where two ints always
    // fit: 2147483647 + 1 becomes 2147483648 and is returned as 2147483647.
    const int64_t sum = int64_t(a) + int64_t(b);
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(sum);
}

} // namespace vyr
