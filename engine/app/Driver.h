#pragma once
// Steers a run from a script, one command a line, for tests and for anyone checking the game from
// outside. Commands:
//   scene NAME              load a scene now
//   wait SECONDS            run until that much game time has passed
//   wait-real SECONDS       run until that much real time has passed
//   wait-until PATH FIELD OP VALUE [TIMEOUT]
//                           run until a declared field of an object satisfies the test (OP one of
//                           == != < >), for at most TIMEOUT seconds of game time (30 by default)
//   frames N                run N frames
//   key NAME                press and release a key (modifiers with '+': LeftControl+H)
//   key-down NAME / key-up NAME
//   type TEXT               type text into the focused text field in one frame
//   click PATH              press and release the left button over an object (interface element
//                           or world object) by its path in the scene
//   click-object PATH       press and release the left button on the object's interface element or
//                           collider where it is on the screen now; fails when something else
//                           would take the press there or the control does not take input
//   show PATH               make an inactive object active, as the game's code does to bring up
//                           a page that no button opens
//   click-at X Y            left click at a screen point (pixels, origin top-left, as in screenshots)
//   right-click-at X Y
//   drag X1 Y1 X2 Y2        press at the first point, move to the second over frames, release
//   tap X Y                 a touch tap
//   speed N                 game speed: time scale N, physics step base x N
//   dump FILE               write the whole scene's state as JSON, with what the game adds to it
//   screenshot FILE         write the screen as PNG
//   layout FILE             write every interface element shown, its rectangle on the screen and
//                           what a press on each control would reach, as JSON
//   expect-log TEXT         fail unless TEXT was logged since the previous expect-log
//   quit
// Blank lines and lines starting with '#' are skipped. Every line is checked when the script is
// read: a line that cannot run as written (an unknown command, a missing or malformed argument, a
// negative wait, more than a day of waiting or frames) stops the run before it starts. A step that
// cannot run prints "FILE:LINE: command: message" and the run ends with exit code 1.
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/FieldCondition.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace engine {

class Driver {
public:
    // Reads the script; false with a message on stderr when it cannot be read or parsed.
    bool Load(const std::filesystem::path& script);
    // Called once before each frame: runs the commands that are due and feeds this frame's input.
    void BeforeFrame();
    bool finished() const { return finished_; }
    bool failed() const { return failed_; }

private:
    struct Command {
        int line;
        std::string name;
        std::vector<std::string> args;
        std::string rest;  // everything after the command word
    };
    // A multi-frame action in progress.
    struct Pending {
        enum class Kind { None, GameTime, RealTime, Frames, Steps, Until } kind = Kind::None;
        double until = 0;
        std::optional<FieldCondition> condition;  // Until: tested each frame up to the game time `until`
        long frames = 0;
        long frameBudget = 0;
        std::deque<std::function<void()>> steps;  // one per frame
    };

    // Why a line cannot run as written (arguments missing, of the wrong kind or out of range), or "".
    static std::string ArgumentProblem(const Command& c);
    bool RunCommand(const Command& c);
    void Fail(const Command& c, const std::string& message);
    std::optional<std::vector<KeyCode>> ParseKeys(const Command& c, const std::string& spec);
    std::optional<Vector2> ScreenPoint(const Command& c, std::size_t firstArg);
    void QueueClick(Vector2 point, int button);
    bool StartWaitUntil(const Command& c);
    void QueueObjectClick(const Command& c);
    void QueueObjectDrag(const Command& c);
    // Where to press the object now; fails the step when nothing there would reach it.
    std::optional<Vector2> PressPointOf(const Command& c, const std::string& path);
    // Whether the wait-until in progress is over; false with the run failed when it cannot end.
    bool WaitUntilDone();
    bool ParseNumber(const Command& c, std::size_t i, double& out);

    std::filesystem::path file_;
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    Pending pending_;
    bool finished_ = false;
    bool failed_ = false;
    std::unique_ptr<LogCapture> log_;
};

}  // namespace engine
