#pragma once
// The component the scene and template targets build: one field of every kind of value scene
// data can hold (numbers, text, vectors, colours, masks, enumerations, lists, references,
// templates, records), so a fuzzed file reaches each reader and the builder's reference
// resolution without linking the whole game.

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

#include <string>
#include <vector>

namespace vyr::fuzz {

enum class ProbeMode { Idle, Chase, Flee };

struct ProbeStep {
    std::string say;
    float wait = 1;
    std::vector<Vector3> path;
    Ref<GameObject> look;
};

class FuzzProbe : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string text;
    Vector2 size;
    Vector3 offset;
    Vector4 bounds;
    Quaternion turn;
    Color tint;
    LayerMask mask;
    ProbeMode mode = ProbeMode::Idle;
    std::vector<int> counts;
    std::vector<std::string> words;
    Ref<GameObject> target;
    Ref<Transform> anchor;
    Ref<FuzzProbe> partner;
    std::vector<Ref<GameObject>> targets;
    TemplateRef spawn;
    ProbeStep step;
    std::vector<ProbeStep> steps;

    static void reflect(TypeBuilder<FuzzProbe>& t);

protected:
    // Spawning a copy of the named template when it wakes puts instantiation under the fuzzer.
    void start() override;
};

// How many template copies the probes may still spawn; each input sets it.
extern int spawnBudget;

// Registers FuzzProbe once per process.
void registerFuzzTypes();

} // namespace vyr::fuzz

namespace vyr {
template <>
struct CodecOf<fuzz::ProbeStep> {
    static const FieldCodec* get();
};
} // namespace vyr
