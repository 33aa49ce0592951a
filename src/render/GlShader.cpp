/*
 * Turns vertex and fragment source into one linked GL program. Build passes both stages through
 * Compile, then links them; a failure at either step comes back as text that InfoLog fetches from
 * the driver. A GL context must be current for this, and when a built program is destroyed.
 */
#include "render/GlShader.h"

#include <vector>

namespace velmora {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null, so 1 means an empty log.
    if (length <= 1) return "(the driver gave no log)";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(GLenum stage, const char* source, const std::string& defines, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    // GL joins the three strings in this order. The version line must come first, and the defines
    // need their own line ends or they would run into the source.
    const char* parts[] = {GlShader::VersionLine(), defines.c_str(), source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

const char* GlShader::VersionLine() { return "#version 330 core\n"; }

GlShader::~GlShader() {
    if (program) glDeleteProgram(program);
}

bool GlShader::Build(const std::string& name, const char* vertexSource, const char* fragmentSource, std::string& error,
                     const std::string& defines) {
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, defines, log);
    if (!vs) {
        error = "the " + name + " vertex shader does not compile: " + log;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, log);
    if (!fs) {
        glDeleteShader(vs);
        error = "the " + name + " fragment shader does not compile: " + log;
        return false;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vs);
    glAttachShader(linked, fs);
    glLinkProgram(linked);
    // An attached shader is only marked for deletion here and goes when the linked program does,
    // so the exits below need not free it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "the " + name + " shader does not link: " + InfoLog(linked, true);
        glDeleteProgram(linked);
        return false;
    }
    // The former program survives a failed rebuild. After a successful one, uniform locations
    // looked up earlier must be fetched again.
    if (program) glDeleteProgram(program);
    program = linked;
    return true;
}

GLint GlShader::Uniform(const char* uniformName) const { return glGetUniformLocation(program, uniformName); }

}  // namespace velmora
