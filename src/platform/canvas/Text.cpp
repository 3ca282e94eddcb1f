/*
 * Gives the text alignments their names and registers the fields and the SetText operation of the
 * Text component.
 */
#include "platform/canvas/Text.h"

#include "platform/core/Register.h"

namespace kivrana {

// The numbers repeat the order of the TextAlignment enumerators, three to a row (MiddleRight is 1
// * 3 + 2 = 5), so a change to the enum must be made here too.
void RegisterTextAlignmentNames() {
    TypeRegistry::Get().RegisterEnum(typeid(TextAlignment), {{"UpperLeft", 0},
                                                             {"UpperCenter", 1},
                                                             {"UpperRight", 2},
                                                             {"MiddleLeft", 3},
                                                             {"MiddleCenter", 4},
                                                             {"MiddleRight", 5},
                                                             {"LowerLeft", 6},
                                                             {"LowerCenter", 7},
                                                             {"LowerRight", 8}});
}

KIVRANA_COMPONENT(Text) {
    RegisterTextAlignmentNames();
    KV_FIELD(text);
    KV_FIELD(fontSize).Min(0);
    KV_FIELD(color);
    KV_FIELD(alignment);
    KV_FIELD(raycastTarget);
    KV_OP(SetText);
}

} // namespace kivrana
