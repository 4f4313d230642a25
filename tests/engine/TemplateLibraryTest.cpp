#include "engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace vyr::test {
namespace {

// Replaces "{root}" with the asset folder and "{t}" with its templates folder.
std::string expand(std::string text, const std::filesystem::path& root) {
    const std::pair<std::string, std::string> keys[] = {{"{root}", root.string()},
                                                        {"{t}", (root / "templates").string()}};
    // The search resumes one character after the start of the last replacement, so inserted text
    // is searched as well. A value must therefore not contain its own key.
    for (const auto& [key, value] : keys)
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
            text.replace(at, key.size(), value);
    return text;
}

class TemplateLibraryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world.scenes().setAssetRoot(assets.path());
    }

    TemplateLibrary& library() { return world.scenes().templates(); }
    std::string templateFile(const std::string& name) const {
        return (assets.path() / "templates" / (name + ".json")).string();
    }

    ScratchDir assets;
};

TEST_F(TemplateLibraryTest, loadsATemplateByNameFromTheTemplatesFolder) {
    assets.write("templates/Police Car.json", R"({
      "name": "Cruiser", "tag": "Player",
      "components": [{"type": "Probe", "count": 2}],
      "children": [{"name": "Siren", "position": [0, 2, 0]}]
    })");
    std::string error;
    const Template* t = library().get("Police Car", error);
    ASSERT_NE(t, nullptr) << error;
    EXPECT_EQ(t->name, "Police Car");
    EXPECT_EQ(t->file, templateFile("Police Car"));
    EXPECT_EQ(t->root.name, "Cruiser");
    EXPECT_EQ(t->root.tag, "Player");
    EXPECT_EQ(t->root.file, templateFile("Police Car"));
    ASSERT_EQ(t->root.components.size(), 1u);
    EXPECT_EQ(t->root.components[0].type->name, "Probe");
    EXPECT_EQ(t->root.components[0].fields.values(), nlohmann::json({{"count", 2}}));
    ASSERT_EQ(t->root.children.size(), 1u);
    EXPECT_EQ(t->root.children[0].name, "Siren");
    EXPECT_TRUE(near(t->root.children[0].position, {0, 2, 0}));
}

TEST_F(TemplateLibraryTest, readsEachTemplateOnceAndInstantiatesWithoutTheDisk) {
    assets.write("templates/Crate.json", R"({"name": "Crate", "components": [{"type": "Probe"}]})");
    std::string error;
    const Template* first = library().get("Crate", error);
    ASSERT_NE(first, nullptr) << error;
    std::filesystem::remove_all(assets.path() / "templates");

    EXPECT_EQ(library().get("Crate", error), first);
    GameObject* copy = world.instantiate(*first);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Crate");
    EXPECT_EQ(journal(), (std::vector<std::string>{"Crate:Awake", "Crate:OnEnable"}));
}

TEST_F(TemplateLibraryTest, templatesMadeInCodeAreFoundByName) {
    auto made = std::make_unique<Template>();
    made->name = "Marker Post";
    made->root.name = "Post";
    // Ownership passes to the library and "made" is empty afterwards, so the test goes on with the
    // returned pointer.
    const Template* added = library().add(std::move(made));
    std::string error;
    // The lookup uses the template's name, "Marker Post", and not that of its root object, "Post".
    // No file was written, so the answer has to be the added template.
    EXPECT_EQ(library().get("Marker Post", error), added);
    EXPECT_EQ(added->root.name, "Post");
}

