/*
 * Turns input calls into InputEvents stamped with the frame last given to SetFrame, and appends
 * them to the file as script lines. Open must succeed first. The first failed write is kept in
 * `error`, and later events are then dropped.
 */
#include "app/InputRecorder.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace velmora {

// An existing file is emptied. Of the header script only scene, seed and seconds are written, not
// its events. Failure here goes to openError, not to Error().
bool InputRecorder::Open(const std::string& filePath, const InputScript& header, std::string& openError) {
    path = filePath;
    file.open(path, std::ios::binary | std::ios::trunc);
    file << header.HeaderText() << std::flush;
    if (!file) {
        openError = "cannot write input file '" + path.substr(0, 200) + "'";
        return false;
    }
    return true;
}

void InputRecorder::Write(const InputEvent& e) {
    if (!error.empty()) return;
    file << InputScript::EventLine(e) << '\n' << std::flush;
    // Tested after the flush, so that a failure still sitting in the buffer shows at this event.
    if (!file) error = "writing input file '" + path.substr(0, 200) + "' failed";
}

void InputRecorder::Stick(glm::vec2 direction) {
    InputEvent e;
    e.frame = current;
    e.device = InputEvent::Device::Stick;
    e.value = direction;
    Write(e);
}

void InputRecorder::Touch(const Button& button, InputEvent::Action action) {
    InputEvent e;
    e.frame = current;
    e.device = InputEvent::Device::Button;
    e.control = button.Object().Path();
    e.action = action;
    Write(e);
}

void InputRecorder::Pointer(int pointer, InputEvent::Action action, glm::vec2 point) {
    InputEvent e;
    e.frame = current;
    e.device = InputEvent::Device::Pointer;
    e.pointer = pointer;
    e.action = action;
    e.value = point;
    Write(e);
}

}  // namespace velmora
