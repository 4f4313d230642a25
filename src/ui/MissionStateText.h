#pragma once
// A line of HUD text that tells the player what to do next in the mission: it shows the message
// of the first listed object that is active (the success screen, the end trigger, the start
// trigger, the dialog ...), or the idle message when none is.

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

#include <string>
#include <vector>

namespace vyr {

class Text;

struct MissionStateLine {
    Ref<GameObject> when; // shown while this object is active in the hierarchy
    std::string message;  // what the player reads
};
// Scene data: {"when": object path, "message": text}.
VYR_DECLARE_CODEC(MissionStateLine);

class MissionStateText : public Component {
public:
    static void reflect(TypeBuilder<MissionStateText>& t);

    Ref<Text> text;                      // where the message is written
    std::vector<MissionStateLine> lines; // in order of precedence
    std::string idleMessage;             // while no listed object is active

    // The line shown: its index in `lines`, or -1 for the idle message.
    int shownLine() const { return shown_; }

protected:
    void start() override;
    void update() override;

private:
    int activeLine() const;
    void show(int line);

    int shown_ = -2; // nothing written yet
};

} // namespace vyr