TEST_F(TemplateLibraryTest, templatesInsideTemplatesAreExpandedAndKeptByTheirOwnName) {
    assets.write("templates/Wheel.json",
                 R"({"name": "Wheel", "components": [{"type": "Marker", "id": 4}]})");
    assets.write("templates/Truck.json", R"({
      "name": "Truck",
      "children": [{"template": "Wheel", "name": "Wheel L", "position": [-1, 0, 0]},
                   {"template": "Wheel", "name": "Wheel R", "position": [1, 0, 0]}]
    })");
    std::string error;
    const Template* truck = library().get("Truck", error);
    ASSERT_NE(truck, nullptr) << error;
    ASSERT_EQ(truck->root.children.size(), 2u);
    EXPECT_EQ(truck->root.children[0].name, "Wheel L");
    EXPECT_EQ(truck->root.children[1].name, "Wheel R");
    ASSERT_EQ(truck->root.children[1].components.size(), 1u);
    EXPECT_EQ(truck->root.children[1].components[0].fields.values(), nlohmann::json({{"id", 4}}));
    EXPECT_EQ(truck->root.children[1].file, templateFile("Wheel"));

    std::filesystem::remove(templateFile("Wheel"));
    const Template* wheel = library().get("Wheel", error);
    ASSERT_NE(wheel, nullptr) << error;
    EXPECT_EQ(wheel->root.name, "Wheel");
}

TEST_F(TemplateLibraryTest, eachInstanceReferencesItsOwnParts) {
    // The references are paths relative to the object that holds the component: "./Bulb" is its
    // child and ".." its parent. "spawn" is different, as it names a template and not an object of
    // the instance.
    assets.write("templates/Lamp.json", R"({
      "name": "Lamp",
      "components": [{"type": "Probe", "logTicks": false, "targetProbe": "./Bulb",
                      "spawn": "Lamp"}],
      "children": [{"name": "Bulb", "components": [{"type": "Probe", "target": ".."}]}]
    })");
    std::string error;
    const Template* lamp = library().get("Lamp", error);
    ASSERT_NE(lamp, nullptr) << error;
    GameObject* a = world.instantiate(*lamp);
    // A second instance is needed to notice references that lead to the template or to the first
    // copy instead of to an instance's own parts.
    GameObject* b = world.instantiate(*lamp);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (GameObject* lampObject : {a, b}) {
        GameObject& bulb = lampObject->transform().child(0)->gameObject();
        EXPECT_EQ(lampObject->getComponent<Probe>()->targetProbe.get(), bulb.getComponent<Probe>());
        EXPECT_EQ(bulb.getComponent<Probe>()->target.get(), lampObject);
        // A template may name itself as what it spawns: that is no containment.
        EXPECT_EQ(lampObject->getComponent<Probe>()->spawn.get(), lamp);
    }
}

// --- names ---------------------------------------------------------------------------------

struct NameCase {
    const char* label;
    const char* name;  // "{root}" stands for the asset folder
    const char* where; // a file the name could reach, written so a refusal is not just "missing"
    // Whether the library should accept the name.
    bool plain;
};

// In these rows the file is where the name would lead if ".json" were appended and the result
// joined to the templates folder without a check. For example, ".." gives "templates/...json" and
// "../outside" gives "outside.json" beside the folder. An absolute path replaces the folder when
// joined, so that file lies directly below the root. Dots inside a longer name are fine, and the
// extension is appended to them: "car-2_v1.5" becomes "car-2_v1.5.json".
const NameCase nameCases[] = {
    {.label = "simpleName", .name = "Crate", .where = "templates/Crate.json", .plain = true},
    {.label = "nameWithSpaces",
     .name = "Police Car",
     .where = "templates/Police Car.json",
     .plain = true},
    {.label = "nameWithDashUnderscoreAndDot",
     .name = "car-2_v1.5",
     .where = "templates/car-2_v1.5.json",
     .plain = true},
    {.label = "parentFolder", .name = "../outside", .where = "outside.json", .plain = false},
    {.label = "subFolder",
     .name = "sub/Crate",
     .where = "templates/sub/Crate.json",
     .plain = false},
    {.label = "backslash",
     .name = "sub\\Crate",
     .where = "templates/sub\\Crate.json",
     .plain = false},
    {.label = "absolutePath",
     .name = "{root}/elsewhere/Crate",
     .where = "elsewhere/Crate.json",
     .plain = false},
    {.label = "dotDot", .name = "..", .where = "templates/...json", .plain = false},
    {.label = "dot", .name = ".", .where = "templates/..json", .plain = false},
    {.label = "empty", .name = "", .where = "templates/.json", .plain = false},
    {.label = "driveColon", .name = "C:Crate", .where = "templates/C:Crate.json", .plain = false},
    {.label = "newline", .name = "Crate\n", .where = "templates/Crate\n.json", .plain = false},
};

