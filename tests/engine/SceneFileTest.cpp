#include "engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectBuilder.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vyr::test {
namespace {

// No file is written under this name. It is passed to the parser along with the text and ends up
// in the descriptions and at the head of the errors. The expected messages spell it out, so a
// change here has to be made there too.
constexpr const char* sceneFile = "scenes/Test.json";

// The template most cases instance: a root that looks at its own lid, a lid with a hinge.
constexpr const char* crateTemplate = R"({
  "name": "Crate",
  "tag": "Vehicle",
  "components": [{"type": "Probe", "count": 1, "text": "crate", "target": "./Lid"}],
  "children": [
    {"name": "Lid", "position": [0, 1, 0], "components": [{"type": "Marker", "id": 1}],
     "children": [{"name": "Hinge"}]}
  ]
})";

// Replaces "{templates}" with the templates folder, whose path is only known at run time.
std::string withTemplates(std::string text, const std::string& folder) {
    // For example, "{templates}/Barrel.json" becomes the path of Barrel.json in the temporary
    // folder. After a replacement the search goes on from the start of the inserted text, so the
    // folder's own path must not contain the key.
    const std::string key = "{templates}";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
        text.replace(at, key.size(), folder);
    return text;
}

class SceneFileTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        ASSERT_TRUE(world.settings().loadFromText(
            R"({"tags": ["Vehicle"], "layers": {"10": "Vehicle", "12": "Building"}})",
            "project.json", error))
            << error;
        world.scenes().setAssetRoot(assets.path());
        assets.write("templates/Crate.json", crateTemplate);
    }

    std::string templatesFolder() const { return (assets.path() / "templates").string(); }

    // Stops at the descriptions, which lets tests look at file names, pointers and defaults before
    // anything is built. Layer names, component types and template instances are already looked up
    // at this stage: the description holds layer 10, not "Vehicle". On failure the result is false
    // and error holds the message.
    bool parse(std::string_view text, SceneDesc& out, std::string& error) {
        return parseSceneText(text, sceneFile, world.scenes().templates(), world.settings(), out,
                              error);
    }

    // What a scene load does short of ending the running scene: parse, build everything held
    // back, resolve the references, then let it wake. Empty on success, else the one error.
    std::string load(std::string_view text) {
        SceneDesc desc;
        std::string error;
        if (!parse(text, desc, error))
            return error;
        // One builder serves all roots, so that resolve sees the whole scene and discard takes
        // back the earlier roots as well when a later one fails.
        ObjectBuilder builder(world, world.scenes().templates());
        for (const ObjectDesc& root : desc.roots) {
            if (!builder.build(root, nullptr)) {
                // The message is copied out first and the half-built scene dropped after it.
                // Without discard, a root built before the bad one would stay in the world and
                // fail the check for empty roots in the malformed cases.
                error = builder.error();
                builder.discard();
                return error;
            }
        }
        // References wait until the loop is done, because a path may name an object that comes
        // later in the text: Driver points to Car, which is the root after it.
        if (!builder.resolve(ObjectBuilder::Scope::BuiltOnly)) {
            error = builder.error();
            builder.discard();
            return error;
        }
        // Awake and OnEnable come from this release. Doing it in the loop above would run
        // components of a scene that may yet turn out broken, and before their references are set.
        for (GameObject* root : builder.built())
            world.release(*root);
        return {};
    }

    GameObject& object(std::string_view path) {
        GameObject* o = world.find(path);
        // A missing object fails the test with its path and then throws, since a reference must be
        // returned and there is nothing to bind it to. By default googletest reports the
        // exception, ends that test and goes on to the next.
        EXPECT_NE(o, nullptr) << path;
        if (!o)
            throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }
    Probe& probe(std::string_view path) {
        Probe* p = object(path).getComponent<Probe>();
        if (!p)
            throw std::runtime_error("no probe on " + std::string(path));
        return *p;
    }

    ScratchDir assets;
};

// --- what a well-formed scene becomes -------------------------------------------------------

