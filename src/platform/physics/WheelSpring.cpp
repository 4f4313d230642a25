/*
 * Describes the suspension spring's three numbers to the scene loader and saver, leaving parsing
 * and checking to the shared wheel codec helpers.
 */
#include "platform/physics/WheelSpring.h"

#include "platform/physics/WheelFieldCodec.h"

#include <nlohmann/json.hpp>

namespace vyr {

const FieldCodec* CodecOf<WheelSpring>::get() {
    // Built on the first call and kept until the program exits, so the returned pointer stays
    // valid.
    static const FieldCodec codec{
        "{\"spring\", \"damper\", \"targetPosition\"}",
        [](const nlohmann::json& in, void* field, LoadContext&, std::string& error) {
            // The cast is unchecked: field must point to a WheelSpring.
            auto& s = *static_cast<WheelSpring*>(field);
            return wheel_codec::readObject(in,
                                           {{"spring", &s.spring},
                                            {"damper", &s.damper},
                                            {"targetPosition", &s.targetPosition}},
                                           error);
        },
        [](const void* field, nlohmann::json& out) {
            const auto& s = *static_cast<const WheelSpring*>(field);
            wheel_codec::writeObject(
                {{"spring", s.spring}, {"damper", s.damper}, {"targetPosition", s.targetPosition}},
                out);
        }};
    return &codec;
}

} // namespace vyr