class TemplateLibraryName : public TemplateLibraryTest,
                            public testing::WithParamInterface<NameCase> {};

TEST_P(TemplateLibraryName, loadsOnlyPlainFileNamesInsideTheTemplatesFolder) {
    const NameCase& c = GetParam();
    assets.write(c.where, R"({"name": "Found"})");
    const std::string name = expand(c.name, assets.path());
    std::string error;
    const Template* t = library().get(name, error);
    if (c.plain) {
        ASSERT_NE(t, nullptr) << error;
        EXPECT_EQ(t->root.name, "Found");
    } else {
        EXPECT_EQ(t, nullptr);
        EXPECT_EQ(error, "\"" + name + "\" is not a template name");
    }
}

// The labels serve as test names because the template names hold spaces, slashes and dots, which
// GoogleTest does not allow there.
INSTANTIATE_TEST_SUITE_P(Table, TemplateLibraryName, testing::ValuesIn(nameCases),
                         [](const auto& info) { return std::string(info.param.label); });

// --- templates that cannot be had -----------------------------------------------------------

struct TemplateFile {
    const char* name = nullptr;
    const char* text = nullptr;
};

struct RefusedCase {
    const char* label;
    TemplateFile files[3];
    const char* asked;
    const char* error; // "{t}" stands for the templates folder
};

const RefusedCase refusedCases[] = {
    {.label = "missingFile",
     .files = {},
     .asked = "Nope",
     .error = R"(no template "Nope" ({t}/Nope.json: cannot be read))"},
    {.label = "templateContainingItself",
     .files = {{"Loop", R"({"children": [{"name": "A"}, {"template": "Loop"}]})"}},
     .asked = "Loop",
     .error = R"({t}/Loop.json: /children/1/template: template "Loop" contains itself)"},
    {.label = "templateThatIsAnInstanceOfItself",
     .files = {{"Loop", R"({"template": "Loop"})"}},
     .asked = "Loop",
     .error = R"({t}/Loop.json: /template: template "Loop" contains itself)"},
    {.label = "twoTemplatesContainingEachOther",
     .files = {{"Car", R"({"children": [{"template": "Trailer"}]})"},
               {"Trailer", R"({"children": [{"template": "Car"}]})"}},
     .asked = "Car",
     .error = R"({t}/Car.json: /children/0/template: {t}/Trailer.json: /children/0/template: )"
              R"(template "Car" contains itself)"},
    {.label = "cycleFurtherDown",
     .files = {{"Yard", R"({"children": [{"template": "Car"}]})"},
               {"Car", R"({"children": [{"children": [{"template": "Trailer"}]}]})"},
               {"Trailer", R"({"children": [{"template": "Car"}]})"}},
     .asked = "Yard",
     .error =
         R"({t}/Yard.json: /children/0/template: {t}/Car.json: /children/0/children/0/)"
         R"(template: {t}/Trailer.json: /children/0/template: template "Car" contains itself)"},
    {.label = "templateThatIsNotAnObject",
     .files = {{"List", R"([1, 2])"}},
     .asked = "List",
     .error = "{t}/List.json: /: expected an object, got an array"},
    {.label = "templateWithAnUnknownComponentType",
     .files = {{"Rocket", R"({"components": [{"type": "Thruster"}]})"}},
     .asked = "Rocket",
     .error = R"({t}/Rocket.json: /components/0/type: unknown component type "Thruster")"},
    {.label = "numberNoDoubleHolds",
     .files = {{"Heavy", R"({"components": [{"type": "Probe", "count": 1e999}]})"}},
     .asked = "Heavy",
     .error = "{t}/Heavy.json:1:44: number overflow parsing '1e999'"},
    {.label = "templateContainingAMissingTemplate",
     .files = {{"Truck", R"({"children": [{"template": "Wheel"}]})"}},
     .asked = "Truck",
     .error = R"({t}/Truck.json: /children/0/template: no template "Wheel" )"
              "({t}/Wheel.json: cannot be read)"},
};