TEST_F(SceneFileTest, parsesObjectPropertiesAndFillsInTheDefaults) {
    SceneDesc desc;
    std::string error;
    ASSERT_TRUE(parse(R"({
      "name": "Harbour",
      "objects": [
        {"name": "Boat", "tag": "Vehicle", "layer": "Vehicle", "active": false,
         "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "Probe", "count": 4}],
         "children": [{"name": "Mast", "layer": 12}]},
        {}
      ]
    })",
                      desc, error))
        << error;

    EXPECT_EQ(desc.name, "Harbour");
    EXPECT_EQ(desc.file, sceneFile);
    ASSERT_EQ(desc.roots.size(), 2u);
    const ObjectDesc& boat = desc.roots[0];
    EXPECT_EQ(boat.name, "Boat");
    EXPECT_EQ(boat.tag, "Vehicle");
    EXPECT_EQ(boat.layer, 10);
    EXPECT_FALSE(boat.active);
    EXPECT_TRUE(near(boat.position, {1, 2, 3}));
    EXPECT_TRUE(near(boat.rotation, {0, 90, 0}));
    EXPECT_TRUE(near(boat.scale, {2, 2, 2}));
    EXPECT_EQ(boat.file, sceneFile);
    EXPECT_EQ(boat.pointer, "/objects/0");
    ASSERT_EQ(boat.components.size(), 1u);
    EXPECT_EQ(boat.components[0].type->name, "Probe");
    EXPECT_EQ(boat.components[0].fields.values(), nlohmann::json({{"count", 4}}));
    EXPECT_EQ(boat.components[0].pointer, "/objects/0/components/0");
    ASSERT_EQ(boat.children.size(), 1u);
    EXPECT_EQ(boat.children[0].layer, 12);
    EXPECT_EQ(boat.children[0].pointer, "/objects/0/children/0");

    const ObjectDesc& bare = desc.roots[1];
    EXPECT_EQ(bare.name, "GameObject");
    EXPECT_EQ(bare.tag, "Untagged");
    EXPECT_EQ(bare.layer, 0);
    EXPECT_TRUE(bare.active);
    EXPECT_TRUE(near(bare.position, Vector3::zero()));
    EXPECT_TRUE(near(bare.scale, Vector3::one()));
    EXPECT_TRUE(bare.components.empty());
}

TEST_F(SceneFileTest, buildsChildrenUnderTheirParentsWithLocalPoses) {
    ASSERT_EQ(load(R"({"objects": [
      {"name": "Car", "position": [10, 0, 0], "rotation": [0, 90, 0],
       "children": [{"name": "Body", "position": [0, 1, 0],
                     "children": [{"name": "Wheel", "scale": [1, 2, 1]}]},
                    {"name": "Trunk"}]}
    ]})"),
              "");
    GameObject& car = object("Car");
    ASSERT_EQ(car.transform().childCount(), 2u);
    EXPECT_EQ(car.transform().child(0)->gameObject().name(), "Body");
    EXPECT_EQ(car.transform().child(1)->gameObject().name(), "Trunk");
    EXPECT_TRUE(sameRotation(car.transform().localRotation(), Quaternion::euler(0, 90, 0)));
    GameObject& body = object("Car/Body");
    EXPECT_TRUE(near(body.transform().localPosition(), {0, 1, 0}));
    // Car's turn of 90 degrees about y leaves an offset along y as it is, so Body ends at (10, 0,
    // 0) + (0, 1, 0) = (10, 1, 0). The local position checked before shows that the value in the
    // text is relative to the parent and not a world position.
    EXPECT_TRUE(near(body.transform().position(), {10, 1, 0}));
    EXPECT_TRUE(near(object("Car/Body/Wheel").transform().localScale(), {1, 2, 1}));
    EXPECT_EQ(world.roots().size(), 1u);
}

TEST_F(SceneFileTest, setsTheFieldsItNamesAndKeepsTheDefaultsOfTheRest) {
    ASSERT_EQ(load(R"({"objects": [
      {"name": "A", "components": [{"type": "Probe", "count": 3, "speed": 2.5, "flag": true,
                                    "text": "hello", "offset": [1, -2, 3], "logTicks": false}]}
    ]})"),
              "");
    Probe& p = probe("A");
    EXPECT_EQ(p.count, 3);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.text, "hello");
    EXPECT_TRUE(near(p.offset, {1, -2, 3}));
    EXPECT_FALSE(p.logTicks);
    // The scene does not mention label, target or spawn, so they must still hold what a fresh
    // Probe has; the two references stay unset.
    EXPECT_EQ(p.label, "");
    EXPECT_FALSE(p.target);
    EXPECT_FALSE(p.spawn);
}

