#include "platform/engine/SceneManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectBuilder.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/World.h"

#include <nlohmann/json.hpp>

namespace vyr {

using nlohmann::json;

SceneManager::SceneManager(World& world)
    : world_(world)
    , templates_(world.settings()) {}

SceneManager::~SceneManager() = default;

void SceneManager::setAssetRoot(std::filesystem::path root) {
    assetRoot_ = std::move(root);
    // Reads the member, since the parameter has just been moved from.
    templates_.setRoot(assetRoot_ / "templates");
}

bool SceneManager::loadBuildList(const std::filesystem::path& file, std::string& error) {
    const std::string label = file.string();
    json doc;
    if (!readJsonObjectFile(label, "the build list", doc, error))
        return false;
    return readJsonValues(label, error, [&] { return readBuildList(doc, label, error); });
}

bool SceneManager::readBuildList(const json& doc, const std::string& label, std::string& error) {
    if (!doc.contains("scenes") || !doc["scenes"].is_array()) {
        error =
            label + ": expected {\"scenes\": [{\"name\": ..., \"file\": ...}], \"aliases\": {}}";
        return false;
    }
    std::vector<Entry> entries;
    const json& scenes = doc["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        const json& s = scenes[i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
            !s.contains("file") || !s["file"].is_string()) {
            error = label + ": /scenes/" + std::to_string(i) +
                    ": expected {\"name\": string, \"file\": string}";
            return false;
        }
        Entry entry{s["name"].get<std::string>(), s["file"].get<std::string>()};
        // The first of two scenes with one name is the one loaded by that name.
        for (const Entry& earlier : entries)
            if (earlier.name == entry.name) {
                log::warn("{}: /scenes/{}: \"{}\" is listed twice; loading by name finds the "
                          "first",
                          label, i, entry.name);
                break;
            }
        entries.push_back(std::move(entry));
    }
    entries_ = std::move(entries);
    aliases_.clear();
    if (doc.contains("aliases")) {
        const json& a = doc["aliases"];
        if (!a.is_object()) {
            error = label + ": /aliases: expected an object of alias to scene name";
            return false;
        }
        for (auto& [alias, target] : a.items()) {
            int index = target.is_string() ? buildIndexOf(target.get<std::string>()) : -1;
            if (index < 0) {
                error = label + ": /aliases/" + alias + ": expected the name of a listed scene";
                return false;
            }
            aliases_.emplace_back(alias, index);
        }
    }
    return true;
}

// Scene names are searched before aliases, so a scene hides an alias of the same name; among equal
// names the first listed wins.
int SceneManager::buildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name)
            return int(i);
    for (const auto& [alias, index] : aliases_)
        if (alias == name)
            return index;
    return -1;
}

// The view points into the build list and is good until that list is reloaded. An index out of
// range gives an empty view.
std::string_view SceneManager::sceneNameAt(int index) const {
    return index >= 0 && index < int(entries_.size())
               ? std::string_view(entries_[size_t(index)].name)
               : std::string_view();
}

bool SceneManager::loadScene(std::string_view name) {
    int index = buildIndexOf(name);
    if (index < 0) {
        log::warn("scene \"{}\" is not in the build list", name);
        return false;
    }
    return loadScene(index);
}

bool SceneManager::loadScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        log::warn("no scene with build index {}", index);
        return false;
    }
    // Replaces an earlier request, so the last one before the end of the frame wins. True means
    // queued: a missing or faulty file shows up later, as a log line.
    pending_ = std::make_unique<Pending>();
    pending_->index = index;
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(std::string_view name) {
    auto load = std::make_shared<AsyncLoad>();
    load->sceneName = std::string(name);
    int index = buildIndexOf(name);
    if (index < 0) {
        log::warn("scene \"{}\" is not in the build list", name);
        // The caller gets a finished, failed load instead of null, so code polling isDone ends
        // normally.
        load->failed = true;
        load->isDone = true;
        return load;
    }
    auto p = std::make_unique<Pending>();
    p->index = index;
    // Shared with the caller, so the load goes on even if the caller drops its handle.
    p->async = load;
    background_.push_back(std::move(p));
    return load;
}

bool SceneManager::loadSceneNow(std::string_view name, std::string& error) {
    int index = buildIndexOf(name);
    if (index < 0) {
        error = "scene \"" + std::string(name) + "\" is not in the build list";
        return false;
    }
    // A fresh Pending is at stage 0, so parse() reads the file as well. When it fails, activate()
    // is not reached; the reason goes to the caller and not to the log.
    Pending p;
    p.index = index;
    return parse(p, error) && activate(p.desc, index, error);
}

