#pragma once
// What the discovery tests share: an aircraft whose own start sequence never runs (the tests call
// the discovery passes themselves), child objects built by name and position, and the debug lines
// the passes write, captured in order.

#include "flight/GAircraft.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyr::test {

class AssemblyTest : public testing::Test, public TestWorld {
protected:
    AssemblyTest()
        : previousLevel_(log::level())
        , previousGate_(log::debugGate()) {
        aircraft.setEnabled(false);
        GAircraft::singleton = &aircraft;
        aircraft.body_min_x = aircraft.body_min_y = aircraft.body_min_z = 1e9f;
        aircraft.body_max_x = aircraft.body_max_y = aircraft.body_max_z = -1e9f;
        log::setLevel(log::Level::Debug);
        log::setDebugGate(true);
    }
    ~AssemblyTest() override {
        GAircraft::singleton = nullptr;
        log::setDebugGate(previousGate_);
        log::setLevel(previousLevel_);
    }

    // A child of parent (the aircraft when none) at a local position.
    GameObject& part(const std::string& name, GameObject* parent = nullptr,
                     Vector3 localPosition = {}) {
        GameObject& o = world.createObject(name, &(parent ? *parent : root).transform());
        o.transform().setLocalPosition(localPosition);
        return o;
    }
    // The start sequence's order: first pass, camera sort, second pass.
    void discover() {
        aircraft.FindNodes(root, 0);
        aircraft.SortCameras();
        aircraft.FindNodes2ndPass(root, 0);
    }
    // The only labeled record of each kind, after discover().
    const GAircraft::LabeledSurfaceDesc& onlySurface() {
        EXPECT_EQ(aircraft.labeled_surfaces_count, 1);
        return aircraft.labeled_surfaces[0];
    }
    bool logged(const std::string& line) const {
        return captured.countExact(line, log::Level::Debug) > 0;
    }
    // The debug lines in the order written.
    std::vector<std::string> debugLines() const {
        return captured.lines(log::Level::Debug, log::Level::Debug);
    }

    LogCapture captured;
    GameObject& root = world.createObject("Aircraft");
    GAircraft& aircraft = *root.addComponent<GAircraft>();

private:
    log::Level previousLevel_;
    bool previousGate_;
};

} // namespace vyr::test
