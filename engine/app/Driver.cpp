/*
 * Plays a text script against the running game, one command after another. Load reads the script
 * into commands and refuses it whole if one line has bad arguments. BeforeFrame, called once per
 * frame, first works on the pending action and then hands further commands to RunCommand until one
 * has to wait for a frame. Commands that take time leave a deadline, a frame count, a condition or
 * a queue of input steps in the pending state, and one queued step runs per frame. Fail marks the
 * script failed and finished and asks World to quit.
 */
#include "engine/app/Driver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/app/ScreenHooks.h"
#include "engine/content/SceneManager.h"
#include "engine/content/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {
// A game-time wait on a paused game would never end; give up after this many frames.
constexpr long kPausedFrameLimit = 60 * 60;
// A drag takes 14 frames: one for the press, 12 for the moves and one for the release.
constexpr int kDragSteps = 12;
// The spaces belong to the separator, so "a->b" is still one path. The first match splits the
// line.
const std::string kDragArrow = " -> ";
// A wait-until without a timeout gives up after this much game time.
constexpr double kDefaultWaitUntilSeconds = 30.0;
// The most a script line may ask for: a day of waiting, a day of frames, a speed far beyond the
// game's own, points a long way off the screen. Beyond these a run would never end, or a number
// would not fit what it is turned into.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;
// 86400 * 60 = 5184000, which fits the long that the frames command casts it to, even where long
// has 32 bits.
constexpr double kMaxFrames = kMaxWaitSeconds * 60;
constexpr double kMaxSpeed = 100;
constexpr double kMaxScreenPoint = 1e6;

// Ten significant digits print the largest frame count as 5184000, where plain %g would give
// 5.184e+06.
std::string Shown(double bound) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", bound);
    return text;
}

// The command's arguments as numbers between low and high (whole when asked); why not, or "".
std::string NumbersProblem(const std::vector<std::string>& args, std::size_t count, double low, double high,
                           bool whole) {
    if (args.size() != count)
        return "expects " + std::to_string(count) + (count == 1 ? " number" : " numbers");
    for (const std::string& arg : args) {
        char* end = nullptr;
        const double value = std::strtod(arg.c_str(), &end);
        // A leftover character, as in "5s", leaves end short of the terminator. strtod also
        // accepts "inf" and "nan" and turns 1e999 into infinity, so isfinite has to refuse those.
        if (!end || *end != '\0' || !std::isfinite(value)) return "\"" + arg + "\" is not a number";
        // The value counts, not the spelling: 1e3 is whole and 2.5 is not.
        if (whole && value != std::floor(value)) return "\"" + arg + "\" is not a whole number";
        if (value < low || value > high)
            return "\"" + arg + "\" is outside " + Shown(low) + " to " + Shown(high);
    }
    return "";
}

// The object a press reaches stands for this one when it is the object, inside it or holds it.
bool SameLine(const GameObject& a, const GameObject& b) {
    // A label inside a button counts for the button, and so does a panel that holds it; two
    // siblings under one parent do not match.
    return &a == &b || a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

// For show, whose target is usually switched off and so out of reach of GameObject::Find as the
// other commands use it. The first object with the path is kept, though the walk goes on to the
// end; null when there is none.
GameObject* FindIncludingInactive(const std::string& path) {
    GameObject* found = nullptr;
    World::Get().ForEachObject(
        [&](GameObject& o) {
            if (!found && o.Path() == path) found = &o;
        },
        true);
    return found;
}
}  // namespace

// Reads all lines first and checks them afterwards. Once this returns true commands_ must stay
// unchanged, as queued steps hold references to its elements.
bool Driver::Load(const std::filesystem::path& script) {
    file_ = script;
    std::string error;
    auto text = Files::ReadAllText(script, &error);
    if (!text) {
        std::fprintf(stderr, "--script %s: cannot read the script: %s\n", script.string().c_str(), error.c_str());
        return false;
    }
    std::istringstream in(*text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the carriage return of a Windows line ending, which would otherwise
        // become part of a path or text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        // A # starts a comment only as the first visible character; "type #1" types "#1". Skipped
        // lines still count in number, so messages point at the real script line.
        if (start == std::string::npos || line[start] == '#') continue;
        Command c{number, {}, {}, {}};
        std::istringstream words(line.substr(start));
        words >> c.name;
        // Keeps the text after the name as written, inner and trailing spaces included. In "  type
        // hello world" the name starts at 2, restAt is 6 and restStart 8, so rest is "hello world"
        // while args holds two words.
        std::size_t restAt = line.find(c.name, start) + c.name.size();
        std::size_t restStart = line.find_first_not_of(" \t", restAt);
        c.rest = restStart == std::string::npos ? "" : line.substr(restStart);
        std::string w;
        while (words >> w) c.args.push_back(w);
        commands_.push_back(std::move(c));
    }
    // A bad line stops the run before any of it has run.
    for (const Command& c : commands_) {
        std::string problem = ArgumentProblem(c);
        if (problem.empty()) continue;
        std::fprintf(stderr, "%s:%d: %s: %s\n", file_.string().c_str(), c.line, c.name.c_str(), problem.c_str());
        return false;
    }
    // Made only for a script that passed the check, and before RunApp loads the first scene.
    // expect-log searches it.
    log_ = std::make_unique<LogCapture>();
    return true;
}

