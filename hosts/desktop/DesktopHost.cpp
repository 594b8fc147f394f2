/*
 * Runs an app session under SDL, either live in a window or offscreen to write one PNG. The live
 * loop feeds SDL's events to the engine's input, fits the layout to the window, steps the engine
 * by the real time passed, then draws and presents. The offscreen path advances the session
 * through simulated time instead and copies the pixels out of a software renderer's surface. Both
 * draw through a UiRenderer built over an SDL renderer, which has to go before that renderer does,
 * and both turn an exception into a message and status 1.
 */
#include "hosts/desktop/DesktopHost.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/ConsoleSink.h"
#include "engine/log/Log.h"
#include "engine/ui/LayoutFit.h"
#include "engine/ui/Screen.h"
#include "hosts/desktop/MixerAudioBackend.h"
#include "hosts/desktop/PngFile.h"
#include "hosts/desktop/UiRenderer.h"
#include "hosts/session/AppSession.h"
#include "hosts/session/LocalServices.h"

namespace hosts {

namespace {

// Windows and screenshots open at the layout's own size.
constexpr int kWidth = engine::LayoutFit::kWidth;
constexpr int kHeight = engine::LayoutFit::kHeight;

// An SDL renderer drawing into memory, for screenshots without a window.
struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<UiRenderer> ui;

    Offscreen(int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface)
            throw std::runtime_error(std::string("cannot make an offscreen surface: ") + SDL_GetError());
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer)
            throw std::runtime_error(std::string("cannot make an offscreen renderer: ") + SDL_GetError());
        ui = std::make_unique<UiRenderer>(renderer, surface);
    }
    // Taken down in the reverse of the order it was built: the drawer uses the renderer, and the
    // renderer draws into the surface.
    ~Offscreen() {
        ui.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // Sets the screen to the surface's size and fits the layout before drawing, so the picture
    // does not depend on the size the session had until then.
    void Save(const std::filesystem::path& path) {
        engine::Screen::SetResolution(surface->w, surface->h);
        engine::LayoutFit::Apply();
        ui->SetTorch(TorchIsOn());
        ui->Draw();
        // SDL batches draw calls; without the flush the surface could still lack the last of them
        // when its pixels are read.
        SDL_RenderFlush(renderer);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(surface->w) *
                                         static_cast<std::size_t>(surface->h) * 4);
        SDL_LockSurface(surface);
        // Copied row by row because a surface's rows may be padded: pitch is the distance in bytes
        // between row starts, while the PNG's pixels are packed at width * 4 bytes.
        for (int y = 0; y < surface->h; ++y) {
            std::memcpy(
                pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w) * 4,
                static_cast<std::uint8_t*>(surface->pixels) +
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                static_cast<std::size_t>(surface->w) * 4);
        }
        SDL_UnlockSurface(surface);
        WritePng(path, surface->w, surface->h, pixels);
    }
};

void FeedEvent(const SDL_Event& event, SDL_Renderer* renderer, engine::InputSystem& input, bool& running) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    switch (event.type) {
        case SDL_QUIT:
            // Only clears the flag: the events still queued are handled and one more frame runs
            // before the loop in Run ends.
            running = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events, marked SDL_TOUCH_MOUSEID. The finger
            // events below already carry them, so they are skipped here, or one touch would count
            // twice.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                input.PointerDown(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                input.PointerUp();
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.PointerMove(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // As the system reports it: with natural scrolling set, SDL has turned the values round.
            input.PointerMove(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY));
            input.Scroll(event.wheel.preciseX, event.wheel.preciseY);
            break;
        }
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window, so they are scaled to output
            // pixels: x = 0.25 on an output 1000 wide becomes 250.
            input.FingerDown(static_cast<int>(event.tfinger.fingerId),
                             event.tfinger.x * static_cast<float>(outW),
                             event.tfinger.y * static_cast<float>(outH));
            break;
        case SDL_FINGERMOTION:
            input.FingerMove(static_cast<int>(event.tfinger.fingerId),
                             event.tfinger.x * static_cast<float>(outW),
                             event.tfinger.y * static_cast<float>(outH));
            break;
        case SDL_FINGERUP:
            input.FingerUp(static_cast<int>(event.tfinger.fingerId));
            break;
        case SDL_KEYDOWN:
            // A held key sends repeated key-down events; dropping them makes one press one KeyDown
            // and one shake reading.
            if (event.key.repeat) break;
            // The 4 g set here is above TouchManager's default threshold of 3 g; key up goes back
            // to 1 g, which is below it.
            if (event.key.keysym.sym == SDLK_SPACE) {
                input.SetAcceleration(0, 4, 0);  // a shake; the reading settles again on key up
                input.KeyDown(engine::KeyCode::Space);
            } else if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                input.KeyDown(engine::KeyCode::Escape);
            }
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_SPACE) {
                input.SetAcceleration(0, -1, 0);
                input.KeyUp(engine::KeyCode::Space);
            } else if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                input.KeyUp(engine::KeyCode::Escape);
            }
            break;
        case SDL_SENSORUPDATE: {
            // A real accelerometer reports m/s^2; the app reads g.
            const float g = SDL_STANDARD_GRAVITY;
            // For example, a reading of 19.6 m/s^2 on one axis becomes about 2 g.
            input.SetAcceleration(event.sensor.data[0] / g, event.sensor.data[1] / g,
                                  event.sensor.data[2] / g);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetAppForeground(false);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetAppForeground(true);
            break;
        default:
            break;
    }
}

