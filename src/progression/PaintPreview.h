#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "shell/PrefsKeys.h"

#include <array>

namespace kivrana {

// Tries a colour of the shop on the line's machine before it is bought. A colour not yet bought
// shows its preview button in place of its own colour button; a tap paints the machine's painted
// parts in that colour, and the colour's own button (the shop's, which buys it) takes the preview
// button's place, the shop's lock over it stepping aside. Trying another colour, or the shop's row
// being made anew, puts a colour still not bought back behind its preview button. Nothing is stored.
class PaintPreview : public Component {
public:
    using Colours = std::array<Ref<GameObject>, 7>; // index = colour, 1..6

    MachineLine line = MachineLine::Crane;
    Ref<GameObject> model;  // the machine whose painted parts show the colour tried
    Colours ColourButton;   // the shop's buttons that buy or choose colours 1..6
    Colours LockIcon;       // the shop's lock icons over them
    Colours PreviewButton;  // the buttons that try colours 1..6, each where its colour button is
    Ref<GameObject> prompt; // shown while a colour not yet bought is tried

    void Start() override;
    void Preview(int colour);
    void OnDestroyed() override;

    int Tried() const { return tried_; }

private:
    bool Bought(int colour) const;
    void Cover(int colour, bool covered);
    static void Show(const Ref<GameObject>& o, bool shown);
    void Relock();

    int tried_ = 0;
};

} // namespace kivrana