TEST_F(SceneFileTest, setsFieldsAComponentInheritsFromItsStateStruct) {
    // Inherited fields are written beside the component's own, with no nesting for the base
    // struct, so a scene does not depend on where a field is declared.
    ASSERT_EQ(load(R"({"objects": [
      {"name": "A", "components": [{"type": "Gauge", "reading": 7.5, "needles": 2}]}
    ]})"),
              "");
    Gauge* g = object("A").getComponent<Gauge>();
    ASSERT_TRUE(g);
    EXPECT_FLOAT_EQ(g->reading, 7.5f);
    EXPECT_EQ(g->needles, 2);
}

TEST_F(SceneFileTest, aComponentMarkedDisabledIsBuiltSwitchedOffAndWakesWhenSwitchedOn) {
    ASSERT_EQ(load(R"({"objects": [
      {"name": "A", "components": [{"type": "Probe", "enabled": false, "count": 2},
                                    {"type": "Marker", "enabled": true}]}
    ]})"),
              "");
    Probe& p = probe("A");
    EXPECT_FALSE(p.enabled());
    EXPECT_EQ(p.count, 2) << "its fields are still set";
    EXPECT_TRUE(object("A").getComponent<Marker>()->enabled());
    // The object itself is active, so switching the component on is enough here. Under an inactive
    // object isActiveAndEnabled would stay false.
    p.setEnabled(true);
    EXPECT_TRUE(p.isActiveAndEnabled());
}

TEST_F(SceneFileTest, appliesTagsAndLayersByNameOrIndex) {
    ASSERT_EQ(load(R"({"objects": [
      {"name": "Car", "tag": "Vehicle", "layer": "Vehicle"},
      {"name": "Hero", "tag": "Player", "layer": 9},
      {"name": "Pond", "layer": "Water"}
    ]})"),
              "");
    EXPECT_EQ(object("Car").tag(), "Vehicle");
    EXPECT_EQ(object("Car").layer(), 10);
    EXPECT_EQ(object("Hero").tag(), "Player");
    // Layer 9 gets no name from the settings loaded in SetUp; a valid index is accepted without
    // one.
    EXPECT_EQ(object("Hero").layer(), 9);
    EXPECT_EQ(object("Pond").tag(), "Untagged");
    EXPECT_EQ(object("Pond").layer(), 4);
}

TEST_F(SceneFileTest, inactiveObjectsAreBuiltButNothingUnderThemWakes) {
    ASSERT_EQ(load(R"({"objects": [
      {"name": "Off", "active": false, "components": [{"type": "Probe"}],
       "children": [{"name": "Under", "components": [{"type": "Probe"}]}]},
      {"name": "On", "components": [{"type": "Probe"}],
       "children": [{"name": "Asleep", "active": false, "components": [{"type": "Probe"}]}]}
    ]})"),
              "");
    // Off and Asleep are inactive themselves, while Under is active but held down by its parent,
    // so its activeSelf is true and its activeInHierarchy false. That difference lets Under wake
    // further down, when Off alone is switched on.
    EXPECT_EQ(journal(), (std::vector<std::string>{"On:Awake", "On:OnEnable"}));
    EXPECT_FALSE(object("Off").activeSelf());
    EXPECT_TRUE(object("Off/Under").activeSelf());
    EXPECT_FALSE(object("Off/Under").activeInHierarchy());
    EXPECT_FALSE(object("On/Asleep").activeInHierarchy());

    object("Off").setActive(true);
    EXPECT_EQ(entriesOf("Under:"), (std::vector<std::string>{"Under:Awake", "Under:OnEnable"}));
}

TEST_F(SceneFileTest, referencesResolveOnceEverythingIsBuiltWhateverTheOrder) {
    ASSERT_EQ(load(R"({"objects": [
      {"name": "Driver", "components": [{"type": "Probe", "target": "Car",
                                          "targetTransform": "Car/Body/Wheel",
                                          "targetProbe": "Car"}]},
      {"name": "Car", "components": [{"type": "Probe", "target": "./Body/Wheel",
                                       "targetTransform": "."}],
       "children": [{"name": "Body",
                     "children": [{"name": "Wheel",
                                   "components": [{"type": "Probe", "target": "..",
                                                   "targetProbe": "../..",
                                                   "targetTransform": "../Door"}]},
                                  {"name": "Door"}]}]},
      {"name": "Nobody", "components": [{"type": "Probe", "target": null}]}
    ]})"),
              "");
    Probe& driver = probe("Driver");
    Probe& car = probe("Car");
    Probe& wheel = probe("Car/Body/Wheel");
    // A plain path starts from the scene's roots, one beginning with a dot from the object that
    // holds the component. From Car/Body/Wheel, ".." is Car/Body, "../.." is Car and "../Door" is
    // Car/Body/Door. The type of the field decides what is bound at that path: the object, its
    // Transform or its Probe.
    EXPECT_EQ(driver.target.get(), &object("Car"));
    EXPECT_EQ(driver.targetTransform.get(), &object("Car/Body/Wheel").transform());
    EXPECT_EQ(driver.targetProbe.get(), &car);
    EXPECT_EQ(car.target.get(), &object("Car/Body/Wheel"));
    EXPECT_EQ(car.targetTransform.get(), &object("Car").transform());
    EXPECT_EQ(wheel.target.get(), &object("Car/Body"));
    EXPECT_EQ(wheel.targetProbe.get(), &car);
    EXPECT_EQ(wheel.targetTransform.get(), &object("Car/Body/Door").transform());
    // An explicit null is the legal way to leave a reference unset; a path that leads nowhere is
    // an error, as the malformed cases show.
    EXPECT_FALSE(probe("Nobody").target);
}