// Needs options.screenshot to be set, which Run checks before calling. SDL starts with no
// subsystems, as a software renderer over a surface needs no window.
int RunScreenshot(const HostOptions& options) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(0) != 0) {
        std::cerr << "gunsim: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    int status = 0;
    try {
        AppSession session(options, [](engine::Engine&) { engine::Screen::SetResolution(kWidth, kHeight); });
        Offscreen offscreen(kWidth, kHeight);
        // Simulated time, so the picture is of the app after screenshotAfter seconds, however long
        // the steps really take.
        session.Advance(options.screenshotAfter);
        offscreen.Save(*options.screenshot);
        std::cout << "gunsim: wrote " << *options.screenshot << " after " << options.screenshotAfter
                  << " s\n";
    } catch (const std::exception& error) {
        std::cerr << "gunsim: " << error.what() << "\n";
        status = 1;
    }
    // Comes after the try block, whose end has already destroyed the offscreen renderer and
    // surface, also when an exception was thrown.
    SDL_Quit();
    return status;
}

}  // namespace

bool DesktopHost::DisplayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as unset, while any other value is taken as a driver to use,
    // whatever it names. Otherwise either display variable being present is enough.
    if (driver && *driver) return true;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

ScriptRunner::Screenshot DesktopHost::OffscreenScreenshots() {
    // The closure has to be copyable to be kept as a function, which a unique_ptr in it would
    // prevent. The shared pointer allows that and makes all copies draw with one Offscreen,
    // created at the first screenshot, so a session that takes none never makes a renderer.
    auto offscreen = std::make_shared<std::unique_ptr<Offscreen>>();
    return [offscreen](const std::filesystem::path& path) {
        if (!*offscreen) *offscreen = std::make_unique<Offscreen>(kWidth, kHeight);
        (*offscreen)->Save(path);
    };
}

int DesktopHost::Run(const HostOptions& options) {
    if (options.screenshot) return RunScreenshot(options);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_SENSOR | SDL_INIT_GAMECONTROLLER) != 0) {
        std::cerr << "gunsim: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    // SDL sends SDL_SENSORUPDATE only for opened sensors, so each accelerometer is opened here for
    // FeedEvent to receive its readings.
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) SDL_SensorOpen(i);
    }
    // The phone's vibrations are felt through the first controller that can rumble.
    SDL_GameController* controller = nullptr;
    // Goes on past controllers that fail to open; with none opened the pointer stays null and
    // vibrations do nothing.
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) {
        if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
    }

    SDL_Window* window = SDL_CreateWindow("gunsim", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::cerr << "gunsim: cannot open a window: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to drawing on the CPU where no accelerated renderer with vsync can be made.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    int status = 0;
    try {
        auto console = std::make_shared<engine::ConsoleSink>();
        engine::Log::AddSink(console);
        {
            // Declared before the session, so it outlives it. The inner block ends both before the
            // console sink is removed, so messages logged while they close still show, and before
            // the SDL renderer is destroyed below.
            UiRenderer ui(renderer);
            // A new screen shows at once; its pictures come in as they are decoded.
            ui.SetLatePictures(true);
            AppSession session(options, [&](engine::Engine&) {
                engine::Screen::SetResolution(kWidth, kHeight);
                SetRumble([controller](std::chrono::milliseconds length) {
                    if (controller) {
                        // Both motors run at 0xC000 of 0xFFFF, about three quarters of full
                        // strength, for the length asked.
                        SDL_GameControllerRumble(controller, 0xC000, 0xC000,
                                                 static_cast<Uint32>(length.count()));
                    }
                });
                // Caught here rather than by the outer handler, so a machine without a working
                // sound device still runs the app, silently.
                try {
                    engine::AudioSystem::Current().setBackend(std::make_shared<MixerAudioBackend>());
                } catch (const std::exception& error) {
                    engine::Log::Warning(std::string("playing without sound: ") + error.what());
                }
            });
            auto& input = session.engine().Service<engine::InputSystem>();
            const auto start = std::chrono::steady_clock::now();
            auto last = start;
            bool running = true;
            // The three ways out: the window closed, the session ending on a signal, or the app
            // asking to quit. They are checked once a frame, between frames.
            while (running && !session.EndsOnSignal() && !session.quitRequested()) {
                SDL_Event event;
                while (SDL_PollEvent(&event)) {
                    // A lost graphics device takes the textures with it: they are made again.
                    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
                        ui.ForgetTextures();
                    FeedEvent(event, renderer, input, running);
                }
                // The layout scales with the window, as on a phone's screen.
                int w = 0, h = 0;
                // Read anew each frame because the window can be resized, and applied before the
                // step so that the engine's frame already sees the new size.
                SDL_GetRendererOutputSize(renderer, &w, &h);
                engine::Screen::SetResolution(w, h);
                engine::LayoutFit::Apply();
                auto now = std::chrono::steady_clock::now();
                // The first frame gets nearly zero, since last begins equal to start; later ones
                // get the time since the previous frame, about 0.017 s at 60 frames a second. A
                // steady clock keeps it from going negative when the system time is changed.
                const double dt = std::chrono::duration<double>(now - last).count();
                last = now;
                session.engine().StepWallClock(dt, std::chrono::duration<double>(now - start).count());
                engine::LayoutFit::Apply();  // the canvases this frame made
                ui.SetTorch(TorchIsOn());
                ui.Draw();
                // With the accelerated renderer, vsync makes this wait for the display, which
                // paces the loop; the loop has no delay of its own.
                SDL_RenderPresent(renderer);
            }
            status = session.End();
        }
        engine::Log::RemoveSink(console);
    } catch (const std::exception& error) {
        std::cerr << "gunsim: " << error.what() << "\n";
        status = 1;
    }
    // The rumble function holds the controller's pointer, so it is replaced by an empty one before
    // the controller is closed. This point is reached after an exception too.
    SetRumble({});
    if (controller) SDL_GameControllerClose(controller);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace hosts
