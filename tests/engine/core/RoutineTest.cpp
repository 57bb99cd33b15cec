/*
 * Checks the coroutines that a component runs: when each kind of wait resumes, in what order, and
 * what ends a routine early. Every test starts from one active recorder that has already had its
 * first frame, starts routines on it, moves time forward by frames or seconds and compares the
 * shared event list. Game time follows the time scale and real time does not, so the tests choose
 * the helper that matches the wait. Timed calls by name and fixed steps are covered on the same
 * host.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using fleet::testing::Events;
using fleet::testing::Recorder;

namespace {

class Routines : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Events().clear();
        host = GameObject::Create("Host")->AddComponent<Recorder>();
        host->label = "H";
        // Lets the host get its Start and its one noted Update over with, so the lists in the
        // tests hold just what they cause themselves.
        Frames(1);
        Events().clear();
    }
    Recorder* host = nullptr;
};

// Records the label once the wait is over. Both parameters are taken by value because the
// coroutine goes on after the caller's temporaries are gone.
Routine Mark(std::string label, std::function<Routine()> wait) {
    co_await wait();
    Events().push_back(label);
}

// Wraps the wait in a routine so that Mark can take game and real waits alike.
Routine WaitGame(float s) { co_await WaitForSeconds(s); }
Routine WaitReal(float s) { co_await WaitForSecondsRealtime(s); }

TEST_F(Routines, PauseStopsGameTimeWaitsAndFixedStepsWhileRealTimeWaitsGoOn) {
    host->StartRoutine(Mark("game", [] { return WaitGame(1.0f); }));
    host->StartRoutine(Mark("real", [] { return WaitReal(1.0f); }));
    int steps = host->fixedSteps;
    // Game time stands still at scale 0, so after two real seconds the real wait is over and the
    // game wait has not moved. It needs its full second after the scale is back at 1.
    Time::SetTimeScale(0);
    RunRealSeconds(2.0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"real"}));
    EXPECT_EQ(host->fixedSteps, steps);
    Time::SetTimeScale(1);
    RunRealSeconds(1.0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"real", "game"}));
}

TEST_F(Routines, FixedStepsPerRealSecondStayTheSameWhenTheSpeedAndStepGrowTogether) {
    int before = host->fixedSteps;
    RunRealSeconds(1.0);
    int atSpeed1 = host->fixedSteps - before;
    Time::SetTimeScale(8);
    // At speed 8 one real second is 8 game seconds, and steps of 0.16 make 50 of them, the same as
    // 1 / 0.02 at speed 1.
    Time::SetFixedDeltaTime(0.02f * 8);
    before = host->fixedSteps;
    RunRealSeconds(1.0);
    EXPECT_NEAR(atSpeed1, 50, 1);
    EXPECT_NEAR(host->fixedSteps - before, atSpeed1, 1);
}

TEST_F(Routines, AWaitResumesAtLeastOneFrameLaterAndTheBodyRunsAtOnceUntilItsFirstWait) {
    auto body = []() -> Routine {
        Events().push_back("before");
        // A wait of zero seconds still gives up the current frame.
        co_await WaitForSeconds(0);
        Events().push_back("after");
    };
    host->StartRoutine(body());
    EXPECT_EQ(Events(), (std::vector<std::string>{"before"}));
    Frames(1);
    EXPECT_EQ(Events().back(), "after");
}

TEST_F(Routines, AnAwaitedRoutineRunsToItsEndFirstAndRoutinesResumeInStartOrder) {
    auto inner = []() -> Routine {
        co_await NextFrame{};
        Events().push_back("inner");
    };
    // The captured inner lives in this lambda object, not in the coroutine, so both lambdas must
    // last until the frames below have run.
    auto outer = [inner]() -> Routine {
        co_await inner();
        Events().push_back("outer");
    };
    host->StartRoutine(outer());
    host->StartRoutine(Mark("second", [] { return WaitGame(0); }));
    Frames(2);
    // Outer goes on as soon as inner ends, in the same frame. If it took another frame, "second"
    // would come before it.
    EXPECT_EQ(Events(), (std::vector<std::string>{"inner", "outer", "second"}));
}

TEST_F(Routines, StoppingByHandleOrDeactivatingEndsThemAndReenablingDoesNotResume) {
    // The first is ended through its handle and the second by the deactivation; either would
    // finish within the second that follows if it still ran.
    auto a = host->StartRoutine(Mark("a", [] { return WaitGame(0.5f); }));
    host->StartRoutine(Mark("b", [] { return WaitGame(0.5f); }));
    EXPECT_TRUE(host->IsRoutineRunning(a));
    host->StopRoutine(a);
    EXPECT_FALSE(host->IsRoutineRunning(a));
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    RunGameSeconds(1.0);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "a"), 0);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "b"), 0);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedAndLogged) {
    host->gameObject().SetActive(false);
    auto h = host->StartRoutine(Mark("x", [] { return WaitGame(0); }));
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.ContainsError("Recorder: cannot start a routine on the inactive object Host"));
}

TEST_F(Routines, AnErrorInsideARoutineIsLoggedAndEndsIt) {
    // Waiting first makes the error arise while a frame runs, not inside StartRoutine.
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    };
    host->StartRoutine(failing());
    Frames(3);
    EXPECT_TRUE(log.ContainsError("Recorder: routine ended by an error: bad step"));
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnHostEndsAtItsNextWait) {
    auto selfStop = [this]() -> Routine {
        // Deactivating the host does not cut off code that is already running; the routine goes on
        // to its next wait and is dropped there.
        host->gameObject().SetActive(false);
        Events().push_back("still running");
        co_await NextFrame{};
        Events().push_back("never");
    };
    host->StartRoutine(selfStop());
    Frames(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"H.OnDisable", "still running"}));
}

TEST_F(Routines, WaitUntilChecksOncePerFrame) {
    int calls = 0;
    bool ready = false;
    auto body = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++calls;
            return ready;
        });
        Events().push_back("done");
    };
    host->StartRoutine(body());
    Frames(3);
    // Three frames give three checks, so the condition is not tested at the start.
    EXPECT_EQ(calls, 3);
    ready = true;
    Frames(1);
    EXPECT_EQ(Events().back(), "done");
}

TEST_F(Routines, TimedCallsRunOnGameTimeAndAreCancelledByDeactivation) {
    host->Invoke("Tick", 1.0f);
    EXPECT_TRUE(host->IsInvoking("Tick"));
    RunGameSeconds(0.9);
    EXPECT_TRUE(Events().empty());
    RunGameSeconds(0.2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"H.Tick"}));
    EXPECT_FALSE(host->IsInvoking("Tick"));

    // Deactivation drops the pending call for good. The count below stays at 1, from the call that
    // ran earlier.
    host->Invoke("Tick", 1.0f);
    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->IsInvoking());
    host->gameObject().SetActive(true);
    RunGameSeconds(2.0);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "H.Tick"), 1);

    // A name without a matching operation is reported when the call is arranged, not when it would
    // be due.
    host->Invoke("Missing", 0.1f);
    EXPECT_TRUE(log.ContainsError("Recorder: no operation Missing without arguments to arrange"));
}

// Waits of every kind that end in the same frame resume in start order, whatever their kind or
// when each was due.
TEST_F(Routines, WaitsOfEveryKindEndingInOneFrameResumeInStartOrder) {
    bool ready = false;
    auto condition = [&]() -> Routine {
        co_await WaitUntil([&] { return ready; });
        Events().push_back("condition");
    };
    host->StartRoutine(Mark("game 0.15", [] { return WaitGame(0.15f); }));
    host->StartRoutine(condition());
    host->StartRoutine(Mark("frame", [] { return []() -> Routine { co_await NextFrame{}; }(); }));
    host->StartRoutine(Mark("game 0.05", [] { return WaitGame(0.05f); }));
    host->StartRoutine(Mark("real 0.1", [] { return WaitReal(0.1f); }));
    ready = true;
    // One frame of 0.2 s ends every wait at once. Sorting by due time would put "game 0.05" before
    // "game 0.15", but the order of starting decides.
    Frames(1, 0.2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"game 0.15", "condition", "frame", "game 0.05", "real 0.1"}));
}

// Many routines stopped while asleep: none resumes, and those started after them still do.
TEST_F(Routines, StoppedSleepersNeverResumeAndLeaveLaterWaitsWorking) {
    std::vector<Component::RoutineHandle> sleepers;
    for (int i = 0; i < 300; ++i) sleepers.push_back(host->StartRoutine(Mark("stopped", [] { return WaitGame(1.0f); })));
    for (auto& h : sleepers) host->StopRoutine(h);
    host->StartRoutine(Mark("kept", [] { return WaitGame(0.5f); }));
    RunGameSeconds(2.0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"kept"}));
    // Stopped routines must leave no entry behind, even though their waits had not run out when
    // they were stopped.
    EXPECT_EQ(World::Get().routines().Count(), 0u);
}

TEST_F(Routines, FixedStepWaitsResumeAfterEachStepInStartOrder) {
    auto stepper = [](std::string label) -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await WaitForFixedUpdate{};
            Events().push_back(label);
        }
    };
    host->StartRoutine(stepper("a"));
    host->StartRoutine(stepper("b"));
    // A frame may contain no fixed step, so the loop counts steps instead of frames. Both routines
    // resume after the first step before either sees the second.
    int steps = host->fixedSteps;
    while (host->fixedSteps < steps + 2) Frames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"a", "b", "a", "b"}));
}

}  // namespace
