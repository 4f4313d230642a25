#pragma once
// The configured fields of one component as a scene or template file gives them (field name →
// JSON value), before any object exists. Held behind a pointer so that the scene data and every
// file that includes it need only the JSON declarations: the loader that fills the values and
// the builder that reads them include the parser.

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace vyr {

class FieldValues {
public:
    // No fields.
    FieldValues();
    // `values` is a JSON object.
    FieldValues(nlohmann::json values);
    FieldValues(const FieldValues& other);
    FieldValues(FieldValues&& other) noexcept;
    FieldValues& operator=(const FieldValues& other);
    FieldValues& operator=(FieldValues&& other) noexcept;
    ~FieldValues();

    const nlohmann::json& values() const { return *values_; }
    nlohmann::json& values() { return *values_; }

private:
    std::unique_ptr<nlohmann::json> values_; // null only once moved from
};

} // namespace vyr
