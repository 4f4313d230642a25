#include "missions/TutorialLoop.h"

#include "core/CustomGameManager.h"
#include "core/GameConfiguration.h"
#include "core/SceneRefs.h"
#include "core/TargetPointer.h"
#include "platform/ads/AdsService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RecordCodec.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace vyr {

const FieldCodec* CodecOf<StepData>::get() {
    return recordCodec<StepData>("a step object",
                                 R"({"stepName": text, "stepMessage": text, "stepObject": path})",
                                 {recordMember<&StepData::stepName>("stepName"),
                                  recordMember<&StepData::stepMessage>("stepMessage"),
                                  recordMember<&StepData::stepObject>("stepObject")});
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
    // Only the stage is reset; stepIndex is left alone, so a ShowNextStep that ran earlier keeps
    // its advance.
    step = Steps::Step1;
}

void TutorialLoop::setPanelShown(bool shown) {
    setShown(messagePanel, "TutorialLoop", "messagePanel", shown);
}

// The list is checked before the panel is touched, so a bad index leaves the screen unchanged. A
// missing text object still counts as success, and the panel is shown without a new message.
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
    if (TargetPointer* pointer = TargetPointer::find(world()))
        pointer->setTarget(stepList[size_t(stepIndex)].stepObject.get(), true);
    ++stepIndex;
}

void TutorialLoop::ShowCurrentStepAgain() {
    // stepIndex is already one ahead of the step on screen. Before the first step this passes -1,
    // which showMessage refuses with a warning. The pointer and both counters stay unchanged.
    showMessage(stepIndex - 1);
}

void TutorialLoop::ButtonAction() {
    switch (step) {
    case Steps::Step1:
        // ShowNextStep has already advanced stepIndex: after the first message it is 1, which is
        // Step2, and after the second it is 2, which is Step3. A press before any message would
        // convert 0 and stay at Step1.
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
    // Written only while the stored value is 0, so another value already there is kept.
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
