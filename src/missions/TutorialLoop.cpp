#include "missions/TutorialLoop.h"

#include "core/CustomGameManager.h"
#include "core/GameConfiguration.h"
#include "core/SceneRefs.h"
#include "missions/TargetLocator.h"
#include "platform/ads/AdsService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace vyr {

const FieldCodec* CodecOf<StepData>::get() {
    static const FieldCodec codec{
        R"({"stepName": text, "stepMessage": text, "stepObject": path})",
        [](const nlohmann::json& in, void* field, LoadContext& ctx, std::string& error) {
            if (!in.is_object()) {
                error = "expected a step object, got " + json_io::describe(in);
                return false;
            }
            auto& step = *static_cast<StepData*>(field);
            step = StepData{};
            for (const auto& [key, value] : in.items()) {
                const FieldCodec* codec = nullptr;
                void* member = nullptr;
                if (key == "stepName" || key == "stepMessage") {
                    codec = CodecOf<std::string>::get();
                    member = key == "stepName" ? &step.stepName : &step.stepMessage;
                } else if (key == "stepObject") {
                    codec = CodecOf<Ref<Transform>>::get();
                    member = &step.stepObject;
                } else {
                    error = "unknown step field \"" + key + "\"";
                    return false;
                }
                if (!codec->read(value, member, ctx, error)) {
                    error = key + ": " + error;
                    return false;
                }
            }
            return true;
        },
        [](const void* field, nlohmann::json& out) {
            const auto& step = *static_cast<const StepData*>(field);
            out = nlohmann::json::object();
            out["stepName"] = step.stepName;
            out["stepMessage"] = step.stepMessage;
            CodecOf<Ref<Transform>>::get()->write(&step.stepObject, out["stepObject"]);
        }};
    return &codec;
}

void TutorialLoop::reflect(TypeBuilder<TutorialLoop>& t) {
    t.field("stepIndex", &TutorialLoop::stepIndex)
        .field("step", &TutorialLoop::step)
        .field("messagePanel", &TutorialLoop::messagePanel)
        .field("stepMessageText", &TutorialLoop::stepMessageText)
        .field("stepList", &TutorialLoop::stepList)
        .field("obstacle", &TutorialLoop::obstacle)
        .op("ButtonAction", &TutorialLoop::ButtonAction)
        .op("ShowNextStep", &TutorialLoop::ShowNextStep)
        .op("ShowCurrentStepAgain", &TutorialLoop::ShowCurrentStepAgain);
}

void TutorialLoop::awake() {
    t_Loop.set(this);
}

void TutorialLoop::start() {
    step = Steps::Step1;
}

void TutorialLoop::setPanelShown(bool shown) {
    setShown(messagePanel, "TutorialLoop", "messagePanel", shown);
}

bool TutorialLoop::showMessage(int index) {
    if (index < 0 || size_t(index) >= stepList.size()) {
        log::warnOnce("TutorialLoop.stepList",
                      "TutorialLoop: step {} is past the end of the step list ({} steps)", index,
                      stepList.size());
        return false;
    }
    setPanelShown(true);
    if (Text* text = stepMessageText.get())
        text->setText(stepList[size_t(index)].stepMessage);
    return true;
}

void TutorialLoop::ShowNextStep() {
    if (!showMessage(stepIndex))
        return;
    // The manager starts the first step from its Start, which may run before the pointer's.
    TargetLocator* pointer = TargetLocator::instance.get();
    if (!pointer)
        pointer = world().findObjectOfType<TargetLocator>();
    if (pointer)
        pointer->setTarget(stepList[size_t(stepIndex)].stepObject.get(), true);
    ++stepIndex;
}

void TutorialLoop::ShowCurrentStepAgain() {
    showMessage(stepIndex - 1);
}

void TutorialLoop::ButtonAction() {
    switch (step) {
    case Steps::Step1:
        step = Steps(stepIndex);
        setPanelShown(false);
        break;
    case Steps::Step2:
        if (GameObject* o = obstacle.get())
            o->setActive(false);
        step = Steps(stepIndex);
        setPanelShown(false);
        break;
    case Steps::Step3: finishTutorial(); break;
    default: break;
    }
}

void TutorialLoop::finishTutorial() {
    if (GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::tutorialLoop) == 0)
        GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::tutorialLoop, 1);
    if (AdsService* ads = world().services().get<AdsService>())
        ads->showInterstitial(AdMoment::Loading);
    if (CustomGameManager* manager = CustomGameManager::Instance.get())
        if (GameObject* loading = manager->loading.get())
            loading->setActive(true);
    setPanelShown(false);
    world().scenes().loadScene("gameplay");
}

} // namespace vyr