// Returns why the command cannot run, or "". It can judge only what is known before the run: scene
// and key names are looked up, but whether an object exists is left to RunCommand. A command added
// there needs a line here too, or Load refuses it as unknown.
std::string Driver::ArgumentProblem(const Command& c) {
    const std::string& n = c.name;
    if (n == "wait" || n == "wait-real") return NumbersProblem(c.args, 1, 0, kMaxWaitSeconds, false);
    if (n == "frames") return NumbersProblem(c.args, 1, 0, kMaxFrames, true);
    if (n == "speed") return NumbersProblem(c.args, 1, 0, kMaxSpeed, false);
    if (n == "click-at" || n == "right-click-at" || n == "tap")
        return NumbersProblem(c.args, 2, -kMaxScreenPoint, kMaxScreenPoint, false);
    if (n == "drag") return NumbersProblem(c.args, 4, -kMaxScreenPoint, kMaxScreenPoint, false);
    if (n == "key" || n == "key-down" || n == "key-up") {
        if (c.args.size() != 1) return "expects one key";
        std::size_t pos = 0;
        // Looks up each name between plus signs, "a+b" as a and then b; the name without a plus
        // after it is the last.
        while (true) {
            std::size_t plus = c.args[0].find('+', pos);
            std::string name = c.args[0].substr(pos, plus == std::string::npos ? std::string::npos : plus - pos);
            if (!Input::KeyFromName(name)) return "unknown key \"" + name + "\"";
            if (plus == std::string::npos) return "";
            pos = plus + 1;
        }
    }
    if (n == "wait-until") {
        std::optional<double> timeout;
        std::string error;
        // The parsed condition is thrown away here, as only the error and the timeout matter;
        // StartWaitUntil parses it again when its turn comes.
        if (!FieldCondition::Parse(c.rest, timeout, error)) return error;
        if (timeout && *timeout > kMaxWaitSeconds) return "the timeout is longer than " + Shown(kMaxWaitSeconds) + " s";
        return "";
    }
    if (n == "scene") {
        if (c.rest.empty()) return "missing scene name";
        return SceneRegistry::Exists(c.rest) ? "" : "no scene named \"" + c.rest + "\"";
    }
    if (n == "click" || n == "click-object" || n == "show") return c.rest.empty() ? "missing object path" : "";
    if (n == "drag-object") {
        const std::size_t arrow = c.rest.find(kDragArrow);
        if (arrow == std::string::npos) return "expects FROM -> TO";
        // For "A -> " the arrow is at 1 and 1 + 4 reaches the length of 5, so there is no TO.
        if (arrow == 0 || arrow + kDragArrow.size() >= c.rest.size()) return "missing object path";
        return "";
    }
    if (n == "dump" || n == "screenshot" || n == "layout") return c.rest.empty() ? "missing file name" : "";
    if (n == "type" || n == "expect-log") return c.rest.empty() ? "missing text" : "";
    if (n == "quit") return "";
    return "unknown command";
}

// Setting finished_ stops BeforeFrame, so steps still queued never run, and failed_ becomes the
// exit code 1 in RunApp. Callers must return right after it, since it does not leave their
// function.
void Driver::Fail(const Command& c, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s: %s\n", file_.string().c_str(), c.line, c.name.c_str(), message.c_str());
    failed_ = true;
    finished_ = true;
    World::Get().Quit();
}

// Reports its own failure, so a caller just returns. It does not test the range; ArgumentProblem
// has done that before the run.
bool Driver::ParseNumber(const Command& c, std::size_t i, double& out) {
    if (i >= c.args.size()) {
        Fail(c, "missing number");
        return false;
    }
    char* end = nullptr;
    out = std::strtod(c.args[i].c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(out)) {
        Fail(c, "\"" + c.args[i] + "\" is not a number");
        return false;
    }
    return true;
}

