// A linked GLES 3.0 shader program made from a vertex and a fragment source;
// compile and link failures are logged with the program's name and the driver's message.
#pragma once

#include <string>

namespace platform {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void release();

    unsigned id() const { return program_; }
    // The location of a uniform (-1 when the program has none of that name).
    int uniform(const char* name) const;

private:
    unsigned program_ = 0;
};

} // namespace platform
