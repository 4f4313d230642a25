#pragma once
// Reads scene and template files. Every structural mistake (unknown component type or field,
// unknown tag or layer, a value of the wrong JSON shape for the object itself) is reported as
// one line naming the file, the JSON position and what was expected.

#include "platform/engine/JsonFile.h"
#include "platform/engine/SceneData.h"

#include <string>
#include <string_view>

namespace vyr {

class ProjectSettings;
class TemplateLibrary;

// "file:line:column: ..." for syntax errors, "file: /json/pointer: ..." for content errors.
bool parseSceneText(std::string_view text, const std::string& file, TemplateLibrary& templates,
                    const ProjectSettings& settings, SceneDesc& out, std::string& error);
bool parseTemplateText(std::string_view text, const std::string& file, TemplateLibrary& templates,
                       const ProjectSettings& settings, Template& out, std::string& error);

} // namespace vyr
