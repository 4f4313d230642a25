/*
 * Translates a sprite field between scene JSON and a shared sprite. The codec handed out at the
 * end pairs the two directions and is a static, so its address stays valid. Reading checks the
 * whole value before it assigns the field, so a refused value leaves the old sprite in place and a
 * reason in error.
 */
#include "platform/render/SpriteCodec.h"

#include <nlohmann/json.hpp>

namespace vyr {

namespace {

constexpr const char* Expected = R"("Square", null or {"size": [w, h], "pivot": [x, y]})";

// A missing key counts as success and leaves out untouched, which is how the caller's defaults
// survive.
bool readPair(const nlohmann::json& in, const char* key, Vector2& out, std::string& error) {
    const auto it = in.find(key);
    if (it == in.end())
        return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        error = std::string("\"") + key + "\": expected [x, y], got " + json_io::describe(*it);
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

bool readSprite(const nlohmann::json& in, void* field, LoadContext&, std::string& error) {
    auto& sprite = *static_cast<std::shared_ptr<Sprite>*>(field);
    if (in.is_null()) {
        sprite = nullptr;
        return true;
    }
    if (in.is_string() && in.get<std::string>() == "Square") {
        sprite = Sprite::square();
        return true;
    }
    if (!in.is_object()) {
        error = std::string("expected ") + Expected + ", got " + json_io::describe(in);
        return false;
    }
    // A misspelt key has to be refused here: readPair would take it for a missing one and keep the
    // default.
    for (const auto& [key, value] : in.items()) {
        if (key != "size" && key != "pivot") {
            error = "unknown sprite key \"" + key + "\" (expected \"size\" or \"pivot\")";
            return false;
        }
    }
    Vector2 size{1, 1}, pivot{0.5f, 0.5f};
    if (!readPair(in, "size", size, error) || !readPair(in, "pivot", pivot, error))
        return false;
    // The negated comparisons refuse NaN as well as zero and negative sizes.
    if (!(size.x > 0) || !(size.y > 0)) {
        error = "\"size\": expected a positive width and height";
        return false;
    }
    // One pixel per millimetre keeps the rectangle exact for any size in metres.
    constexpr float ppu = 1000.0f;
    // A size of [2, 0.5] becomes a 2000 by 500 pixel rect, which size() divides back to 2 by 0.5.
    sprite = std::make_shared<Sprite>(nullptr, Rect{0, 0, size.x * ppu, size.y * ppu}, pivot, ppu);
    return true;
}

// The square is recognised by pointer, so a separate 1 by 1 sprite is written as an object.
void writeSprite(const void* field, nlohmann::json& out) {
    const auto& sprite = *static_cast<const std::shared_ptr<Sprite>*>(field);
    if (!sprite)
        out = nullptr;
    else if (sprite == Sprite::square())
        out = "Square";
    else
        out = {{"size", {sprite->size().x, sprite->size().y}},
               {"pivot", {sprite->pivot().x, sprite->pivot().y}}};
}

} // namespace

const FieldCodec* CodecOf<std::shared_ptr<Sprite>>::get() {
    static const FieldCodec codec{Expected, &readSprite, &writeSprite};
    return &codec;
}

} // namespace vyr
