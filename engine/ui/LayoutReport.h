#pragma once
// What the interface shows, for checks from outside: every graphic and control of the showing
// canvases with its rectangle on the screen (pixels, origin top-left, as in screenshots), the
// rectangle its masks leave visible, a text's own extent, and for each control what a press at its
// middle would reach first. The driver writes it with "layout FILE".
#include "engine/core/Fields.h"

namespace engine {

class LayoutReport {
public:
    // {"screen": [w, h], "elements": [{"path", "rect", "order", "clip"?, "control"?, "interactable"?,
    //  "reached"?, "text"?, "textRect"?}, ...]}, canvases by sorting order, each in hierarchy order.
    static Json Write();
};

}  // namespace engine
