#pragma once

namespace kivrana {

// How a control wants its own Image drawn; the draw list tints that Image accordingly.
enum class ButtonLook { Normal, Pressed, Held, Disabled };

class ButtonLookSource {
public:
    virtual ~ButtonLookSource() = default;
    virtual ButtonLook Look() const = 0;
};

} // namespace kivrana
