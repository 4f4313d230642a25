#include "engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"

#include <fmt/core.h>

namespace vyr::test {

std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

void note(std::string entry) {
    journal().push_back(std::move(entry));
}

// Searching backwards from position 0 can match only at the start, so "A:" picks "A:Start" but not
// "BA:Start". The entries are copies and survive a later clearing of the journal.
std::vector<std::string> entriesOf(std::string_view prefix) {
    std::vector<std::string> out;
    for (const std::string& e : journal())
        if (e.rfind(prefix, 0) == 0)
            out.push_back(e);
    return out;
}

namespace {

// Indexed by Hook, so the names must stay in the enum's order. The assertion below compares only
// the counts and would not notice two names swapped.
constexpr const char* hookNames[] = {"Awake",  "OnEnable",   "Start",     "FixedUpdate",
                                     "Update", "LateUpdate", "OnDisable", "OnDestroy"};
static_assert(std::size(hookNames) == size_t(Hook::Count));

} // namespace

// Each hook has one slot: a second call replaces the earlier action, and an empty function removes
// it.
void Probe::on(Hook hook, std::function<void(Probe&)> action) {
    actions_[size_t(hook)] = std::move(action);
}

std::string Probe::name() const {
    return label.empty() ? gameObject().name() : label;
}

// logTicks silences only the entries of the three per-frame hooks; their actions still run. The
// entry is written before the action, so whatever the action triggers appears after it, as when
// A's FixedUpdate wakes C.
void Probe::hit(Hook hook) {
    const bool tick = hook == Hook::FixedUpdate || hook == Hook::Update || hook == Hook::LateUpdate;
    if (!tick || logTicks)
        note(name() + ":" + hookNames[size_t(hook)]);
    if (auto& action = actions_[size_t(hook)])
        action(*this);
}

void Probe::fire() {
    ++fired;
    note(name() + ":Fire");
}
void Probe::add(int amount) {
    note(fmt::format("{}:Add({})", name(), amount));
}
void Probe::scale(float factor) {
    note(fmt::format("{}:Scale({})", name(), factor));
}
void Probe::toggle(bool value) {
    note(fmt::format("{}:Toggle({})", name(), value));
}
void Probe::say(const std::string& words) {
    note(fmt::format("{}:Say({})", name(), words));
}

// The strings are the names that scene data uses, so renaming one breaks the scenes that mention
// it. fired is registered as state, apart from the settable fields.
void Probe::reflect(TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label)
        .field("logTicks", &Probe::logTicks)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("text", &Probe::text)
        .field("offset", &Probe::offset)
        .field("target", &Probe::target)
        .field("targetTransform", &Probe::targetTransform)
        .field("targetProbe", &Probe::targetProbe)
        .field("spawn", &Probe::spawn)
        .state("fired", &Probe::fired)
        .op("Fire", &Probe::fire)
        .op("Add", &Probe::add)
        .op("Scale", &Probe::scale)
        .op("Toggle", &Probe::toggle)
        .op("Say", &Probe::say);
}

void registerTestTypes() {
    // The initializer of a local static runs once, so calling this before every test does not
    // register the types again.
    static const bool registered = [] {
        TypeRegistry::global().add<Probe>("Probe");
        TypeRegistry::global().add<Marker>("Marker");
        TypeRegistry::global().add<Gauge>("Gauge");
        return true;
    }();
    (void)registered;
}

void EngineTest::SetUp() {
    registerTestTypes();
    journal().clear();
}

Probe& EngineTest::spawnProbe(const std::string& name, Transform* parent,
                              const std::function<void(Probe&)>& configure) {
    // The false holds the object back until release, so Awake already sees what configure set. The
    // cast relies on "Probe" being registered, which SetUp does.
    GameObject& o = world.createObject(name, parent, false);
    auto* p = static_cast<Probe*>(o.addComponent("Probe"));
    if (configure)
        configure(*p);
    world.release(o);
    return *p;
}

} // namespace vyr::test
