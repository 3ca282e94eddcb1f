#include "progression/PaintPreview.h"

#include "platform/core/Register.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PrefsStore.h"
#include "progression/ChangeColorMaterial.h"

namespace kivrana {
namespace {

// Every painted part under the model takes the material of colour n.
void Paint(GameObject* o, int n) {
    for (ChangeColorMaterial* paint : o->GetComponents<ChangeColorMaterial>()) {
        MeshRenderer* r = o->GetComponent<MeshRenderer>();
        if (r && paint->MaterialRenk[size_t(n)]) {
            r->SetSharedMaterial(0, paint->MaterialRenk[size_t(n)]);
        }
    }
    Transform* t = o->GetTransform();
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        Paint(t->Child(i)->GetGameObject(), n);
    }
}

} // namespace

// Colour 1 is free: bought from the first, whatever the shop has written yet.
bool PaintPreview::Bought(int colour) const {
    return colour == 1 || PrefsStore::Current().Get(ColorOpenKey(line, colour)) == 1;
}

void PaintPreview::Show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) {
        g->SetActive(shown);
    }
}

// A colour not bought shows its preview button under the shop's lock; a tried or bought one its
// own button.
void PaintPreview::Cover(int colour, bool covered) {
    Show(PreviewButton[size_t(colour)], covered);
    Show(ColourButton[size_t(colour)], !covered);
}

// A row made anew is a copy of the old one as it stood, the prompt of a colour tried included.
void PaintPreview::Start() {
    for (int n = 1; n <= 6; ++n) {
        Cover(n, !Bought(n));
    }
    Show(prompt, false);
}

void PaintPreview::Relock() {
    if (tried_ != 0 && !Bought(tried_)) {
        Cover(tried_, true);
        Show(LockIcon[size_t(tried_)], true);
    }
    tried_ = 0;
}

void PaintPreview::Preview(int colour) {
    if (colour < 1 || colour > 6) {
        return;
    }
    Relock();
    if (GameObject* m = model.Get()) {
        Paint(m, colour);
    }
    Cover(colour, false);
    Show(LockIcon[size_t(colour)], false);
    tried_ = colour;
    if (GameObject* p = prompt.Get()) {
        p->SetActive(!Bought(colour));
    }
}

void PaintPreview::OnDestroyed() {
    Relock();
}

KIVRANA_COMPONENT(PaintPreview) {
    type.Enum<MachineLine>(LineWords());
    KV_FIELD(line);
    KV_FIELD(model);
    type.FieldFamily("ColourButton", &PaintPreview::ColourButton, 1, 6);
    type.FieldFamily("LockIcon", &PaintPreview::LockIcon, 1, 6);
    type.FieldFamily("PreviewButton", &PaintPreview::PreviewButton, 1, 6);
    KV_FIELD(prompt);
    KV_OP(Preview);
}

} // namespace kivrana