// Picks up from the current stage: at 0 it reads and parses, at 1 it parses the text a background
// load read in an earlier frame.
bool SceneManager::parse(Pending& p, std::string& error) {
    const Entry& e = entries_[size_t(p.index)];
    std::string file = (assetRoot_ / e.file).string();
    if (p.stage == 0) {
        if (!readTextFile(file, p.text, error))
            return false;
        p.stage = 1;
    }
    if (!parseSceneText(p.text, file, templates_, world_.settings(), p.desc, error))
        return false;
    // The build list's name replaces the one in the file, so the active name matches what
    // loadScene() accepts.
    p.desc.name = e.name;
    p.stage = 2;
    return true;
}

bool SceneManager::activate(const SceneDesc& desc, int index, std::string& error) {
    ObjectBuilder builder(world_, templates_);
    for (const ObjectDesc& root : desc.roots) {
        if (!builder.build(root, nullptr)) {
            error = builder.error();
            builder.discard();
            return false;
        }
    }
    if (!builder.resolve(ObjectBuilder::Scope::Survivors)) {
        error = builder.error();
        builder.discard();
        return false;
    }
    // The new scene is complete: end the old one, then let the new objects wake.
    std::vector<GameObject*> roots = builder.built();
    for (GameObject* r : roots)
        r->survivesSceneLoad_ = true;
    world_.unloadSceneObjects();
    for (GameObject* r : roots) {
        r->survivesSceneLoad_ = false;
        r->sceneId_ = world_.currentSceneId();
    }
    activeName_ = desc.name;
    activeIndex_ = index;
    world_.markLevelLoaded();
    waking_ = true;
    wakeError_.clear();
    for (GameObject* r : roots)
        if (r->alive())
            world_.release(*r);
    waking_ = false;
    if (!wakeError_.empty()) {
        error = std::move(wakeError_);
        wakeError_.clear();
        return false;
    }
    log::info("scene \"{}\" loaded ({} objects)", desc.name, world_.objectCount());
    sceneLoaded.invoke(activeName_, activeIndex_);
    return true;
}

void SceneManager::failLoad(const std::string& error) {
    if (!waking_)
        log::error("{}", error);
    else if (wakeError_.empty())
        wakeError_ = error;
}

// Goes through the background loads first and the requested switch last, so when both are due in
// one frame the requested scene ends up active.
void SceneManager::applyPendingLoad() {
    // Background loads advance one stage per frame, so a loading bar sees them move.
    for (size_t i = 0; i < background_.size();) {
        // Each Pending has its own allocation, so this reference holds even if waking objects call
        // loadSceneAsync() and the vector grows during activate().
        Pending& p = *background_[i];
        AsyncLoad& a = *p.async;
        std::string error;
        bool ok = true;
        // One stage per call: reading gives 0.45, parsing 0.9, activation 1, so an unhindered load
        // takes three frames.
        if (p.stage == 0) {
            std::string file = (assetRoot_ / entries_[size_t(p.index)].file).string();
            ok = readTextFile(file, p.text, error);
            p.stage = 1;
            a.progress = 0.45f;
        } else if (p.stage == 1) {
            ok = parse(p, error);
            a.progress = 0.9f;
        } else if (a.allowSceneActivation) {
            ok = activate(p.desc, p.index, error);
            if (ok) {
                a.progress = 1;
                a.isDone = true;
            }
        } else {
            // Parsed but held back: it stays at 0.9 and is looked at again next frame.
            ++i;
            continue;
        }
        if (!ok) {
            log::error("scene load failed: {}", error);
            // Failure also counts as done, so a waiting caller must check failed as well; progress
            // stays at the value of the stage that failed.
            a.failed = true;
            a.isDone = true;
        }
        // After an erase the next load slides into position i, so i advances only when this one
        // stays.
        if (a.isDone)
            background_.erase(background_.begin() + long(i));
        else
            ++i;
    }
    if (!pending_)
        return;
    // Taken out of the member first, so a loadScene() made while the new scene wakes is stored as
    // a new request for the next call and not overwritten.
    std::unique_ptr<Pending> p = std::move(pending_);
    std::string error;
    if (!parse(*p, error) || !activate(p->desc, p->index, error))
        log::error("scene load failed: {}", error);
}

} // namespace vyr
