#pragma once
// Scenes by name or build index: the build list (with aliases), loads requested now and carried
// out at the end of the frame, background loads with progress, and the scene-loaded event. A
// scene that fails to load leaves the running one untouched.

#include "platform/engine/Event.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/TemplateLibrary.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vyr {

class World;

// A background load. Progress climbs to 0.9 while the file is read and parsed; with activation
// held back it stays there until allowed, then the scene switches at the end of a frame and the
// load is done at 1.
struct AsyncLoad {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;
    std::string sceneName;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Asset folder: scenes/, templates/, project.json and the build list live under it.
    void setAssetRoot(std::filesystem::path root);
    const std::filesystem::path& assetRoot() const { return assetRoot_; }
    TemplateLibrary& templates() { return templates_; }

    // {"scenes": [{"name": "Start", "file": "scenes/Start.json"}, ...], "aliases": {...}}; the
    // position in "scenes" is the build index.
    bool loadBuildList(const std::filesystem::path& file, std::string& error);
    int sceneCount() const { return int(entries_.size()); }
    // -1 for a name that is neither a scene nor an alias.
    int buildIndexOf(std::string_view nameOrAlias) const;
    std::string_view sceneNameAt(int buildIndex) const;

    // Requests a switch at the end of this frame; false (and a warning) for an unknown scene.
    bool loadScene(std::string_view nameOrAlias);
    bool loadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view nameOrAlias);
    // Loads at once (start-up, tools): false with the reason when the scene cannot be loaded.
    bool loadSceneNow(std::string_view nameOrAlias, std::string& error);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }

    // Raised after a new scene's objects have woken, before their Start: name, build index.
    Event<const std::string&, int> sceneLoaded;

    // A component that cannot set itself up while its scene wakes (its own data file is
    // broken) fails the load with this line: the load reports it as its error (a start-up load
    // ends the run). Outside a load the line is logged.
    void failLoad(const std::string& error);

    // World::endOfFrame: advance background loads and carry out a requested switch.
    void applyPendingLoad();

private:
    struct Entry {
        std::string name;
        std::string file;
    };
    struct Pending {
        int index = -1;
        std::shared_ptr<AsyncLoad> async;
        int stage = 0; // 0 queued, 1 file read, 2 parsed
        std::string text;
        SceneDesc desc;
    };

    bool readBuildList(const nlohmann::json& doc, const std::string& label, std::string& error);
    bool parse(Pending& p, std::string& error);
    bool activate(const SceneDesc& desc, int index, std::string& error);

    World& world_;
    std::filesystem::path assetRoot_;
    TemplateLibrary templates_;
    std::vector<Entry> entries_;
    std::vector<std::pair<std::string, int>> aliases_;
    std::unique_ptr<Pending> pending_;
    std::vector<std::unique_ptr<Pending>> background_;
    std::string activeName_;
    int activeIndex_ = -1;
    bool waking_ = false; // a load's objects are waking: failLoad belongs to it
    std::string wakeError_;
};

} // namespace vyr