TEST_F(SceneFileTest, templateInstanceCopiesTheTemplateWithItsOverrides) {
    // Three kinds of change are mixed here. A component name such as Marker changes fields of a
    // component the part already has, a property such as active or layer replaces the template's
    // value, and a components list adds new components. What is not mentioned keeps the value from
    // the template.
    ASSERT_EQ(load(R"({"objects": [
      {"template": "Crate", "name": "Crate A", "position": [5, 0, 0], "tag": "Untagged",
       "components": [{"type": "Marker", "id": 9}],
       "overrides": {
         "": {"Probe": {"count": 2}},
         "Lid": {"active": false, "Marker": {"id": 7}, "components": [{"type": "Probe"}]},
         "Lid/Hinge": {"layer": "Building"}
       }},
      {"template": "Crate"}
    ]})"),
              "");
    GameObject& a = object("Crate A");
    EXPECT_EQ(a.tag(), "Untagged");
    EXPECT_TRUE(near(a.transform().position(), {5, 0, 0}));
    EXPECT_EQ(probe("Crate A").count, 2);
    EXPECT_EQ(probe("Crate A").text, "crate"); // from the template, not overridden
    EXPECT_EQ(a.getComponent<Marker>()->id, 9);
    GameObject& lid = object("Crate A/Lid");
    EXPECT_FALSE(lid.activeSelf());
    EXPECT_EQ(lid.getComponent<Marker>()->id, 7);
    EXPECT_NE(lid.getComponent<Probe>(), nullptr);
    // Lid is changed in three ways yet keeps its place from the template, because an override
    // replaces the named values and not the whole part.
    EXPECT_TRUE(near(lid.transform().localPosition(), {0, 1, 0}));
    EXPECT_EQ(object("Crate A/Lid/Hinge").layer(), 12);

    // The second instance shows the template as written: the overrides went to a copy.
    GameObject& b = object("Crate");
    EXPECT_EQ(b.tag(), "Vehicle");
    EXPECT_EQ(probe("Crate").count, 1);
    EXPECT_EQ(b.getComponent<Marker>(), nullptr);
    EXPECT_TRUE(object("Crate/Lid").activeSelf());
    EXPECT_EQ(object("Crate/Lid").getComponent<Marker>()->id, 1);
    EXPECT_EQ(object("Crate/Lid").getComponent<Probe>(), nullptr);
    EXPECT_EQ(object("Crate/Lid/Hinge").layer(), 0);

    // "./Lid" in the template names each instance's own lid.
    EXPECT_EQ(probe("Crate A").target.get(), &lid);
    EXPECT_EQ(probe("Crate").target.get(), &object("Crate/Lid"));
}

TEST_F(SceneFileTest, templatePartsRememberTheTemplateFileTheyCameFrom) {
    SceneDesc desc;
    std::string error;
    ASSERT_TRUE(parse(R"({"objects": [{"template": "Crate", "name": "Crate A"}]})", desc, error))
        << error;
    ASSERT_EQ(desc.roots.size(), 1u);
    // The root takes its pointer from the scene, where the instance is written, and the child
    // takes its own from the template. A template document is itself one object, without an
    // objects list, so the child is at /children/0 with nothing in front.
    const std::string templateFile = templatesFolder() + "/Crate.json";
    EXPECT_EQ(desc.roots[0].pointer, "/objects/0");
    ASSERT_EQ(desc.roots[0].children.size(), 1u);
    EXPECT_EQ(desc.roots[0].children[0].file, templateFile);
    EXPECT_EQ(desc.roots[0].children[0].pointer, "/children/0");
}

