#pragma once
// The city itself: when it wakes it reads its layout description and builds, as its own
// children, the island with its streets, road nodes, pavements, plazas, buildings, water, runway
// and placed cars. A layout that cannot be read builds nothing and fails the scene load with one
// line saying why.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace vyr {

class CityLayout : public Component {
public:
    static void reflect(TypeBuilder<CityLayout>& t);

    // The layout description, a path under the asset folder ("city/vyr_city.json").
    std::string layoutFile = "city/vyr_city.json";

    // Whether the last wake built the city (false after a layout error).
    bool built() const { return built_; }

protected:
    void awake() override;

private:
    bool built_ = false; // the city stands: the state dump shows a failed load
};

} // namespace vyr
