// Fields reached through an accessor, as a component registers the members of an array of one
// struct: each registered name must reach exactly its own element and member, with that member's
// codec, so that scenes, the console and the dump see one name per field.
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace vyr::test {
namespace {

struct Filtered {
    float filter = 1; // a member the element inherits
};
struct Channel : Filtered {
    float value = 0;
    std::string axis;
    std::array<float, 2> gains{}; // an array inside each element
};
struct MixerState {
    std::array<Channel, 3> channels;
    std::array<int, 4> presets{};
};

// Member of one channel; M is Channel or the struct it inherits from.
template <class T, class M>
auto channel(size_t i, T M::*member) {
    return [i, member](auto& mixer) -> T& { return mixer.channels[i].*member; };
}

class Mixer : public Component, public MixerState {
public:
    static void reflect(TypeBuilder<Mixer>& t) {
        t.field("channel0Value", channel(0, &Channel::value))
            .field("channel2Value", channel(2, &Channel::value))
            .field("channel1Axis", channel(1, &Channel::axis))
            .field("channel2Filter", channel(2, &Channel::filter))
            .state("channel1Value", channel(1, &Channel::value))
            .field("channel1Gain1", [](Mixer& m) -> float& { return m.channels[1].gains[1]; })
            .field("preset3", [](Mixer& m) -> int& { return m.presets[3]; });
    }
};

TypeInfo reflectMixer() {
    TypeInfo info;
    info.name = "Mixer";
    TypeBuilder<Mixer> builder(info);
    Mixer::reflect(builder);
    return info;
}

TEST(TypeRegistryAccessor, EachNameReachesItsOwnElementAndMember) {
    const TypeInfo info = reflectMixer();
    Mixer m;
    struct Case {
        const char* name;
        void* expected;
        const FieldCodec* codec;
        bool configurable;
    };
    const Case cases[] = {
        {"channel0Value", &m.channels[0].value, CodecOf<float>::get(), true},
        {"channel2Value", &m.channels[2].value, CodecOf<float>::get(), true},
        {"channel1Axis", &m.channels[1].axis, CodecOf<std::string>::get(), true},
        {"channel2Filter", &m.channels[2].filter, CodecOf<float>::get(), true},
        {"channel1Value", &m.channels[1].value, CodecOf<float>::get(), false},
        {"channel1Gain1", &m.channels[1].gains[1], CodecOf<float>::get(), true},
        {"preset3", &m.presets[3], CodecOf<int>::get(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldInfo* f = info.findField(c.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->access(m), c.expected);
        EXPECT_EQ(f->codec, c.codec);
        EXPECT_EQ(f->configurable, c.configurable);
    }
    EXPECT_EQ(info.findField("channel1Gain0"), nullptr);
    // Registration order is kept, member pointers and accessors alike.
    std::vector<std::string> names;
    info.forEachField([&](const FieldInfo& f) { names.push_back(f.name); });
    EXPECT_EQ(names, (std::vector<std::string>{"channel0Value", "channel2Value", "channel1Axis",
                                               "channel2Filter", "channel1Value", "channel1Gain1",
                                               "preset3"}));
}

TEST(TypeRegistryAccessor, WritesThroughANameLeaveTheOtherElementsAlone) {
    const TypeInfo info = reflectMixer();
    Mixer m;
    *static_cast<float*>(info.findField("channel2Value")->access(m)) = 4.5f;
    *static_cast<std::string*>(info.findField("channel1Axis")->access(m)) = "Vertical";
    *static_cast<int*>(info.findField("preset3")->access(m)) = 7;
    EXPECT_EQ(m.channels[2].value, 4.5f);
    EXPECT_EQ(m.channels[0].value, 0);
    EXPECT_EQ(m.channels[1].value, 0);
    EXPECT_EQ(m.channels[1].axis, "Vertical");
    EXPECT_TRUE(m.channels[0].axis.empty());
    EXPECT_TRUE(m.channels[2].axis.empty());
    EXPECT_EQ(m.presets, (std::array<int, 4>{0, 0, 0, 7}));
}

} // namespace
} // namespace vyr::test
