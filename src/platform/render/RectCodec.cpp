/*
 * Converts a Rect to and from a JSON array of four numbers. Reading checks the shape and each
 * element before the field is written, so a rejected value leaves the Rect as it was and only sets
 * the error text.
 */
#include "platform/render/RectCodec.h"

#include <nlohmann/json.hpp>

namespace vyr {

const FieldCodec* CodecOf<Rect>::get() {
    static const FieldCodec codec{
        "[x, y, width, height]",
        [](const nlohmann::json& in, void* field, LoadContext&, std::string& error) {
            if (!in.is_array() || in.size() != 4) {
                error = "expected [x, y, width, height], got " + json_io::describe(in);
                return false;
            }
            // Numbers are gathered here first: [0, 0, 1, "a"] fails at i = 3 with the field still
            // untouched.
            float v[4];
            for (size_t i = 0; i < 4; ++i) {
                if (!in[i].is_number()) {
                    error = "expected [x, y, width, height], got " + json_io::describe(in);
                    return false;
                }
                v[i] = in[i].get<float>();
            }
            *static_cast<Rect*>(field) = Rect{v[0], v[1], v[2], v[3]};
            return true;
        },
        [](const void* field, nlohmann::json& out) {
            const Rect& r = *static_cast<const Rect*>(field);
            out = nlohmann::json::array({r.x, r.y, r.width, r.height});
        }};
    return &codec;
}

} // namespace vyr
