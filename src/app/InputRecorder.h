#pragma once
// Writes down the input that enters the game, each event with the frame it enters in: the
// driver's hands report every drag of the stick, every touch of a button and every pointer.
// Each line goes to the file as it happens, so a run that crashes still leaves its input.

#include <fstream>
#include <string>

#include "app/InputScript.h"

namespace velmora {

class Button;

class InputRecorder {
public:
    // Creates the file and writes the script's header; false with `error` set when it cannot.
    bool Open(const std::string& path, const InputScript& header, std::string& error);

    // The frame the next events enter the game in.
    void SetFrame(long frame) { current = frame; }

    void Stick(glm::vec2 direction);
    void Touch(const Button& button, InputEvent::Action action);
    void Pointer(int pointer, InputEvent::Action action, glm::vec2 point);

    // Empty while every line was written; else what went wrong.
    const std::string& Error() const { return error; }

private:
    void Write(const InputEvent& e);

    std::ofstream file;
    std::string path;
    std::string error;
    long current = 0;
};

}  // namespace velmora
