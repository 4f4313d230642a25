#pragma once
// One linked OpenGL shader program and its uniform locations, looked up once at link time so a
// frame does no string work.

#include <string>

namespace vyr {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's message in error.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    unsigned id() const { return id_; }
    int uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

} // namespace vyr
