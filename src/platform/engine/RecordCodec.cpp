/*
 * Reads and writes a record by walking its member list and handing each value to that member's
 * codec. Both directions find the member's storage through the same accessor.
 */
#include "platform/engine/RecordCodec.h"

#include <nlohmann/json.hpp>

namespace vyr::record_io {

bool read(const char* noun, const std::vector<RecordMember>& members, const nlohmann::json& in,
          void* record, LoadContext& ctx, std::string& error) {
    if (!in.is_object()) {
        error = std::string("expected ") + noun + ", got " + json_io::describe(in);
        return false;
    }
    // Driven by the JSON's keys, not the member list, so absent members are not touched and
    // unknown keys are noticed. Members read before an error keep their new values.
    for (const auto& [key, value] : in.items()) {
        const RecordMember* member = nullptr;
        for (const RecordMember& m : members)
            if (key == m.name)
                member = &m;
        if (!member) {
            error = std::string("unknown member \"") + key + "\" of " + noun;
            return false;
        }
        if (!member->codec->read(value, member->access(record), ctx, error)) {
            // Each nesting level puts its key in front, so an error deep inside reads like "views:
            // angle: ...".
            error = key + ": " + error;
            return false;
        }
    }
    return true;
}

void write(const std::vector<RecordMember>& members, const void* record, nlohmann::json& out) {
    out = nlohmann::json::object();
    // The accessor only reads here.
    void* readable = const_cast<void*>(record);
    for (const RecordMember& m : members)
        m.codec->write(m.access(readable), out[m.name]);
}

} // namespace vyr::record_io
