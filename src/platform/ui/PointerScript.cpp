/*
 * Plays scripted clicks, presses, releases and drags by pushing input events, so they take the
 * same path as a real pointer. command turns an object's path into a screen point and queues a
 * gesture; beginFrame advances the front gesture one step per call. Gestures run one after
 * another, each aimed at the point found when it was queued.
 */
#include "platform/ui/PointerScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <cstdlib>

namespace vyr {

namespace {

// The whole text must be a number: "12px" fails because parsing stops at the p. Empty text is
// refused separately, as its end would match.
bool parseNumber(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

} // namespace

// Fills message either way: with the reason on failure, with the point and what takes the touch
// there on success.
bool PointerScript::target(const std::string& path, Vector2& screen, std::string& message) const {
    GameObject* o = ui_.world().find(path);
    if (!o) {
        message = "no object at \"" + path + "\"";
        return false;
    }
    if (!o->activeInHierarchy()) {
        message = "\"" + path + "\" is not shown (inactive)";
        return false;
    }
    Rect r;
    Affine2 m;
    if (!computeUiLayout(*o, r, m)) {
        message = "\"" + path + "\" is not on a canvas";
        return false;
    }
    screen = m.apply(r.center());
    // The upper bounds are exclusive: on a screen 1280 wide, x = 1280 is already off.
    if (screen.x < 0 || screen.y < 0 || screen.x >= float(Screen::width()) ||
        screen.y >= float(Screen::height())) {
        message = fmt::format("\"{}\" is off the screen at ({}, {})", path, screen.x, screen.y);
        return false;
    }
    // What a player's finger would meet there; the events go out either way.
    ui_.layout();
    GameObject* hit = ui_.raycast(screen);
    bool reaches = false;
    // Walks up from the object that was hit, so a label inside a button counts as reaching the
    // button.
    for (GameObject* h = hit; h && !reaches;) {
        reaches = h == o;
        Transform* p = h->transform().parent();
        h = p ? &p->gameObject() : nullptr;
    }
    message = fmt::format("at ({}, {})", screen.x, screen.y);
    if (!reaches)
        message += hit ? ", where \"" + hit->path() + "\" takes the touch"
                       : ", where nothing takes the touch";
    return true;
}

// True means the gesture is queued, not that it has played. An empty command returns false and
// leaves message untouched.
bool PointerScript::command(const std::vector<std::string>& args, std::string& message) {
    if (args.empty())
        return false;
    const std::string& cmd = args[0];
    Gesture g{};
    if (cmd == "click" || cmd == "press" || cmd == "release") {
        if (args.size() != 2) {
            message = "usage: " + cmd + " <path>";
            return false;
        }
        g.kind = cmd == "click" ? Kind::Click : cmd == "press" ? Kind::Press : Kind::Release;
    } else if (cmd == "drag") {
        // Zero seconds is allowed and makes the drag jump to its end in one move.
        if (args.size() != 5 || !parseNumber(args[2], g.delta.x) ||
            !parseNumber(args[3], g.delta.y) || !parseNumber(args[4], g.seconds) || g.seconds < 0) {
            message = "usage: drag <path> <dx> <dy> <seconds>";
            return false;
        }
        g.kind = Kind::Drag;
    } else {
        message = "not a pointer command: " + cmd;
        return false;
    }
    std::string where;
    if (!target(args[1], g.from, where)) {
        message = cmd + ": " + where;
        return false;
    }
    queue_.push_back(g);
    message = cmd + " " + args[1] + " " + where;
    return true;
}

// Returns true when the gesture is finished and can leave the queue.
bool PointerScript::step(Gesture& g, float dt) {
    Input* input = ui_.world().services().get<Input>();
    // Without an Input service the gesture is dropped, so the queue does not stall.
    if (!input)
        return true;
    // Gestures hold screen points, while events carry pointer coordinates, which the event system
    // converts back.
    auto at = [this](Vector2 screen) { return ui_.screenToPointer(screen); };
    switch (g.kind) {
    case Kind::Press:
        // The move goes first, so the pointer is already in place when the button goes down.
        input->push(input_event::PointerMove{at(g.from)});
        input->push(input_event::PointerDown{0, at(g.from)});
        return true;
    case Kind::Release:
        input->push(input_event::PointerMove{at(g.from)});
        input->push(input_event::PointerUp{0, at(g.from)});
        return true;
    case Kind::Click:
        // Down and up go out in separate steps, so the press lasts into the next frame.
        if (g.stage == 0) {
            input->push(input_event::PointerMove{at(g.from)});
            input->push(input_event::PointerDown{0, at(g.from)});
            g.stage = 1;
            return false;
        }
        input->push(input_event::PointerUp{0, at(g.from)});
        return true;
    case Kind::Drag: {
        // Stage 0 presses, stage 1 moves and stage 2 releases. With 0.25-second frames, a
        // 0.5-second drag takes four steps: press, halfway, end, release.
        if (g.stage == 0) {
            input->push(input_event::PointerMove{at(g.from)});
            input->push(input_event::PointerDown{0, at(g.from)});
            g.stage = 1;
            return false;
        }
        const Vector2 to = g.from + g.delta;
        if (g.stage == 2) {
            input->push(input_event::PointerUp{0, at(to)});
            return true;
        }
        g.elapsed += dt;
        // Capped at 1 so a long frame cannot overshoot: the last move lands exactly on the target.
        // A drag of 200 pixels over 0.5 seconds is 40 pixels along after 0.1.
        const float t = g.seconds > 0 && g.elapsed < g.seconds ? g.elapsed / g.seconds : 1.0f;
        input->push(input_event::PointerMove{at(g.from + g.delta * t)});
        if (t >= 1.0f)
            g.stage = 2;
        return false;
    }
    }
    return true;
}

void PointerScript::beginFrame(float unscaledDeltaTime) {
    if (queue_.empty())
        return;
    // One step a frame; a gesture's first step spends no time, so a drag's clock starts with
    // its press.
    Gesture& g = queue_.front();
    // The gesture is popped only after step returns, since g refers to the queue's front element.
    if (step(g, g.stage > 0 ? unscaledDeltaTime : 0.0f))
        queue_.pop_front();
}

} // namespace vyr
