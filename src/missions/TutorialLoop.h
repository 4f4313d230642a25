#pragma once
// The first-run tutorial of the city: a message panel walks the player through three steps, the
// pointer showing each step's place; the last step's button ends the tutorial for good and starts
// the city again.

#include "core/Tutorial.h"
#include "platform/engine/InstanceSlot.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

#include <string>
#include <vector>

namespace vyr {

class Text;

enum class Steps { Step1 = 0, Step2 = 1, Step3 = 2 };

struct StepData {
    std::string stepName;      // the designers' label of the step, never shown
    std::string stepMessage;   // shown on the message panel
    Ref<Transform> stepObject; // where the pointer points during the step
};
// Scene data: {"stepName": text, "stepMessage": text, "stepObject": object path or null}.
VYR_DECLARE_CODEC(StepData);

class TutorialLoop : public Tutorial {
public:
    static void reflect(TypeBuilder<TutorialLoop>& t);

    // The city's tutorial (the tutorial's slot).
    static inline InstanceSlotView<TutorialLoop, Tutorial> t_Loop{Tutorial::current};

    int stepIndex = 0;              // the next step message to show
    Steps step = Steps::Step1;      // the stage the panel's button acts on
    Ref<GameObject> messagePanel;   // the panel that shows a step's message and its button
    Ref<Text> stepMessageText;      // the panel's message text
    std::vector<StepData> stepList; // every step the tutorial reaches, in order
    Ref<GameObject> obstacle;       // removed after the second step

    // The panel's button.
    void ButtonAction();
    // Starts the next step: panel shown with step `stepIndex`'s message, the pointer at its
    // object, `stepIndex` + 1.
    void ShowNextStep() override;
    // Shows the message of the step in progress again (the player died during the tutorial).
    void ShowCurrentStepAgain() override;

protected:
    void awake() override;
    void start() override;

private:
    void setPanelShown(bool shown);
    // Panel shown with step `index`'s message; false (warned once) past the list's ends.
    bool showMessage(int index);
    // The last step's button: the tutorial is over for good and the city starts again.
    void finishTutorial();
};

} // namespace vyr