class TemplateLibraryRefused : public TemplateLibraryTest,
                               public testing::WithParamInterface<RefusedCase> {};

TEST_P(TemplateLibraryRefused, givesNoTemplateAndOneLineSayingWhy) {
    const RefusedCase& c = GetParam();
    for (const TemplateFile& f : c.files)
        if (f.name)
            assets.write(std::string("templates/") + f.name + ".json", f.text);
    const std::string expected = expand(c.error, assets.path());
    std::string error;
    EXPECT_EQ(library().get(c.asked, error), nullptr);
    EXPECT_EQ(error, expected);

    // Nothing of the failed read lingers: asking again fails the same way, not differently.
    error.clear();
    EXPECT_EQ(library().get(c.asked, error), nullptr);
    EXPECT_EQ(error, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TemplateLibraryRefused, testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TemplateLibraryTest, aCycleFoundThroughOneTemplateIsFoundThroughTheOtherToo) {
    assets.write("templates/Car.json", R"({"children": [{"template": "Trailer"}]})");
    assets.write("templates/Trailer.json", R"({"children": [{"template": "Car"}]})");
    assets.write("templates/Bike.json", R"({"name": "Bike"})");
    std::string error;
    ASSERT_EQ(library().get("Car", error), nullptr);

    error.clear();
    EXPECT_EQ(library().get("Trailer", error), nullptr);
    EXPECT_EQ(error, expand(R"({t}/Trailer.json: /children/0/template: {t}/Car.json: )"
                            R"(/children/0/template: template "Trailer" contains itself)",
                            assets.path()));
    error.clear();
    const Template* bike = library().get("Bike", error);
    ASSERT_NE(bike, nullptr) << error;
    EXPECT_EQ(bike->root.name, "Bike");
}

// <name>0 holds <name>1 ... which holds the leaf <name><length-1>: one level each.
void writeChain(const ScratchDir& assets, const std::string& name, int length) {
    for (int i = 0; i + 1 < length; ++i)
        assets.write("templates/" + name + std::to_string(i) + ".json",
                     R"({"children": [{"template": ")" + name + std::to_string(i + 1) + R"("}]})");
    assets.write("templates/" + name + std::to_string(length - 1) + ".json", R"({"name": "End"})");
}

// A chain as deep as objects may nest loads; one more link is refused before it is read, so a
// chain of thousands of files cannot exhaust the stack.
TEST_F(TemplateLibraryTest, aChainOfTemplatesNestsNoDeeperThanObjectsMay) {
    writeChain(assets, "Short", 64);
    writeChain(assets, "Long", 65);
    std::string error;
    const Template* chain = library().get("Short0", error);
    ASSERT_NE(chain, nullptr) << error;
    EXPECT_EQ(chain->height, 64);
    EXPECT_EQ(chain->objectCount, 64u);

    EXPECT_EQ(library().get("Long0", error), nullptr);
    EXPECT_THAT(error, testing::EndsWith(R"(templates nest deeper than 64 levels at "Long64")"));
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(TemplateLibraryTest, syntaxErrorInATemplateNamesItsFileLineAndColumn) {
    assets.write("templates/Bad.json", "{\n  \"name\": \"Bad\"\n  \"tag\": \"Player\"\n}\n");
    std::string error;
    EXPECT_EQ(library().get("Bad", error), nullptr);
    // The column is that of the last character read: the end of the unexpected "tag".
    const std::string prefix = templateFile("Bad") + ":3:7: syntax error";
    // Only the start is compared, which leaves the wording of the parser's own explanation open.
    EXPECT_EQ(error.substr(0, prefix.size()), prefix) << error;
}

} // namespace
} // namespace vyr::test