// Splits like the check in ArgumentProblem and keeps the written order, which is the order the
// keys are pressed in.
std::optional<std::vector<KeyCode>> Driver::ParseKeys(const Command& c, const std::string& spec) {
    std::vector<KeyCode> keys;
    std::size_t pos = 0;
    while (pos <= spec.size()) {
        std::size_t plus = spec.find('+', pos);
        std::string name = spec.substr(pos, plus == std::string::npos ? std::string::npos : plus - pos);
        auto key = Input::KeyFromName(name);
        if (!key) {
            Fail(c, "unknown key \"" + name + "\"");
            return std::nullopt;
        }
        keys.push_back(*key);
        if (plus == std::string::npos) break;
        pos = plus + 1;
    }
    return keys;
}

// Takes the two arguments from first on, so drag reads its ends at 0 and 2. Input counts y from
// the bottom: on a screen 1080 high, "click-at 200 100" becomes (200, 980). The height is the one
// at the time the command runs.
std::optional<Vector2> Driver::ScreenPoint(const Command& c, std::size_t first) {
    double x, y;
    // The || stops at the first bad number, so a single failure is reported.
    if (!ParseNumber(c, first, x) || !ParseNumber(c, first + 1, y)) return std::nullopt;
    // Scripts use screenshot coordinates: origin top-left.
    return Vector2{static_cast<float>(x), static_cast<float>(Screen::height() - y)};
}

// Press and release are separate steps and so fall on separate frames, which lets a frame run with
// the button down. The pointer is moved first in each, so the button changes at the point even if
// something else moved it in between.
void Driver::QueueClick(Vector2 point, int button) {
    pending_.kind = Pending::Kind::Steps;
    pending_.steps.push_back([point, button] {
        Input::FeedMouseMove(point);
        Input::FeedMouseButton(button, true);
    });
    pending_.steps.push_back([point, button] {
        Input::FeedMouseMove(point);
        Input::FeedMouseButton(button, false);
    });
}

bool Driver::StartWaitUntil(const Command& c) {
    std::optional<double> timeout;
    std::string error;
    auto condition = FieldCondition::Parse(c.rest, timeout, error);
    // The comma runs Fail, which returns nothing, and then gives the value to return; the same
    // form is used throughout.
    if (!condition) return Fail(c, error), false;
    pending_.kind = Pending::Kind::Until;
    pending_.condition = std::move(condition);
    // The deadline is in game time, so a higher speed brings it sooner in real time.
    pending_.until = Time::timeAsDouble() + timeout.value_or(kDefaultWaitUntilSeconds);
    pending_.frameBudget = 0;
    return true;
}

// False means either not yet or failed; BeforeFrame returns in both cases, and finished_ tells
// them apart on its next call. The condition is tested before the deadline, so one that comes true
// on the last frame still passes.
bool Driver::WaitUntilDone() {
    // BeforeFrame moved next_ on when it started the command, so the one waiting is the one before
    // it.
    const Command& c = commands_[next_ - 1];
    std::string seen;
    switch (pending_.condition->Check(seen)) {
        case FieldCondition::State::Holds: return true;
        case FieldCondition::State::Broken: Fail(c, seen); return false;
        case FieldCondition::State::NotYet: break;
    }
    // The count rises only on frames with time scale 0, when the deadline cannot come closer. The
    // wait fails on paused frame 3601.
    const bool paused = Time::timeScale() == 0.0f && ++pending_.frameBudget > kPausedFrameLimit;
    if (paused || Time::timeAsDouble() + 1e-9 >= pending_.until) {
        std::string why = paused ? "the game is paused (time scale 0)" : "timed out";
        Fail(c, why + " waiting for " + pending_.condition->Text() + ": " + seen);
    }
    return false;
}

