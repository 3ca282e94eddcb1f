#include "demolition/Ticks.h"

#include "machines/RearArron.h"
#include "platform/core/Register.h"

namespace kivrana {

KIVRANA_COMPONENT(Ticks) {
    type.Part(&KeyedTurn::cylinders, {"Piston1A", "Piston2A"});
    type.Part(&KeyedTurn::turn, {"target_Ticks", "KeyFOR", "KeyAB", "KeyBAK", "speed", "minValue", "maxValue",
                                 "myRotation", "myRotAxis"});
    type.Field("soundR", &KeyedTurn::sound);
    type.Op("Ticksup", &KeyedTurn::Forward);
    type.Op("Ticksdowen", &KeyedTurn::Back);
}

} // namespace kivrana
