#include "engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

#include <fmt/core.h>

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace vyr::test {

std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

void note(std::string entry) {
    journal().push_back(std::move(entry));
}

std::vector<std::string> entriesOf(std::string_view prefix) {
    std::vector<std::string> out;
    for (const std::string& e : journal())
        if (e.rfind(prefix, 0) == 0)
            out.push_back(e);
    return out;
}

namespace {

constexpr const char* hookNames[] = {"Awake",  "OnEnable",   "Start",     "FixedUpdate",
                                     "Update", "LateUpdate", "OnDisable", "OnDestroy"};
static_assert(std::size(hookNames) == size_t(Hook::Count));

} // namespace

void Probe::on(Hook hook, std::function<void(Probe&)> action) {
    actions_[size_t(hook)] = std::move(action);
}

std::string Probe::name() const {
    return label.empty() ? gameObject().name() : label;
}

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
    static const bool registered = [] {
        TypeRegistry::global().add<Probe>("Probe");
        TypeRegistry::global().add<Marker>("Marker");
        TypeRegistry::global().add<Gauge>("Gauge");
        return true;
    }();
    (void)registered;
}

TempAssets::TempAssets() {
    static std::atomic<int> serial{0};
    root_ = std::filesystem::temp_directory_path() /
            fmt::format("vyr-engine-tests-{}-{}", ::getpid(), serial++);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
}

TempAssets::~TempAssets() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void TempAssets::write(const std::string& relativePath, std::string_view text) const {
    const std::filesystem::path file = root_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    ASSERT_TRUE(out.good()) << file;
}

LogCapture::LogCapture() {
    log::setSink([this](log::Level, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    log::setSink({});
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const std::string& line : lines_)
        if (line.find(fragment) != std::string::npos)
            return true;
    return false;
}

void EngineTest::SetUp() {
    registerTestTypes();
    journal().clear();
}

Probe& EngineTest::spawnProbe(const std::string& name, Transform* parent,
                              const std::function<void(Probe&)>& configure) {
    GameObject& o = world.createObject(name, parent, false);
    auto* p = static_cast<Probe*>(o.addComponent("Probe"));
    if (configure)
        configure(*p);
    world.release(o);
    return *p;
}

} // namespace vyr::test
