// The downloaded catalogue: a JSON array of records read through the record codec, arranged by
// their "index" as the catalogue screen does. Whatever the text, reading must not crash, and a
// record that was read must write out and read back as the same record.
#include "platform/engine/RecordCodec.h"
#include "support/FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace vyr::fuzz {

struct CatalogueRecord {
    std::string name;
    std::string status;
    std::string bundle_id;
    std::string thumbnail_id;
    std::string game_link;
    int index = 0;
    friend bool operator==(const CatalogueRecord&, const CatalogueRecord&) = default;
};

// Catalogue records name no objects and no templates.
class NoScene final : public LoadContext {
public:
    void deferReference(std::string, void*, Assign) override { violated("a record deferred"); }
    const Template* findTemplate(std::string_view, std::string& error) override {
        error = "no templates here";
        return nullptr;
    }
};

} // namespace vyr::fuzz

namespace vyr {
template <>
struct CodecOf<fuzz::CatalogueRecord> {
    static const FieldCodec* get() {
        using R = fuzz::CatalogueRecord;
        return recordCodec<R>(
            "a catalogue record",
            R"({"name": text, "status": text, "bundle_id": text, "thumbnail_id": text, )"
            R"("game_link": text, "index": integer})",
            {recordMember<&R::name>("name"), recordMember<&R::status>("status"),
             recordMember<&R::bundle_id>("bundle_id"),
             recordMember<&R::thumbnail_id>("thumbnail_id"),
             recordMember<&R::game_link>("game_link"), recordMember<&R::index>("index")});
    }
};
} // namespace vyr

using namespace vyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const nlohmann::json doc = fuzz::jsonOf(data, size);
    if (!doc.is_array())
        return 0;
    std::string error;
    const FieldCodec* codec = CodecOf<std::vector<fuzz::CatalogueRecord>>::get();
    fuzz::NoScene ctx;
    std::vector<fuzz::CatalogueRecord> records;
    if (!codec->read(doc, &records, ctx, error)) {
        if (error.empty())
            fuzz::violated("a catalogue was refused without a message");
        return 0;
    }
    // Arranged by "index": a record whose index lies outside the list is dropped.
    std::vector<const fuzz::CatalogueRecord*> arranged(records.size(), nullptr);
    for (const auto& r : records)
        if (r.index >= 0 && size_t(r.index) < arranged.size())
            arranged[size_t(r.index)] = &r;

    nlohmann::json written;
    codec->write(&records, written);
    std::vector<fuzz::CatalogueRecord> again;
    if (!codec->read(written, &again, ctx, error))
        fuzz::violated("a written catalogue does not read back: " + error);
    if (again != records)
        fuzz::violated("a catalogue reads back changed");
    return 0;
}
