#pragma once
// A linked GL program from vertex and fragment source. The sources are written in the common
// subset of GLSL 3.30 core and GLSL ES 3.00; the version line is put in front here.

#include <epoxy/gl.h>

#include <string>

namespace velmora {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; on failure `error` names the program and holds the driver's log.
    // `defines` ("#define SHADOWS\n" ...) go right after the version line, in both stages.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource, std::string& error,
               const std::string& defines = "");
    bool IsBuilt() const { return program != 0; }
    void Use() const { glUseProgram(program); }
    // -1 when the program has no such active uniform (setting it then does nothing).
    GLint Uniform(const char* uniformName) const;
    GLuint Id() const { return program; }

    // The line put before every source.
    static const char* VersionLine();

private:
    GLuint program = 0;
};

}  // namespace velmora
