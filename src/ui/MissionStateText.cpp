/*
 * Polls the listed objects each frame and writes the text only when the answer changes: activeLine
 * picks an index, update compares it with shown_, and show records the index and writes the
 * message.
 */
#include "ui/MissionStateText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RecordCodec.h"
#include "platform/ui/Text.h"

namespace vyr {

const FieldCodec* CodecOf<MissionStateLine>::get() {
    return recordCodec<MissionStateLine>("a mission state line",
                                         R"({"when": object path, "message": text})",
                                         {recordMember<&MissionStateLine::when>("when"),
                                          recordMember<&MissionStateLine::message>("message")});
}

void MissionStateText::reflect(TypeBuilder<MissionStateText>& t) {
    t.field("text", &MissionStateText::text)
        .field("lines", &MissionStateText::lines)
        .field("idleMessage", &MissionStateText::idleMessage);
}

void MissionStateText::start() {
    show(activeLine());
}

void MissionStateText::update() {
    // The text is rewritten only when the mission moves on, so a frame builds no string.
    if (const int line = activeLine(); line != shown_)
        show(line);
}

int MissionStateText::activeLine() const {
    for (size_t i = 0; i < lines.size(); ++i)
        if (const GameObject* o = lines[i].when.get(); o && o->activeInHierarchy())
            return int(i);
    return -1;
}

void MissionStateText::show(int line) {
    // Recorded even without a Text, so update does not return here until the active line changes.
    shown_ = line;
    if (Text* t = text.get())
        t->setText(line < 0 ? idleMessage : lines[size_t(line)].message);
}

} // namespace vyr
