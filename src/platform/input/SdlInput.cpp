#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <glm/geometric.hpp>
#include <optional>
#include <string>

#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace velmora {
namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        default: return std::nullopt;
    }
}

std::optional<ControlAction> PadAction(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return ControlAction::Attack;
        case SDL_CONTROLLER_BUTTON_B: return ControlAction::Roll;
        case SDL_CONTROLLER_BUTTON_X: return ControlAction::Block;
        case SDL_CONTROLLER_BUTTON_Y: return ControlAction::Interact;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return ControlAction::Protection;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return ControlAction::Magic;
        case SDL_CONTROLLER_BUTTON_START: return ControlAction::Pause;
        default: return std::nullopt;
    }
}

int PadDirection(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return 0;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 1;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 2;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 3;
        default: return -1;
    }
}

glm::vec2 FromButtons(const bool dirs[4]) {
    glm::vec2 v{(dirs[3] ? 1.0f : 0.0f) - (dirs[2] ? 1.0f : 0.0f), (dirs[0] ? 1.0f : 0.0f) - (dirs[1] ? 1.0f : 0.0f)};
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

}  // namespace

SdlInput::SdlInput() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("no game controllers: ") + SDL_GetError());
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}

SdlInput::~SdlInput() {
    for (Pad& p : pads) SDL_GameControllerClose(p.controller);
    pads.clear();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    for (const Pad& p : pads)
        if (p.instanceId == id) {  // already open: SDL reports pads found at start-up again
            SDL_GameControllerClose(c);
            return;
        }
    pads.push_back({c, id});
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

void SdlInput::ClosePad(int instanceId) {
    for (auto it = pads.begin(); it != pads.end(); ++it)
        if (it->instanceId == instanceId) {
            SDL_GameControllerClose(it->controller);
            pads.erase(it);
            Log::Info("game controller disconnected");
            // A pad pulled out mid-press must not leave the hero blocking or walking.
            padStick = {0.0f, 0.0f};
            for (bool& d : padDirs) d = false;
            for (int a = 0; a < static_cast<int>(ControlAction::Count); ++a)
                if (actionHeld[a] && pads.empty()) Act(static_cast<ControlAction>(a), false);
            return;
        }
}

void SdlInput::Act(ControlAction action, bool down) {
    bool& held = actionHeld[static_cast<int>(action)];
    if (held == down) return;  // key repeat, or a second device holding the same action
    held = down;
    events.push_back({action, down});
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode code = e.key.keysym.sym;
            if (const auto key = KeyOf(code)) {
                if (down)
                    Input::PressKey(*key);
                else
                    Input::ReleaseKey(*key);
            }
            if (e.key.repeat) return true;
            switch (code) {
                case SDLK_UP: arrows[0] = down; break;
                case SDLK_DOWN: arrows[1] = down; break;
                case SDLK_LEFT: arrows[2] = down; break;
                case SDLK_RIGHT: arrows[3] = down; break;
                case SDLK_SPACE:
                case SDLK_RETURN:
                case SDLK_KP_ENTER: Act(ControlAction::Attack, down); break;
                case SDLK_ESCAPE: Act(ControlAction::Pause, down); break;
                case SDLK_LSHIFT:
                case SDLK_RSHIFT: Act(ControlAction::Block, down); break;
                case SDLK_e: Act(ControlAction::Interact, down); break;
                case SDLK_q: Act(ControlAction::Protection, down); break;
                case SDLK_w: Act(ControlAction::Magic, down); break;
                case SDLK_F11:
                    if (down) fullscreenToggle = true;
                    break;
                default: break;
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); return true;
        case SDL_CONTROLLERAXISMOTION: {
            const float v = static_cast<float>(e.caxis.value) / 32767.0f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                padStick.x = glm::clamp(v, -1.0f, 1.0f);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                padStick.y = glm::clamp(-v, -1.0f, 1.0f);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (const int d = PadDirection(e.cbutton.button); d >= 0)
                padDirs[d] = down;
            else if (const auto action = PadAction(e.cbutton.button))
                Act(*action, down);
            return true;
        }
        default: return false;
    }
}

glm::vec2 SdlInput::StickDirection() const {
    // Radial dead zone, the rest of the travel rescaled to 0..1 so that slow walking is possible.
    const float length = glm::length(padStick);
    if (length > kDeadZone) {
        const float scaled = glm::min((length - kDeadZone) / (1.0f - kDeadZone), 1.0f);
        return padStick / length * scaled;
    }
    const glm::vec2 dpad = FromButtons(padDirs);
    if (dpad != glm::vec2(0.0f)) return dpad;
    return FromButtons(arrows);
}

bool SdlInput::TakeFullscreenToggle() {
    const bool asked = fullscreenToggle;
    fullscreenToggle = false;
    return asked;
}

void SdlInput::ReleaseAll() {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) Input::ReleaseKey(static_cast<Key>(k));
    for (bool& a : arrows) a = false;
    for (bool& d : padDirs) d = false;
    padStick = {0.0f, 0.0f};
    for (int a = 0; a < static_cast<int>(ControlAction::Count); ++a) Act(static_cast<ControlAction>(a), false);
}

}  // namespace velmora
