#pragma once
// A component for the console and state dump tests: one field of each kind the console reads
// and writes, a runtime state field, and operations taking each kind of argument.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector3.h"

#include <string>

namespace vyr::test {

class TestProbe : public Component {
public:
    static void reflect(TypeBuilder<TestProbe>& t) {
        t.field("count", &TestProbe::count)
            .field("speed", &TestProbe::speed)
            .field("offset", &TestProbe::offset)
            .field("label", &TestProbe::label)
            .field("target", &TestProbe::target)
            .state("calls", &TestProbe::calls)
            .op("Reset", &TestProbe::reset)
            .op("Add", &TestProbe::add)
            .op("Scale", &TestProbe::scale)
            .op("Arm", &TestProbe::arm)
            .op("Rename", &TestProbe::rename);
    }

    // The registry refuses a name twice, and every test in the process shares it.
    static void registerOnce() {
        static const bool done = [] {
            TypeRegistry::global().add<TestProbe>("TestProbe");
            return true;
        }();
        (void)done;
    }

    int count = 0;
    float speed = 1.5f;
    Vector3 offset;
    std::string label;
    Ref<GameObject> target;
    int calls = 0;
    bool armed = false;

    void reset() {
        ++calls;
        count = 0;
    }
    void add(int n) {
        ++calls;
        count += n;
    }
    void scale(float factor) {
        ++calls;
        speed *= factor;
    }
    void arm(bool on) {
        ++calls;
        armed = on;
    }
    void rename(std::string text) {
        ++calls;
        label = std::move(text);
    }
};

} // namespace vyr::test
