#include "support/FuzzProbe.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RecordCodec.h"
#include "platform/engine/World.h"

namespace vyr {

const FieldCodec* CodecOf<fuzz::ProbeStep>::get() {
    using fuzz::ProbeStep;
    return recordCodec<ProbeStep>(
        "a step object", R"({"say": text, "wait": seconds, "path": [points], "look": path})",
        {recordMember<&ProbeStep::say>("say"), recordMember<&ProbeStep::wait>("wait"),
         recordMember<&ProbeStep::path>("path"), recordMember<&ProbeStep::look>("look")});
}

} // namespace vyr

namespace vyr::fuzz {

void FuzzProbe::reflect(TypeBuilder<FuzzProbe>& t) {
    t.field("flag", &FuzzProbe::flag)
        .field("count", &FuzzProbe::count)
        .field("speed", &FuzzProbe::speed)
        .field("precise", &FuzzProbe::precise)
        .field("text", &FuzzProbe::text)
        .field("size", &FuzzProbe::size)
        .field("offset", &FuzzProbe::offset)
        .field("bounds", &FuzzProbe::bounds)
        .field("turn", &FuzzProbe::turn)
        .field("tint", &FuzzProbe::tint)
        .field("mask", &FuzzProbe::mask)
        .field("mode", &FuzzProbe::mode)
        .field("counts", &FuzzProbe::counts)
        .field("words", &FuzzProbe::words)
        .field("target", &FuzzProbe::target)
        .field("anchor", &FuzzProbe::anchor)
        .field("partner", &FuzzProbe::partner)
        .field("targets", &FuzzProbe::targets)
        .field("spawn", &FuzzProbe::spawn)
        .field("step", &FuzzProbe::step)
        .field("steps", &FuzzProbe::steps);
}

int spawnBudget = 0;

void FuzzProbe::start() {
    // Copies spawn copies in turn: the budget keeps a fuzzed file from growing without end.
    if (const Template* t = spawn.get(); t && spawnBudget > 0) {
        --spawnBudget;
        world().instantiate(*t, &transform());
    }
}

void registerFuzzTypes() {
    static const bool registered = [] {
        registerEnum<ProbeMode>(
            {{"Idle", ProbeMode::Idle}, {"Chase", ProbeMode::Chase}, {"Flee", ProbeMode::Flee}});
        TypeRegistry::global().add<FuzzProbe>("FuzzProbe");
        return true;
    }();
    (void)registered;
}

} // namespace vyr::fuzz