// Gives the point where a press really lands on the object, or fails with the first reason found:
// missing, not pressable, off the screen, nothing there, covered, or not taking input.
std::optional<Vector2> Driver::PressPointOf(const Command& c, const std::string& path) {
    GameObject* o = GameObject::Find(path);
    if (!o) return Fail(c, "no active object at \"" + path + "\""), std::nullopt;
    auto press = ScreenHooks::PressPoint(*o);
    if (!press) return Fail(c, "\"" + path + "\" has neither an interface element nor a collider"), std::nullopt;
    Vector2 p = press->point;
    // The far edges are outside: on a width of 1920, x = 1919.5 is on the screen and 1920 is not.
    if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(Screen::width()) || p.y >= static_cast<float>(Screen::height()))
        return Fail(c, "\"" + path + "\" is off the screen"), std::nullopt;
    if (!press->reached) return Fail(c, "nothing takes a press at \"" + path + "\""), std::nullopt;
    if (!SameLine(*press->reached, *o))
        return Fail(c, "\"" + path + "\" is covered by \"" + press->reached->Path() + "\""), std::nullopt;
    if (!press->takesInput) return Fail(c, "\"" + path + "\" does not take input now"), std::nullopt;
    return p;
}

// The press is placed on the frame it happens, and the release where the press was.
void Driver::QueueObjectClick(const Command& c) {
    // Shared because press and release are separate closures, and the release needs the point that
    // the press finds later.
    auto point = std::make_shared<Vector2>();
    pending_.kind = Pending::Kind::Steps;
    // c refers to an element of commands_, which outlives the step. If the press fails, the run is
    // finished and the release below is not reached.
    pending_.steps.push_back([this, &c, point] {
        auto p = PressPointOf(c, c.rest);
        if (!p) return;
        *point = *p;
        Input::FeedMouseMove(*p);
        Input::FeedMouseButton(0, true);
    });
    pending_.steps.push_back([point] {
        Input::FeedMouseMove(*point);
        Input::FeedMouseButton(0, false);
    });
}

// Pressed where FROM is on the screen now (it must take the press), moved in steps to where TO is
// and released there; TO is placed, not pressed, as what lies over it is for the game to decide.
void Driver::QueueObjectDrag(const Command& c) {
    const std::size_t arrow = c.rest.find(kDragArrow);
    const std::string from = c.rest.substr(0, arrow);
    const std::string to = c.rest.substr(arrow + kDragArrow.size());
    auto ends = std::make_shared<std::pair<Vector2, Vector2>>();
    // Turns true once the button is down; the moves and the release do nothing without it.
    auto ok = std::make_shared<bool>(false);
    pending_.kind = Pending::Kind::Steps;
    pending_.steps.push_back([this, &c, from, to, ends, ok] {
        auto a = PressPointOf(c, from);
        if (!a) return;
        GameObject* target = GameObject::Find(to);
        // Both ends are settled before any input is fed, so a missing TO does not leave the button
        // held.
        if (!target) return Fail(c, "no active object at \"" + to + "\"");
        auto b = ScreenHooks::Locate(*target);
        if (!b) return Fail(c, "cannot place \"" + to + "\" on the screen");
        *ends = {*a, *b};
        *ok = true;
        Input::FeedMouseMove(*a);
        Input::FeedMouseButton(0, true);
    });
    // Step i goes to i/12 of the way: with the ends 120 apart each move covers 10, and the twelfth
    // lands on TO.
    for (int i = 1; i <= kDragSteps; ++i)
        pending_.steps.push_back([ends, ok, i] {
            if (*ok) Input::FeedMouseMove(Vector2::Lerp(ends->first, ends->second, static_cast<float>(i) / kDragSteps));
        });
    pending_.steps.push_back([ends, ok] {
        if (!*ok) return;
        Input::FeedMouseMove(ends->second);
        Input::FeedMouseButton(0, false);
    });
}

