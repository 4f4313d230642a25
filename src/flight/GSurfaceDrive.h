#pragma once
// A marker without settings that aircraft scenes may carry on their part objects; it is
// registered so such scenes load, and the flight model does not read it.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class GSurfaceDrive : public Component {
public:
    static void reflect(TypeBuilder<GSurfaceDrive>& t);
};

} // namespace vyr
