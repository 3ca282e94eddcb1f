/*
 * At start, reads the line's stored colour and puts the matching material in slot 0 of the
 * renderer on the same object. The four registrations share one helper that takes a name prefix
 * for each line.
 */
#include "progression/ChangeColorMaterial.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"

namespace kivrana {

void ChangeColorMaterial::Start() {
    Rend = GetGameObject()->GetComponent<MeshRenderer>();
    int32_t colour = PrefsStore::Current().Get(ColorKey(line_), 1);
    // A number outside 1..6, an empty material slot or a missing renderer leaves the object as it
    // was.
    if (Rend && colour >= 1 && colour <= 6 && MaterialRenk[size_t(colour)]) {
        Rend->SetSharedMaterial(0, MaterialRenk[size_t(colour)]);
    }
}

namespace {

template <class T> void DescribePaint(TypeBuilder<T>& type, const std::string& materialPrefix) {
    // The cast turns the base-class member pointer into one of T, the type being registered.
    type.FieldFamily(materialPrefix,
                     static_cast<ChangeColorMaterial::Materials T::*>(&ChangeColorMaterial::MaterialRenk), 1,
                     6);
}

} // namespace

KIVRANA_COMPONENT(ChangeColorCraneMaterial) {
    DescribePaint(type, "CraneMaterialRenk");
}
KIVRANA_COMPONENT(ChangeColorExcavatorMaterial) {
    DescribePaint(type, "ExcavatorMaterialRenk");
}
KIVRANA_COMPONENT(ChangeColorForkliftMaterial) {
    DescribePaint(type, "ForkliftMaterialRenk");
}
KIVRANA_COMPONENT(ChangeColorDemolitionShearMaterial) {
    DescribePaint(type, "DemolitionShearMaterialRenk");
}

} // namespace kivrana