// False means Fail has been called. True means the command is done, or has set pending_ for
// BeforeFrame to work off; those done at once let the next command run in the same frame.
bool Driver::RunCommand(const Command& c) {
    const std::string& n = c.name;
    if (n == "scene") {
        if (c.rest.empty()) return Fail(c, "missing scene name"), false;
        if (!SceneRegistry::Exists(c.rest)) return Fail(c, "no scene named \"" + c.rest + "\""), false;
        if (!SceneManager::LoadSceneNow(c.rest)) return Fail(c, "the scene could not be loaded"), false;
        return true;
    }
    if (n == "wait" || n == "wait-real") {
        double s;
        if (!ParseNumber(c, 0, s)) return false;
        pending_.kind = n == "wait" ? Pending::Kind::GameTime : Pending::Kind::RealTime;
        // The deadline uses the clock that BeforeFrame compares for the same kind. At speed 2,
        // "wait 10" passes in 5 seconds of unscaled time, while "wait-real 10" takes all 10.
        pending_.until = (n == "wait" ? Time::timeAsDouble() : Time::unscaledTimeAsDouble()) + s;
        pending_.frameBudget = 0;
        return true;
    }
    if (n == "frames") {
        double f;
        if (!ParseNumber(c, 0, f)) return false;
        pending_.kind = Pending::Kind::Frames;
        pending_.frames = static_cast<long>(f);
        return true;
    }
    if (n == "key" || n == "key-down" || n == "key-up") {
        if (c.args.size() != 1) return Fail(c, "expects one key"), false;
        auto keys = ParseKeys(c, c.args[0]);
        if (!keys) return false;
        // Fed at once with nothing pending, so the key stays down until a key-up line. A wait or
        // frames line between the two is what makes it last over frames.
        if (n == "key-down") {
            for (KeyCode k : *keys) Input::FeedKey(k, true);
        } else if (n == "key-up") {
            for (KeyCode k : *keys) Input::FeedKey(k, false);
        } else {
            std::vector<KeyCode> held = *keys;
            pending_.kind = Pending::Kind::Steps;
            pending_.steps.push_back([held] {
                for (KeyCode k : held) Input::FeedKey(k, true);
            });
            pending_.steps.push_back([held] {
                // Released in reverse, so for "a+b" the first key is held around the second.
                for (auto it = held.rbegin(); it != held.rend(); ++it) Input::FeedKey(*it, false);
            });
        }
        return true;
    }
    if (n == "type") {
        if (c.rest.empty()) return Fail(c, "missing text"), false;
        std::string text = c.rest;
        pending_.kind = Pending::Kind::Steps;
        pending_.steps.push_back([text] { Input::FeedText(text); });
        return true;
    }
    if (n == "click") {
        if (c.rest.empty()) return Fail(c, "missing object path"), false;
        GameObject* o = GameObject::Find(c.rest);
        if (!o) return Fail(c, "no active object at \"" + c.rest + "\""), false;
        // Places the object without asking what takes the press there, unlike click-object;
        // whatever lies on top may get it.
        auto p = ScreenHooks::Locate(*o);
        if (!p) return Fail(c, "cannot place \"" + c.rest + "\" on the screen"), false;
        QueueClick(*p, 0);
        return true;
    }
    if (n == "click-object") {
        if (c.rest.empty()) return Fail(c, "missing object path"), false;
        QueueObjectClick(c);
        return true;
    }
    if (n == "drag-object") {
        QueueObjectDrag(c);
        return true;
    }
    if (n == "wait-until") return StartWaitUntil(c);
    if (n == "show") {
        if (c.rest.empty()) return Fail(c, "missing object path"), false;
        GameObject* o = FindIncludingInactive(c.rest);
        if (!o) return Fail(c, "no object at \"" + c.rest + "\""), false;
        o->SetActive(true);
        return true;
    }
    if (n == "click-at" || n == "right-click-at") {
        auto p = ScreenPoint(c, 0);
        if (!p) return false;
        QueueClick(*p, n == "click-at" ? 0 : 1);
        return true;
    }
    if (n == "drag") {
        auto a = ScreenPoint(c, 0);
        // The second point is read only if the first was good, which keeps it to one failure
        // message.
        auto b = a ? ScreenPoint(c, 2) : std::nullopt;
        if (!a || !b) return false;
        Vector2 from = *a, to = *b;
        pending_.kind = Pending::Kind::Steps;
        pending_.steps.push_back([from] {
            Input::FeedMouseMove(from);
            Input::FeedMouseButton(0, true);
        });
        for (int i = 1; i <= kDragSteps; ++i) {
            Vector2 p = Vector2::Lerp(from, to, static_cast<float>(i) / kDragSteps);
            pending_.steps.push_back([p] { Input::FeedMouseMove(p); });
        }
        pending_.steps.push_back([to] {
            Input::FeedMouseMove(to);
            Input::FeedMouseButton(0, false);
        });
        return true;
    }
    if (n == "tap") {
        auto p = ScreenPoint(c, 0);
        if (!p) return false;
        Vector2 at = *p;
        pending_.kind = Pending::Kind::Steps;
        // One finger, number 0, down on one frame and up on the next.
        pending_.steps.push_back([at] { Input::FeedTouch(0, TouchPhase::Began, at); });
        pending_.steps.push_back([at] { Input::FeedTouch(0, TouchPhase::Ended, at); });
        return true;
    }
    if (n == "speed") {
        double s;
        if (!ParseNumber(c, 0, s)) return false;
        if (s < 0) return Fail(c, "the speed cannot be negative"), false;
        Time::SetTimeScale(static_cast<float>(s));
        // The fixed step grows with the speed, so a faster game does not need more fixed steps per
        // real second: at speed 4 each covers four times the base. Speed 0 keeps the old step, as
        // a step of zero would not move time on.
        if (s > 0) Time::SetFixedDeltaTime(static_cast<float>(Time::kBaseFixedDeltaTime * s));
        return true;
    }
    if (n == "dump") {
        if (c.rest.empty()) return Fail(c, "missing file name"), false;
        std::string error;
        // Written before the coming frame runs, so it shows the world as the last frame and any
        // commands since then left it.
        if (!Files::WriteAllTextAtomic(c.rest, StateDump::WorldText(), &error))
            return Fail(c, "cannot write " + c.rest + ": " + error), false;
        return true;
    }
    if (n == "screenshot") {
        if (c.rest.empty()) return Fail(c, "missing file name"), false;
        if (!ScreenHooks::CanScreenshot()) return Fail(c, "this build cannot draw"), false;
        if (!ScreenHooks::Screenshot(c.rest)) return Fail(c, "cannot write " + c.rest), false;
        return true;
    }
    if (n == "layout") {
        if (c.rest.empty()) return Fail(c, "missing file name"), false;
        auto report = ScreenHooks::LayoutReport();
        if (!report) return Fail(c, "this build has no interface"), false;
        std::string error;
        if (!Files::WriteAllTextAtomic(c.rest, *report, &error))
            return Fail(c, "cannot write " + c.rest + ": " + error), false;
        return true;
    }
    if (n == "expect-log") {
        if (c.rest.empty()) return Fail(c, "missing text"), false;
        if (!log_->Contains(c.rest)) return Fail(c, "no log line contained \"" + c.rest + "\""), false;
        // Drops all captured lines, not just the match, so the next expect-log sees only what is
        // logged after this one.
        log_->Clear();
        return true;
    }
    if (n == "quit") {
        // Finished without failed_, so RunApp returns 0.
        finished_ = true;
        World::Get().Quit();
        return true;
    }
    // Load has refused unknown names, so this is reached only by a name that ArgumentProblem
    // accepts and no branch above handles.
    Fail(c, "unknown command");
    return false;
}