// --- mistakes: one line naming the file and the place ---------------------------------------

struct MalformedCase {
    const char* name;
    const char* text;
    const char* error; // "{templates}" stands for the templates folder
};

const MalformedCase malformedCases[] = {
    // The document.
    {.name = "documentThatIsNotAnObject",
     .text = R"([])",
     .error = R"(scenes/Test.json: /: expected a scene object {"objects": [...]}, got an array)"},
    {.name = "sceneNameThatIsNotAString",
     .text = R"({"name": 3, "objects": []})",
     .error = "scenes/Test.json: /name: expected a string, got an integer"},
    {.name = "objectsThatAreNotAnArray",
     .text = R"({"objects": {}})",
     .error = "scenes/Test.json: /objects: expected an array of objects, got an object"},
    {.name = "unknownSceneKey",
     .text = R"({"objcts": []})",
     .error = R"(scenes/Test.json: /objcts: unknown key "objcts"; expected name, objects)"},
    // Objects and their properties.
    {.name = "objectThatIsNotAnObject",
     .text = R"({"objects": ["Car"]})",
     .error = "scenes/Test.json: /objects/0: expected an object, got a string"},
    {.name = "objectNameThatIsNotAString",
     .text = R"({"objects": [{"name": true}]})",
     .error = "scenes/Test.json: /objects/0/name: expected a string, got a bool"},
    {.name = "tagThatIsNotAString",
     .text = R"({"objects": [{"tag": 1}]})",
     .error = "scenes/Test.json: /objects/0/tag: expected a string, got an integer"},
    {.name = "unknownTag",
     .text = R"({"objects": [{"tag": "Boat"}]})",
     .error = R"(scenes/Test.json: /objects/0/tag: unknown tag "Boat" (add it to project.json))"},
    {.name = "unknownLayerName",
     .text = R"({"objects": [{"layer": "Boats"}]})",
     .error = R"(scenes/Test.json: /objects/0/layer: unknown layer "Boats")"},
    {.name = "layerIndexPastTheLast",
     .text = R"({"objects": [{"layer": 32}]})",
     .error = "scenes/Test.json: /objects/0/layer: unknown layer 32"},
    {.name = "negativeLayerIndex",
     .text = R"({"objects": [{"layer": -1}]})",
     .error = "scenes/Test.json: /objects/0/layer: unknown layer -1"},
    {.name = "layerThatIsNeitherNameNorIndex",
     .text = R"({"objects": [{"layer": true}]})",
     .error =
         "scenes/Test.json: /objects/0/layer: expected a layer name or index 0..31, got a bool"},
    {.name = "activeFlagThatIsNotABool",
     .text = R"({"objects": [{"active": 1}]})",
     .error = "scenes/Test.json: /objects/0/active: expected true or false, got an integer"},
    {.name = "positionWithTwoNumbers",
     .text = R"({"objects": [{"position": [1, 2]}]})",
     .error = "scenes/Test.json: /objects/0/position: expected [x, y, z] numbers, got an array"},
    {.name = "rotationWithText",
     .text = R"({"objects": [{"rotation": [0, "90", 0]}]})",
     .error = "scenes/Test.json: /objects/0/rotation: expected [x, y, z] numbers, got an array"},
    {.name = "scaleThatIsOneNumber",
     .text = R"({"objects": [{"scale": 2}]})",
     .error = "scenes/Test.json: /objects/0/scale: expected [x, y, z] numbers, got an integer"},
    {.name = "unknownObjectKey",
     .text = R"({"objects": [{"colour": "red"}]})",
     .error = R"(scenes/Test.json: /objects/0/colour: unknown key "colour"; expected name, tag, )"
              "layer, active, position, rotation, scale, components, children"},
    {.name = "keyWithSlashAndTildeEscapedInThePointer",
     .text = R"({"objects": [{"a/b~c": 1}]})",
     .error = R"(scenes/Test.json: /objects/0/a~1b~0c: unknown key "a/b~c"; expected name, )"
              "tag, layer, active, position, rotation, scale, components, children"},
    {.name = "overridesOnAnObjectThatIsNoTemplateInstance",
     .text = R"({"objects": [{"overrides": {}}]})",
     .error = R"(scenes/Test.json: /objects/0/overrides: unknown key "overrides"; expected )"
              "name, tag, layer, active, position, rotation, scale, components, children"},
    {.name = "mistakeInTheSecondObject",
     .text = R"({"objects": [{}, {"layer": "Boats"}]})",
     .error = R"(scenes/Test.json: /objects/1/layer: unknown layer "Boats")"},
    // Children.
    {.name = "childrenThatAreNotAnArray",
     .text = R"({"objects": [{"children": {}}]})",
     .error = "scenes/Test.json: /objects/0/children: expected an array of objects, got an object"},
    {.name = "mistakeInAGrandchild",
     .text = R"({"objects": [{"children": [{"name": "A"}, {"children": [{"tag": "Boat"}]}]}]})",
     .error = R"(scenes/Test.json: /objects/0/children/1/children/0/tag: unknown tag "Boat" )"
              "(add it to project.json)"},
    // Components.
    {.name = "componentsThatAreNotAnArray",
     .text = R"({"objects": [{"components": {"type": "Probe"}}]})",
     .error =
         "scenes/Test.json: /objects/0/components: expected an array of components, got an object"},
    {.name = "componentThatIsNotAnObject",
     .text = R"({"objects": [{"components": ["Probe"]}]})",
     .error = R"(scenes/Test.json: /objects/0/components/0: expected a component object )"
              R"({"type": ...}, got a string)"},
    {.name = "componentWithoutAType",
     .text = R"({"objects": [{"components": [{"count": 1}]}]})",
     .error = R"(scenes/Test.json: /objects/0/components/0: expected a "type" naming the )"
              "component type"},
    {.name = "componentTypeThatIsNotAString",
     .text = R"({"objects": [{"components": [{"type": 5}]}]})",
     .error = R"(scenes/Test.json: /objects/0/components/0: expected a "type" naming the )"
              "component type"},
    {.name = "unknownComponentType",
     .text = R"({"objects": [{"components": [{"type": "Rocket"}]}]})",
     .error = R"(scenes/Test.json: /objects/0/components/0/type: unknown component type "Rocket")"},
    {.name = "unknownField",
     .text = R"({"objects": [{"components": [{"type": "Probe", "cuont": 1}]}]})",
     .error = R"(scenes/Test.json: /objects/0/components/0/cuont: unknown field "cuont" of Probe)"},
    {.name = "runtimeStateField",
     .text = R"({"objects": [{"components": [{"type": "Probe", "fired": 2}]}]})",
     .error = R"(scenes/Test.json: /objects/0/components/0/fired: "fired" of Probe is runtime )"
              "state, not configurable"},
    {.name = "enabledThatIsNotAFlag",
     .text = R"({"objects": [{"components": [{"type": "Probe", "enabled": 0}]}]})",
     .error = "scenes/Test.json: /objects/0/components/0/enabled: expected true or false, got an "
              "integer"},
    // Template instances.
    {.name = "templateNameThatIsNotAString",
     .text = R"({"objects": [{"template": 3}]})",
     .error = "scenes/Test.json: /objects/0/template: expected a template name, got an integer"},
    {.name = "missingTemplate",
     .text = R"({"objects": [{"template": "Barrel"}]})",
     .error = R"(scenes/Test.json: /objects/0/template: no template "Barrel" )"
              "({templates}/Barrel.json: cannot be read)"},
    {.name = "templateNameWithAPath",
     .text = R"({"objects": [{"template": "../Crate"}]})",
     .error = R"(scenes/Test.json: /objects/0/template: "../Crate" is not a template name)"},
    {.name = "overridesThatAreNotAnObject",
     .text = R"({"objects": [{"template": "Crate", "overrides": []}]})",
     .error = "scenes/Test.json: /objects/0/overrides: expected an object of child path to "
              "changes, got an array"},
    {.name = "overrideOfAPathTheTemplateLacks",
     .text = R"({"objects": [{"template": "Crate", "overrides": {"Lid/Handle": {}}}]})",
     .error = R"(scenes/Test.json: /objects/0/overrides/Lid~1Handle: the template has no )"
              R"(object at "Lid/Handle")"},
    {.name = "overrideChangesThatAreNotAnObject",
     .text = R"({"objects": [{"template": "Crate", "overrides": {"Lid": 3}}]})",
     .error = "scenes/Test.json: /objects/0/overrides/Lid: expected an object of changes, got an "
              "integer"},
    {.name = "overrideOfAComponentThePartLacks",
     .text = R"({"objects": [{"template": "Crate", "overrides": {"Lid": {"Probe": {}}}}]})",
     .error = R"(scenes/Test.json: /objects/0/overrides/Lid/Probe: "Lid" of the template has )"
              R"(no component or property "Probe")"},
    {.name = "overrideFieldsThatAreNotAnObject",
     .text = R"({"objects": [{"template": "Crate", "overrides": {"Lid": {"Marker": 7}}}]})",
     .error = "scenes/Test.json: /objects/0/overrides/Lid/Marker: expected an object of field "
              "values, got an integer"},
    {.name = "overrideOfAnUnknownField",
     .text =
         R"({"objects": [{"template": "Crate", "overrides": {"Lid": {"Marker": {"ident": 7}}}}]})",
     .error = R"(scenes/Test.json: /objects/0/overrides/Lid/Marker/ident: unknown field )"
              R"("ident" of Marker)"},
    {.name = "overrideWithAnUnknownTag",
     .text = R"({"objects": [{"template": "Crate", "overrides": {"Lid": {"tag": "Boat"}}}]})",
     .error = R"(scenes/Test.json: /objects/0/overrides/Lid/tag: unknown tag "Boat" (add it )"
              "to project.json)"},
    // Field values, checked when the objects are built.
    {.name = "fieldValueOfTheWrongType",
     .text = R"({"objects": [{"name": "Early", "components": [{"type": "Probe"}]},
                             {"components": [{"type": "Probe", "count": "three"}]}]})",
     .error = "scenes/Test.json: /objects/1/components/0/count: expected a 32-bit integer, got a "
              "string"},
    // Numbers the field's type cannot hold: read as they are, they would turn into infinity
    // or wrap into a small, wrong value.
    {.name = "floatFieldBeyondFloat",
     .text = R"({"objects": [{"components": [{"type": "Probe", "speed": -1e39}]}]})",
     .error = "scenes/Test.json: /objects/0/components/0/speed: expected a number a float holds "
              "(within 3.4e38), got -1e+39"},
    {.name = "vectorFieldBeyondFloat",
     .text = R"({"objects": [{"components": [{"type": "Probe", "offset": [0, 1e300, 0]}]}]})",
     .error = "scenes/Test.json: /objects/0/components/0/offset: expected numbers a float holds "
              "(within 3.4e38), got 1e+300"},
    {.name = "intFieldBeyondEveryInteger",
     .text = R"({"objects": [{"components": [{"type": "Probe", "count": 18446744073709551615}]}]})",
     .error = "scenes/Test.json: /objects/0/components/0/count: expected a 32-bit integer, got an "
              "integer"},
    {.name = "fieldValueOfTheWrongTypeInAChild",
     .text = R"({"objects": [{"components": [{"type": "Probe"}], "children": [
                   {"components": [{"type": "Marker"}, {"type": "Probe", "offset": [1, 2]}]}]}]})",
     .error = "scenes/Test.json: /objects/0/children/0/components/1/offset: expected [x, y, z], "
              "got an array"},
    {.name = "referenceThatIsNotAPath",
     .text = R"({"objects": [{"components": [{"type": "Probe", "target": 5}]}]})",
     .error = "scenes/Test.json: /objects/0/components/0/target: expected an object path or null, "
              "got an integer"},
    {.name = "referenceToAMissingObject",
     .text = R"({"objects": [{"name": "Early", "components": [{"type": "Probe"}]},
                             {"components": [{"type": "Probe", "target": "Nobody"}]}]})",
     .error = R"(scenes/Test.json: /objects/1/components/0/target: no object at "Nobody")"},
    {.name = "relativeReferenceToAMissingChild",
     .text = R"({"objects": [{"components": [{"type": "Probe", "target": "./Wheel"}]}]})",
     .error = R"(scenes/Test.json: /objects/0/components/0/target: no object at "./Wheel")"},
    {.name = "componentReferenceToAnObjectWithoutThatComponent",
     .text = R"({"objects": [{"components": [{"type": "Probe", "targetProbe": "Plain"}]},
                             {"name": "Plain", "components": [{"type": "Marker"}]}]})",
     .error = R"(scenes/Test.json: /objects/0/components/0/targetProbe: "Plain" has no )"
              "component of the referenced type"},
    {.name = "templateFieldNamingAMissingTemplate",
     .text = R"({"objects": [{"components": [{"type": "Probe", "spawn": "Barrel"}]}]})",
     .error = R"(scenes/Test.json: /objects/0/components/0/spawn: no template "Barrel" )"
              "({templates}/Barrel.json: cannot be read)"},
};

