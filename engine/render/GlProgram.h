#pragma once
// A linked GLSL ES program with its uniform locations looked up once.

#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False, with the compiler's log written to the engine log, on failure.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    bool Valid() const { return id_ != 0; }
    unsigned Id() const { return id_; }
    void Use() const;
    // Forgets the program (its context is gone, or it is about to be rebuilt).
    void Reset();
    // -1 when the program has no such uniform (harmless to set).
    int Uniform(const char* name);

private:
    unsigned id_ = 0;
    std::string name_;
    std::unordered_map<std::string, int> uniforms_;
};

} // namespace engine