// A case that breaks falls through to the next command in the same frame; one that returns lets
// the frame run and is looked at again before the next.
void Driver::BeforeFrame() {
    while (!finished_) {
        // Finish the action in progress first.
        switch (pending_.kind) {
            case Pending::Kind::GameTime: {
                // The small margin covers rounding in summed frame times; without it a wait could
                // end a frame late.
                if (Time::timeAsDouble() + 1e-9 >= pending_.until) {
                    pending_.kind = Pending::Kind::None;
                    break;
                }
                if (Time::timeScale() == 0.0f && ++pending_.frameBudget > kPausedFrameLimit) {
                    Fail(commands_[next_ - 1], "the game is paused (time scale 0), game time does not pass");
                    return;
                }
                return;
            }
            case Pending::Kind::RealTime:
                if (Time::unscaledTimeAsDouble() + 1e-9 >= pending_.until) {
                    pending_.kind = Pending::Kind::None;
                    break;
                }
                return;
            case Pending::Kind::Until:
                if (!WaitUntilDone()) return;
                pending_.kind = Pending::Kind::None;
                pending_.condition.reset();
                break;
            case Pending::Kind::Frames:
                // "frames 3" returns while the count is 3, 2 and 1, so three frames run before the
                // next command; "frames 0" goes straight on.
                if (pending_.frames-- > 0) return;
                pending_.kind = Pending::Kind::None;
                break;
            case Pending::Kind::Steps:
                if (!pending_.steps.empty()) {
                    // Taken off the queue before it runs. The return after it is what spreads the
                    // steps over frames; when the queue is empty the next command starts.
                    auto step = std::move(pending_.steps.front());
                    pending_.steps.pop_front();
                    step();
                    return;
                }
                pending_.kind = Pending::Kind::None;
                break;
            case Pending::Kind::None:
                break;
        }
        // Reached only with nothing pending, so the last command's steps or wait are over before
        // the run ends.
        if (next_ >= commands_.size()) {
            // The script ran out without quitting: stop the run anyway.
            finished_ = true;
            World::Get().Quit();
            return;
        }
        const Command& c = commands_[next_++];
        if (!RunCommand(c)) return;
    }
}

}  // namespace engine