class SceneFileMalformed : public SceneFileTest,
                           public testing::WithParamInterface<MalformedCase> {};

TEST_P(SceneFileMalformed, failsWithOneLineNamingTheFileAndThePlaceAndLeavesNothingBehind) {
    const MalformedCase& c = GetParam();
    const std::string error = load(c.text);
    EXPECT_EQ(error, withTemplates(c.error, templatesFolder()));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // Roots and journal are both checked, because a component could have run its Awake and been
    // destroyed again before load returned, and an empty world alone would not show that.
    EXPECT_TRUE(world.roots().empty());
    EXPECT_TRUE(journal().empty()) << "a component of the broken scene ran";
}

INSTANTIATE_TEST_SUITE_P(Table, SceneFileMalformed, testing::ValuesIn(malformedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SyntaxCase {
    const char* name;
    const char* text;
    const char* place; // "line:column" of the offending character
};

// Lines and columns count from 1, and a tab is one column, so the bare word after it is at 2:2. In
// the trailing comma case the comma sits in column 17 and the brace that may not follow it in 18.
// A text that just stops is reported one past its end: the cut-short case has 13 characters, which
// gives 1:14.
const SyntaxCase syntaxCases[] = {
    {.name = "trailingCommaInAnObject",
     .text = "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}\n",
     .place = "3:18"},
    {.name = "missingCommaBetweenObjects",
     .text = "{\n  \"objects\": [\n    {\"name\": \"A\"}\n    {\"name\": \"B\"}\n  ]\n}\n",
     .place = "4:5"},
    {.name = "bareWordAsAKey", .text = "{\n\tobjects: []\n}", .place = "2:2"},
    {.name = "textAfterTheDocument", .text = "{\"objects\": []}\n}", .place = "2:1"},
    {.name = "fileCutShort", .text = "{\"objects\": [", .place = "1:14"},
    {.name = "emptyFile", .text = "", .place = "1:1"},
};

class SceneFileSyntax : public SceneFileTest, public testing::WithParamInterface<SyntaxCase> {};

TEST_P(SceneFileSyntax, namesTheFileLineAndColumn) {
    const SyntaxCase& c = GetParam();
    SceneDesc desc;
    std::string error;
    ASSERT_FALSE(parse(c.text, desc, error));
    // The place follows the file name directly, where the other errors have a JSON pointer,
    // because a text that does not parse has no structure to point into. Just this prefix is
    // compared, which leaves the wording of the details after it open.
    const std::string prefix = std::string(sceneFile) + ":" + c.place + ": syntax error";
    EXPECT_EQ(error.substr(0, prefix.size()), prefix) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Table, SceneFileSyntax, testing::ValuesIn(syntaxCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A wrong value written in the scene is the scene's mistake, even when it lands on a part that
// came from a template: the message must send the designer to the scene file, not to a template
// that is fine.
TEST_F(SceneFileTest, wrongValueInAnInstanceNamesTheSceneFileAndItsPointer) {
    // The override itself is well formed and names a field that Marker has; the wrong type shows
    // when the value is put into the built component. The value must therefore still know its
    // place in the scene, although the Marker it changes was described by the template.
    EXPECT_EQ(load(R"({"objects": [{"template": "Crate",
                                    "overrides": {"Lid": {"Marker": {"id": "seven"}}}}]})"),
              "scenes/Test.json: /objects/0/overrides/Lid/Marker/id: expected a 32-bit integer, "
              "got a string");
    // This Marker joins a root that already has the template's Probe, yet the pointer says
    // components/0. The index counts within the list written in the scene, not among the
    // components of the finished object.
    EXPECT_EQ(load(R"({"objects": [{"template": "Crate",
                                    "components": [{"type": "Marker", "id": "seven"}]}]})"),
              "scenes/Test.json: /objects/0/components/0/id: expected a 32-bit integer, got a "
              "string");
}

TEST_F(SceneFileTest, mistakeInsideATemplateNamesTheTemplateFile) {
    assets.write("templates/Broken.json", R"({"name": "Broken", "children": [{"tag": "Boat"}]})");
    // The message leads from the scene to the cause: first the place that asks for the template,
    // then the template's file and the pointer inside it. The empty object in front moves the
    // instance to index 1, so a pointer with a fixed 0 would be noticed.
    EXPECT_EQ(load(R"({"objects": [{}, {"template": "Broken"}]})"),
              withTemplates(R"(scenes/Test.json: /objects/1/template: {templates}/Broken.json: )"
                            R"(/children/0/tag: unknown tag "Boat" (add it to project.json))",
                            templatesFolder()));
}

} // namespace
} // namespace vyr::test
