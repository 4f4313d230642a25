#include "flight/accessories/GAircraftController.h"

#include "flight/AnyPivots.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vyr {

namespace {

using Type = TAircraftControllerType;

// The table serves both directions of the name lookup and the enum registration in reflect, which
// lists its ten entries by index. A new law therefore needs a row here, a larger array size and
// another index there.
constexpr std::array<std::pair<const char*, Type>, 10> lawNames{{
    {"bypass", Type::bypass},
    {"helicopter_autolevel", Type::helicopter_autolevel},
    {"airplane_autolevel", Type::airplane_autolevel},
    {"airplane_goto", Type::airplane_goto},
    {"airplaned_goto", Type::airplaned_goto},
    {"airplane2_goto", Type::airplane2_goto},
    {"airplaned", Type::airplaned},
    {"airplane_fast_autolevel", Type::airplane_fast_autolevel},
    {"basic_touch_control", Type::basic_touch_control},
    {"airplanep_goto", Type::airplanep_goto},
}};

// Engine angles come in 0..360; the laws work in -180..180.
float wrapped(float degrees) {
    // Folds one turn, and only from above: 350 becomes -10, while -50 passes unchanged. Callers
    // may add an offset to an Euler angle first, as long as the sum stays below 540.
    return degrees > 180 ? degrees - 360 : degrees;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float limited(float v, float limit) {
    // The limit must not be negative, because std::clamp requires its lower bound not to exceed
    // the upper one.
    return std::clamp(v, -limit, limit);
}

} // namespace

const char* toString(TAircraftControllerType type) {
    for (const auto& [name, value] : lawNames)
        if (value == type)
            return name;
    // A value outside the table reads as bypass, matching the default case of controlStep.
    return "bypass";
}

// On an unknown name out keeps its previous value, so a caller can preset a fallback. The match is
// exact, including case.
bool controllerTypeFromName(std::string_view name, TAircraftControllerType& out) {
    for (const auto& [n, value] : lawNames) {
        if (name == n) {
            out = value;
            return true;
        }
    }
    return false;
}

void GAircraftController::reflect(TypeBuilder<GAircraftController>& t) {
    std::initializer_list<std::pair<const char*, Type>> names = {
        lawNames[0], lawNames[1], lawNames[2], lawNames[3], lawNames[4],
        lawNames[5], lawNames[6], lawNames[7], lawNames[8], lawNames[9]};
    registerEnum<Type>(names);
    t.state("aircraft", &GAircraftController::aircraft)
        .field("type", &GAircraftController::type)
        // Scene files use "type" for the component's own type: they set the law by this name.
        .field("controllerType", &GAircraftController::type)
        .state("target", &GAircraftController::target)
        .field("targetGameObject", &GAircraftController::targetGameObject)
        .field("pitchLimit", &GAircraftController::pitchLimit)
        .field("pitchMultiplier", &GAircraftController::pitchMultiplier)
        .field("yawLimit", &GAircraftController::yawLimit)
        .field("yawMultiplier", &GAircraftController::yawMultiplier)
        .field("rollLimit", &GAircraftController::rollLimit)
        .state("auto_ailerons", &GAircraftController::auto_ailerons)
        .state("auto_elevator", &GAircraftController::auto_elevator)
        .state("auto_rudder", &GAircraftController::auto_rudder)
        .state("auto_throttle", &GAircraftController::auto_throttle)
        .state("auto_ailerons_filtered", &GAircraftController::auto_ailerons_filtered)
        .state("auto_elevator_filtered", &GAircraftController::auto_elevator_filtered)
        .state("auto_rudder_filtered", &GAircraftController::auto_rudder_filtered)
        .state("auto_throttle_filtered", &GAircraftController::auto_throttle_filtered)
        .field("auto_ailerons_filter_coeficient",
               &GAircraftController::auto_ailerons_filter_coeficient)
        .field("auto_elevator_filter_coeficient",
               &GAircraftController::auto_elevator_filter_coeficient)
        .field("auto_rudder_filter_coeficient", &GAircraftController::auto_rudder_filter_coeficient)
        .field("auto_throttle_filter_coeficient",
               &GAircraftController::auto_throttle_filter_coeficient)
        .state("auto_rudder_target", &GAircraftController::auto_rudder_target)
        .state("auto_throttle_target", &GAircraftController::auto_throttle_target);
}

// Both references are resolved once, here. Without an aircraft on this object controlStep does
// nothing; without a target the go-to laws return early.
void GAircraftController::start() {
    aircraft = getComponent<GAircraft>();
    target = world().findByName(targetGameObject);
}

void GAircraftController::fixedUpdate() {
    controlStep();
}

void GAircraftController::controlStep() {
    GAircraft* a = aircraft.get();
    if (!a)
        return;
    switch (type) {
    case Type::helicopter_autolevel: helicopterAutolevel(*a); break;
    case Type::airplane_autolevel: airplaneAutolevel(*a); break;
    // These three share the guidance in gotoLaw, which looks at type again to decide which outputs
    // to write.
    case Type::airplane_goto:
    case Type::airplaned_goto:
    case Type::airplanep_goto: gotoLaw(*a); break;
    case Type::airplane2_goto: airplane2Goto(*a); break;
    case Type::airplaned: airplaned(*a); break;
    case Type::airplane_fast_autolevel: fastAutolevel(*a); break;
    case Type::basic_touch_control: basicTouchControl(*a); break;
    case Type::bypass:
    default: bypassLaw(*a); break;
    }
}

// Returns the attitude folded to -180..180. With flightPathPitch the pitch is the slope of the
// velocity instead of the nose angle, so a law holds the path actually flown; at zero velocity, or
// without a body, the nose angle remains.
GAircraftController::Angles GAircraftController::angles(bool flightPathPitch) const {
    const Vector3 euler = transform().eulerAngles();
    Angles out{wrapped(euler.x), wrapped(euler.y), wrapped(euler.z)};
    if (!flightPathPitch)
        return out;
    const RigidBody* body = aircraft ? aircraft->rigidbody.get() : nullptr;
    const Vector3 v = body ? body->velocity() : Vector3::zero();
    if (v != Vector3::zero()) {
        // A climb reads as a negative pitch, like a nose-up Euler angle.
        const float a = Vector3::angle(v, Vector3{v.x, 0, v.z});
        out.pitch = v.y > 0 ? -a : a;
    }
    return out;
}

// Moves the held heading and height slowly towards the current ones, so the hold resists quick
// disturbances but gives way to a lasting change. A larger k lets the heading go sooner.
void GAircraftController::holdHeadingAndHeight(float yaw, float k) {
    // Brings the target within half a turn of yaw before blending, otherwise the average would
    // swing the long way round. With yaw -170 and target 175, the target becomes -185, which is 15
    // degrees away instead of 345.
    if (auto_rudder_target < yaw - 180)
        auto_rudder_target += 360;
    if (auto_rudder_target > yaw + 180)
        auto_rudder_target -= 360;
    auto_rudder_target = yaw * k + auto_rudder_target * (1 - k);
    const float height = transform().position().y;
    auto_throttle_target = auto_throttle_target * 0.99f + height * 0.01f;
    // The throttle command rests at 0.2 until the aircraft is more than 0.5 m below the held
    // height, and reaches 0.8 at 2 m below.
    auto_throttle = std::clamp((auto_throttle_target - height) * 0.4f, 0.2f, 0.8f);
}

// Must run after the law has set its raw commands. With a coefficient of 0.01, a filtered 0.5 and
// a raw 1 give 0.505 after one step; the smoothing counts steps, not seconds, so its speed follows
// the physics rate.
void GAircraftController::filterCommands() {
    auto f = [](float& filtered, float raw, float c) { filtered = filtered * (1 - c) + c * raw; };
    f(auto_ailerons_filtered, auto_ailerons, auto_ailerons_filter_coeficient);
    f(auto_elevator_filtered, auto_elevator, auto_elevator_filter_coeficient);
    f(auto_rudder_filtered, auto_rudder, auto_rudder_filter_coeficient);
    f(auto_throttle_filtered, auto_throttle, auto_throttle_filter_coeficient);
}

bool GAircraftController::pointer(Vector2& position, Vector2& screen) const {
    const Input* in = world().services().get<Input>();
    if (!in) {
        // A screen of 1 by 1 keeps the callers' divisions by the screen size defined when there is
        // no input service.
        position = screen = Vector2{1, 1};
        return false;
    }
    screen = in->screenSize();
    // A touch takes precedence over the mouse and always counts as held. The mouse position is
    // reported even with the button up.
    if (in->touchCount() > 0) {
        position = in->getTouch(0).position;
        return true;
    }
    position = in->mousePosition();
    return in->getMouseButton(0);
}

void GAircraftController::bypassLaw(GAircraft& a) {
    setAnyPivot("cailerons", a.inputAilerons().output);
    setAnyPivot("celevator", a.inputElevator().output);
    setAnyPivot("crudder", a.inputRudder().output);
    setAnyPivot("cthrottle", a.inputThrottle().output);
}

void GAircraftController::helicopterAutolevel(GAircraft& a) {
    const Angles e = angles(false);
    holdHeadingAndHeight(e.yaw, 0.1f);
    auto_ailerons = clamp01(e.roll * 0.01f + 0.5f);
    auto_elevator = clamp01(e.pitch * 0.01f + 0.5f);
    auto_rudder = clamp01((auto_rudder_target - e.yaw) * 0.4f + 0.5f);
    const float ailerons = auto_ailerons * 0.2f + a.inputAilerons().output * 0.8f;
    const float elevator = auto_elevator * 0.2f + a.inputElevator().output * 0.8f;
    const float rudder = auto_rudder * 0.2f + a.inputRudder().output * 0.8f;
    setAnyPivot("cailerons", ailerons);
    setAnyPivot("celevator", elevator);
    setAnyPivot("crudder", rudder);
    setAnyPivot("cthrottle", auto_throttle * 0.4f + a.inputThrottle().output * 0.6f);
    a.inputAilerons().internal = ailerons;
    a.inputElevator().internal = elevator;
    a.inputRudder().internal = rudder;
    a.inputThrottle().output =
        auto_throttle * 0.4f +
        (a.inputThrottle().output + a.inputThrottle().internal + a.throttleAfterburner().k) * 0.6f;
}

void GAircraftController::airplaneAutolevel(GAircraft& a) {
    const Angles e = angles(true);
    holdHeadingAndHeight(e.yaw, 0.01f);
    auto_ailerons = clamp01(e.roll * 0.01f + 0.5f);
    auto_elevator = clamp01(e.pitch * 0.1f + 0.65f);
    auto_rudder = clamp01((auto_rudder_target - e.yaw) * 0.1f + 0.5f);
    filterCommands();
    setAnyPivot("cailerons", auto_ailerons_filtered * 0.2f + a.inputAilerons().output * 0.8f);
    setAnyPivot("celevator", auto_elevator_filtered * 0.7f + a.inputElevator().output * 0.3f);
    setAnyPivot("crudder", a.inputRudder().output);
    setAnyPivot("cthrottle", auto_throttle_filtered * 0.4f + a.inputThrottle().output * 0.6f);
}

void GAircraftController::gotoLaw(GAircraft& a) {
    const GameObject* goal = target.get();
    if (!goal)
        return;
    const Transform& self = transform();
    const Vector3 d = goal->transform().position() - self.position();
    const Vector3 flat{d.x, 0, d.z};
    float climb = Vector3::angle(flat, d);
    if (d.y <= 0)
        climb = -climb;
    const Vector3 forward = self.forward();
    const Vector3 right = self.right();
    float turn = Vector3::angle(Vector3{forward.x, 0, forward.z}, flat);
    if (!(right.x * d.x + right.z * d.z > 0))
        turn = -turn;

    const Angles e = angles(true);
    const float pitchCommand = e.pitch + pitchMultiplier * limited(climb, pitchLimit);
    const float rollCommand = e.roll + yawMultiplier * limited(turn, yawLimit);
    holdHeadingAndHeight(e.yaw, 0.01f);
    auto_ailerons = clamp01(rollCommand * (rollLimit / 45) * 0.01f + 0.5f);
    auto_elevator = clamp01(pitchCommand * 0.1f + 0.65f);
    auto_rudder = clamp01((auto_rudder_target - e.yaw) * 0.1f + 0.5f);
    filterCommands();

    if (type == Type::airplane_goto || type == Type::airplanep_goto) {
        const float ailerons = auto_ailerons_filtered * 0.2f + a.inputAilerons().output * 0.8f;
        const float elevator = auto_elevator_filtered * 0.7f + a.inputElevator().output * 0.3f;
        const float rudder = a.inputRudder().output;
        setAnyPivot("cailerons", ailerons);
        setAnyPivot("celevator", elevator);
        setAnyPivot("crudder", rudder);
        setAnyPivot("cthrottle", 1);
        a.inputThrottle().output = 1;
        if (type == Type::airplanep_goto) {
            a.inputAilerons().output = ailerons;
            a.inputElevator().output = elevator;
            a.inputRudder().output = rudder;
        }
    }
    // Gear and flaps go up above 100 m/s.
    a.inputGears().internal_enabled = a.speed <= 100;
    a.inputFlaps().internal_enabled = a.speed <= 100;
}

void GAircraftController::levelRollAndPitch(GAircraft& a, float rollCommand, float rawRoll,
                                            float pitchCommand) {
    auto_ailerons = rollCommand / 15 * 0.25f + 0.5f;
    auto_ailerons_filtered = auto_ailerons_filtered * (1 - auto_ailerons_filter_coeficient) +
                             auto_ailerons_filter_coeficient * auto_ailerons;
    a.inputAilerons().internal = auto_ailerons_filtered * 0.5f + a.inputAilerons().internal * 0.5f;
    log::debug("{} // {} // {} // {}", a.inputAilerons().internal, auto_ailerons, rollCommand,
               rawRoll);
    auto_elevator = pitchCommand / 45 * 0.75f + 0.75f;
    auto_elevator_filtered = auto_elevator_filtered * (1 - auto_elevator_filter_coeficient) +
                             auto_elevator_filter_coeficient * auto_elevator;
    a.inputElevator().internal = auto_elevator_filtered * 0.5f + a.inputElevator().internal * 0.5f;
}

void GAircraftController::airplane2Goto(GAircraft& a) {
    if (!target.get())
        return;
    Vector2 p, screen;
    pointer(p, screen);
    const float mx = limited((p.x - screen.x / 2) / screen.x * 1.5f, 0.12f);
    const float my = limited((p.y - screen.y / 2) / screen.y * 1.5f, 0.3f);
    const Vector3 euler = transform().eulerAngles();
    const float rollCommand = limited(wrapped(euler.z + mx * 140 * 3), 15);
    const float pitchCommand = limited(wrapped(euler.x + my * 140 * 2), 45);
    levelRollAndPitch(a, rollCommand, euler.z, pitchCommand);
    a.inputRudder().internal = (mx * 1.2f + 0.5f) * 0.5f + a.inputRudder().internal * 0.5f;
}

void GAircraftController::fastAutolevel(GAircraft& a) {
    const Vector3 euler = transform().eulerAngles();
    const float rollCommand = limited(wrapped(euler.z), 15);
    const float pitchCommand = limited(wrapped(euler.x), 45);
    levelRollAndPitch(a, rollCommand, euler.z, pitchCommand);
    a.inputRudder().internal = a.inputRudder().internal * 0.5f + 0.25f;
}

void GAircraftController::airplaned(GAircraft& a) {
    Vector2 p, screen;
    const bool held = pointer(p, screen);
    const float my = limited((p.y - screen.y / 2) / screen.y * 2, 0.5f);
    a.inputElevator().internal = (my + 0.5f) * 0.5f + a.inputElevator().internal * 0.5f;
    const float mx = limited((p.x - screen.x / 2) / screen.x * 2, 0.15f);
    a.inputAilerons().internal = (mx + 0.5f) * 0.5f + a.inputAilerons().internal * 0.5f;
    a.inputThrottle().output = held ? 1.0f : 0.0f;
}

void GAircraftController::basicTouchControl(GAircraft& a) {
    Vector2 p, screen;
    const bool held = pointer(p, screen);
    const float my = limited((p.y - screen.y / 2) / screen.y * 4, 0.5f);
    a.inputElevator().output = (my + 0.5f) * 0.5f + a.inputElevator().output * 0.5f;
    const float mx = limited((p.x - screen.x / 2) / screen.x * 2, 0.5f);
    a.inputAilerons().output = (mx + 0.5f) * 0.5f + a.inputAilerons().output * 0.5f;
    a.inputThrottle().output = held ? 1.0f : 0.0f;
}

} // namespace vyr
