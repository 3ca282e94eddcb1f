#pragma once

// A headless engine with the machines' key table on an object of its own, and keys held or let go
// as the frames run.

#include "cameras/KeyController.h"
#include "platform/core/Input.h"
#include "support/TestEngine.h"

#include <initializer_list>

namespace kivrana::test {

struct KeysRig {
    // Holds the key, or lets it go, for one frame.
    void Key(KeyCode k, bool held) {
        t.engine().GetInput().SetKeyState(k, held);
        t.Frames(1);
    }
    // The keys held together for one frame, then let go for one, so that the next hold is a new press.
    void Hold(std::initializer_list<KeyCode> held) {
        for (KeyCode k : held) {
            t.engine().GetInput().SetKeyState(k, true);
        }
        t.Frames(1);
        for (KeyCode k : held) {
            t.engine().GetInput().SetKeyState(k, false);
        }
        t.Frames(1);
    }

    TestEngine t;
    KeyController* keys = t.Create("Keys")->AddComponent<KeyController>();
};

} // namespace kivrana::test
