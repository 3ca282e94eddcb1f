#pragma once

#include "platform/core/Component.h"

namespace kivrana {

// What a trailer asks of the switches that start its truck: it couples and uncouples only while
// the truck's engine runs. The crane truck's switches answer it; the trailer need not know them.
class TruckSwitch : public Component {
public:
    virtual bool TruckEngineRuns() const = 0;
};

} // namespace kivrana
