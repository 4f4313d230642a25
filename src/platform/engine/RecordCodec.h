#pragma once
// Scene data for a plain record field (a camera framing, a tutorial step, the parts of a
// character): a JSON object of the record's members by name, each read and written by its own
// member's codec. A record's codec lists its members once:
//
//   const FieldCodec* CodecOf<Framing>::get() {
//       return recordCodec<Framing>("a framing", R"({"distance": metres, "views": [paths]})",
//                                   {recordMember<&Framing::distance>("distance"),
//                                    recordMember<&Framing::views>("views")});
//   }
//
// Members left out of the JSON keep the record's defaults; an unknown member is an error.

#include "platform/engine/FieldCodec.h"

#include <initializer_list>
#include <vector>

namespace vyr {

struct RecordMember {
    const char* name;
    const FieldCodec* codec;
    void* (*access)(void* record); // the member inside a record
};

namespace record_io {
template <class R, class T>
R recordOf(T R::*);
template <class R, class T>
T memberTypeOf(T R::*);

template <auto Member>
void* access(void* record) {
    using R = decltype(recordOf(Member));
    return &(static_cast<R*>(record)->*Member);
}

template <class R>
inline std::vector<RecordMember> members;

// `noun` names the record in messages: "expected a step object, got a string".
bool read(const char* noun, const std::vector<RecordMember>& members, const nlohmann::json& in,
          void* record, LoadContext& ctx, std::string& error);
void write(const std::vector<RecordMember>& members, const void* record, nlohmann::json& out);
} // namespace record_io

template <auto Member>
RecordMember recordMember(const char* name) {
    using T = decltype(record_io::memberTypeOf(Member));
    return {name, CodecOf<T>::get(), &record_io::access<Member>};
}

template <class R>
const FieldCodec* recordCodec(const char* noun, const char* expected,
                              std::initializer_list<RecordMember> members) {
    static const char* recordNoun = noun;
    static const FieldCodec codec = [&] {
        record_io::members<R> = members;
        return FieldCodec{
            expected,
            [](const nlohmann::json& in, void* field, LoadContext& ctx, std::string& error) {
                *static_cast<R*>(field) = R{};
                return record_io::read(recordNoun, record_io::members<R>, in, field, ctx, error);
            },
            [](const void* field, nlohmann::json& out) {
                record_io::write(record_io::members<R>, field, out);
            }};
    }();
    return &codec;
}

} // namespace vyr
