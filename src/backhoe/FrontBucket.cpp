/*
 * Binds the FrontBucket component's part, field and operation names to members inherited from
 * KeyedTurn, with no further behaviour of its own.
 */
#include "backhoe/FrontBucket.h"

#include "machines/RearArron.h"
#include "platform/core/Register.h"

namespace kivrana {

KIVRANA_COMPONENT(FrontBucket) {
    type.Part(&KeyedTurn::cylinders, {"Pis1T", "Pis2T"});
    type.Part(&KeyedTurn::turn);
    type.Field("soundT", &KeyedTurn::sound);
    type.Op("Frontbucketfor", &KeyedTurn::Forward);
    type.Op("Frontbucketrea", &KeyedTurn::Back);
}

} // namespace kivrana
