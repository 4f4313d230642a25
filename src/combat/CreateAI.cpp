#include "combat/CreateAI.h"

#include "combat/AIContoller.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/kits/traffic/Despawner.h"
#include "platform/kits/traffic/RoadNode.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/GeometryUtility.h"
#include "platform/render/Renderer.h"

#include <optional>

namespace vyr {
namespace {

constexpr const char* vehicleTag = "Vehicle";
constexpr const char* humanTag = "Human";
// Pedestrians stand on the first area only; officers on any.
constexpr int pedestrianAreas = 1;
constexpr int allAreas = -1;
// How far below a node the ground is looked for, metres.
constexpr float groundSearch = 1000;

const Template* pick(const std::vector<TemplateRef>& list, Random& random) {
    if (list.empty())
        return nullptr;
    return list[size_t(random.range(0, int(list.size())))].get();
}

// Turns the car level toward a point (a node a little above or below it must not tip it).
void faceLevel(Transform& car, const Transform* target) {
    if (!target)
        return;
    Vector3 to = target->position() - car.position();
    to.y = 0;
    if (to.sqrMagnitude() > 1e-6f)
        car.setRotation(Quaternion::lookRotation(to.normalized()));
}

} // namespace

void CreateAI::reflect(TypeBuilder<CreateAI>& t) {
    using C = CreateAI;
    t.field("nodeMask", &C::nodeMask)
        .field("InstantiateTime", &C::InstantiateTime)
        .state("vehicleTimer", &C::vehicleTimer_)
        .state("humanTimer", &C::humanTimer_)
        .field("createVehicles", &C::createVehicles)
        .field("createHumans", &C::createHumans)
        .field("AICScript", &C::AICScript)
        .state("AiVehicleCreated", &C::AiVehicleCreated_)
        .field("offsetDistance", &C::offsetDistance)
        .state("randomWay", &C::randomWay_)
        .field("isPolice", &C::isPolice)
        .field("isPoliceVehicle", &C::isPoliceVehicle)
        .field("isPoliceMan", &C::isPoliceMan)
        .op("ActivatePoliceMan", &C::ActivatePoliceMan)
        .op("ActivatePoliceVehicle", &C::ActivatePoliceVehicle)
        .op("DeactivatePolice", &C::DeactivatePolice);
}

void CreateAI::awake() {
    if (!AICScript)
        AICScript = AIContoller::manager.get();
    physics_ = world().services().get<PhysicsWorld>();
    nav_ = world().services().get<NavMesh>();
}

void CreateAI::ActivatePoliceMan(int totalPoliceMan) {
    if (AIContoller* manager = AICScript.get())
        manager->setPoliceManLimit(totalPoliceMan);
    isPolice = isPoliceMan = true;
}

void CreateAI::ActivatePoliceVehicle(int totalPoliceVehicle) {
    if (AIContoller* manager = AICScript.get())
        manager->setPoliceVehicleLimit(totalPoliceVehicle);
    isPolice = isPoliceVehicle = true;
}

void CreateAI::DeactivatePolice() {
    isPolice = isPoliceVehicle = isPoliceMan = false;
    std::vector<TrafficDriver*> cars;
    world().findObjectsOfType(cars);
    for (TrafficDriver* car : cars)
        if (car->vehicleStatus == VehicleStatus::PoliceCar)
            world().destroy(car->gameObject());
}

bool CreateAI::runDown(float& timer) const {
    if (timer != 0) {
        timer = mathf::moveTowards(timer, 0, time().deltaTime());
        return false;
    }
    return true;
}

void CreateAI::update() {
    if (!AICScript)
        AICScript = AIContoller::manager.get();
    AIContoller* manager = AICScript.get();
    if (!manager)
        return;
    Random& random = world().random();
    // Pedestrians and officers share one timer, as do the two kinds of car: a timer the first
    // kind has just reset is counted down by the second in the same frame.
    if (createHumans && !manager->humansPrefabs.empty() && runDown(humanTimer_)) {
        if (const Template* t = pick(manager->humansPrefabs, random))
            CeateAIHuman(*t);
        humanTimer_ = InstantiateTime;
    }
    if (isPolice && isPoliceMan && !manager->policeManPrefabs.empty() && runDown(humanTimer_)) {
        if (const Template* t = pick(manager->policeManPrefabs, random))
            CreateAIPoliceMan(*t);
        humanTimer_ = InstantiateTime;
    }
    if (isPolice && isPoliceVehicle && runDown(vehicleTimer_))
        spawnCarsAtNodes(policeSearchRadius, policeMinDistance, true);
    if (createVehicles && runDown(vehicleTimer_))
        spawnCarsAtNodes(trafficSearchRadius, trafficMinDistance, false);
}

void CreateAI::spawnCarsAtNodes(float searchRadius, float minDistance, bool police) {
    AIContoller* manager = AICScript.get();
    if (!physics_ || !manager)
        return;
    const Vector3 here = transform().position();
    physics_->overlapSphere(here, searchRadius, nodes_, nodeMask,
                            PhysicsWorld::QueryTriggers::Collide);
    const Camera* camera = Camera::main();
    std::optional<FrustumPlanes> view;
    if (camera)
        view = GeometryUtility::calculateFrustumPlanes(*camera);
    const std::vector<TemplateRef>& templates =
        police ? manager->policeVehiclePrefabs : manager->vehiclesPrefabs;
    for (Collider* collider : nodes_) {
        if (templates.empty())
            break;
        const float d = (collider->transform().position() - here).magnitude();
        if (d <= minDistance || d >= carMaxDistance)
            continue;
        RoadNode* node = collider->gameObject().getComponent<RoadNode>();
        if (!node || (view && GeometryUtility::testPlanesAABB(*view, collider->bounds())))
            continue;
        if (police)
            InstantiatePoliceVehicle(*node);
        else
            InstantiateVehicle(*node);
        vehicleTimer_ = InstantiateTime;
    }
}

void CreateAI::InstantiateVehicle(RoadNode& node) {
    AIContoller* manager = AICScript.get();
    if (!manager)
        return;
    const bool clear =
        clearOfTag(node.transform().position(), offsetDistance, vehicleTag, vehicleTag);
    AIVehicle_ = pick(manager->vehiclesPrefabs, world().random());
    if (!AIVehicle_ || !clear || manager->currentVehicles >= manager->maxVehicles)
        return;
    placeCar(node, *AIVehicle_, Kind::Vehicle);
}

void CreateAI::InstantiatePoliceVehicle(RoadNode& node) {
    AIContoller* manager = AICScript.get();
    if (!manager || !isPoliceVehicle)
        return;
    const std::vector<TemplateRef>& list = manager->policeVehiclePrefabs;
    if (list.empty())
        return;
    // The last police template is kept back whenever there are two or more.
    const int last = list.size() >= 2 ? int(list.size()) - 1 : 1;
    AIVehicle_ = list[size_t(world().random().range(0, last))].get();
    if (!AIVehicle_ || manager->currentPoliceVehicle >= manager->maxPoliceVehicle)
        return;
    placeCar(node, *AIVehicle_, Kind::PoliceVehicle);
}

void CreateAI::placeCar(RoadNode& node, const Template& source, Kind kind) {
    AIContoller* manager = AICScript.get();
    RaycastHit ground;
    if (!physics_ ||
        !physics_->raycast(node.transform().position(), Vector3::down(), groundSearch, ground))
        return;
    if (kind == Kind::PoliceVehicle)
        ++manager->currentPoliceVehicle;
    else
        ++manager->currentVehicles;
    GameObject* car = spawn(source, ground.point + Vector3::up() * carDropHeight, kind);
    if (!car)
        return;
    AiVehicleCreated_ = car;
    car->setName(kind == Kind::PoliceVehicle ? "AIPoliceVehicle" : "AIVehicle");
    TrafficDriver* driver = car->getComponent<TrafficDriver>();
    if (!driver)
        return;
    Transform& body = car->transform();
    driver->currentNode = &node.transform();
    float shift = 0;
    if (node.isTwoWay()) {
        randomWay_ = world().random().range(1, 3);
        const bool againstLinks = randomWay_ == 1;
        driver->wayMove = againstLinks ? WayMove::Left : WayMove::Right;
        driver->myStatue =
            againstLinks ? TrafficDriver::backwardStatue : TrafficDriver::forwardStatue;
        faceLevel(body, againstLinks ? node.previousNode.get() : node.nextNode.get());
        driver->nextNode = againstLinks ? node.nextNode : node.previousNode;
        shift = node.widthDistance;
    } else {
        driver->wayMove = WayMove::Right;
        driver->myStatue = TrafficDriver::forwardStatue;
        faceLevel(body, node.nextNode.get());
        driver->nextNode = node.nextNode;
        shift = world().random().range(-node.widthDistance, node.widthDistance) * 0.5f;
    }
    body.setPosition(body.position() + body.right() * shift);
    driver->ResetRoute();
}

bool CreateAI::peoplePoint(float sampleDistance, int areaMask, Vector3& out) const {
    if (!nav_)
        return false;
    NavMeshHit hit;
    for (int i = 0; i < peoplePointTries; ++i) {
        const Vector3 guess =
            transform().position() + world().random().insideUnitSphere() * peopleRadius;
        if (nav_->samplePosition(guess, hit, sampleDistance, areaMask)) {
            out = hit.position;
            return true;
        }
    }
    return false;
}

bool CreateAI::clearOfTag(Vector3 centre, float radius, const char* tagA, const char* tagB) {
    if (!physics_)
        return true;
    physics_->overlapSphere(centre, radius, nearby_);
    for (const Collider* c : nearby_) {
        const GameObject& o = c->gameObject();
        if (o.compareTag(tagA) || o.compareTag(tagB))
            return false;
    }
    return true;
}

void CreateAI::CeateAIHuman(const Template& source) {
    AIContoller* manager = AICScript.get();
    Vector3 at;
    if (!manager || !peoplePoint(pedestrianSampleDistance, pedestrianAreas, at))
        return;
    if (manager->currentHumans >= manager->maxHumans)
        return;
    ++manager->currentHumans;
    spawn(source, at, Kind::Human);
}

void CreateAI::CreateAIPoliceMan(const Template& source) {
    AIContoller* manager = AICScript.get();
    Vector3 at;
    if (!manager || !peoplePoint(policeManSampleDistance, allAreas, at))
        return;
    if (!clearOfTag(at, policeManClearance, humanTag, vehicleTag))
        return;
    if (manager->currentPoliceMan >= manager->maxPoliceMan)
        return;
    ++manager->currentPoliceMan;
    spawn(source, at, Kind::PoliceMan);
}

GameObject* CreateAI::spawn(const Template& source, Vector3 position, Kind kind) {
    GameObject* member = world().instantiate(source, position, Quaternion::identity());
    if (!member)
        return nullptr;
    // The place the member was counted in decides what its removal gives back, whatever its
    // template says: police are never given back, and a police car is no traffic car.
    Despawner* despawner = member->getComponentInChildren<Despawner>(true);
    if (!despawner) {
        despawner = member->addComponent<Despawner>();
        despawner->myRoot = member;
        despawner->myBody = member->getComponentInChildren<Renderer>(true);
    }
    despawner->human = kind == Kind::Human;
    despawner->vehicle = kind == Kind::Vehicle;
    return member;
}

} // namespace vyr
