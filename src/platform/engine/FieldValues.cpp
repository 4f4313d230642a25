#include "platform/engine/FieldValues.h"

#include <nlohmann/json.hpp>

namespace vyr {

FieldValues::FieldValues()
    : values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

FieldValues::FieldValues(nlohmann::json values)
    : values_(std::make_unique<nlohmann::json>(std::move(values))) {}

FieldValues::FieldValues(const FieldValues& other)
    : values_(std::make_unique<nlohmann::json>(*other.values_)) {}

FieldValues::FieldValues(FieldValues&& other) noexcept = default;

FieldValues& FieldValues::operator=(const FieldValues& other) {
    if (this != &other)
        values_ = std::make_unique<nlohmann::json>(*other.values_);
    return *this;
}

FieldValues& FieldValues::operator=(FieldValues&& other) noexcept = default;

FieldValues::~FieldValues() = default;

} // namespace vyr
