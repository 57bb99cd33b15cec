/*
 * Checks the searcher that turns a start and an end into a path over a shared graph. Request only
 * notes the wish; the answer reaches the callback during the next Tick, once. A newer request or
 * Cancel drops the one that is waiting. The tests collect answers in vectors, so they can tell
 * when an answer came, how many there were and which request each belongs to.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/nav/RouteSearcher.h"

using engine::PathGraph;
using engine::RouteResult;
using engine::RouteSearcher;
using engine::Vector2;
using engine::Vector3;

namespace {

// A chain 0-1-2 and a lone point 3 far away.
class RouteSearcherTest : public ::testing::Test {
protected:
    // The rebuild changes the graph in place, so the searcher, which was given the same shared
    // pointer, works on the new points.
    void SetUp() override { graph->Rebuild(points, 5.4f); }

    // Records every answer it is given.
    RouteSearcher::Callback Record(std::vector<RouteResult>& into) {
        // The callback keeps a reference, so the vector must outlive any request still waiting for
        // its answer.
        return [&into](const RouteResult& r) { into.push_back(r); };
    }

    std::vector<Vector2> points{{0, 0}, {5, 0}, {10, 0}, {50, 0}};
    std::shared_ptr<PathGraph> graph = std::make_shared<PathGraph>();
    // Declared after graph because members are initialised in order and the searcher is built from
    // that pointer.
    RouteSearcher searcher{graph};
    std::vector<RouteResult> answers;
};

}  // namespace

TEST_F(RouteSearcherTest, RouteRunsFromStartThroughPointsToEnd) {
    searcher.Request({0.2f, 0.1f}, {10.5f, -0.3f}, Record(answers));
    ASSERT_TRUE(answers.empty()) << "answered inside the request";
    searcher.Tick();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].succeeded);
    // The exact start and end are kept and the points nearest to them, 0 and 2, come in between,
    // all at z = 0.
    const std::vector<Vector3> expected{{0.2f, 0.1f, 0}, {0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10.5f, -0.3f, 0}};
    EXPECT_EQ(answers[0].path, expected);
    searcher.Tick();
    EXPECT_EQ(answers.size(), 1u) << "answered twice";
}

TEST_F(RouteSearcherTest, UnreachableOrEmptyGraphFailsWithEmptyPath) {
    // (50, 0) is the lone point 3, which has no link to the chain.
    searcher.Request({0, 0}, {50, 0}, Record(answers));
    searcher.Tick();
    // Now there are no points at all, so the second request fails for want of a nearest point.
    graph->Rebuild({}, 5.4f);
    searcher.Request({0, 0}, {50, 0}, Record(answers));
    searcher.Tick();
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& answer : answers) {
        EXPECT_FALSE(answer.succeeded);
        EXPECT_TRUE(answer.path.empty());
    }
}

TEST_F(RouteSearcherTest, NewerRequestOrCancelSilencesTheOlder) {
    std::vector<RouteResult> older;
    searcher.Request({0, 0}, {5, 0}, Record(older));
    auto newer = searcher.Request({0, 0}, {10, 0}, Record(answers));
    EXPECT_EQ(searcher.CurrentRequest(), newer);
    searcher.Tick();
    EXPECT_TRUE(older.empty());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].request, newer);

    // A request is waiting again when Cancel comes, so the tick below has nothing to answer.
    searcher.Request({0, 0}, {5, 0}, Record(older));
    searcher.Cancel();
    EXPECT_FALSE(searcher.IsPending());
    searcher.Tick();
    EXPECT_TRUE(older.empty());
}

TEST_F(RouteSearcherTest, RequestFromInsideTheCallbackWaitsForTheNextTick) {
    searcher.Request({0, 0}, {5, 0}, [&](const RouteResult& r) {
        answers.push_back(r);
        // Made while the first tick is still handing out its answer. If it were served in that
        // same tick, two answers would be counted after it.
        searcher.Request({0, 0}, {10, 0}, Record(answers));
    });
    searcher.Tick();
    EXPECT_EQ(answers.size(), 1u);
    searcher.Tick();
    EXPECT_EQ(answers.size(), 2u);
}

// The route of a repeated destination starts where the first search started, until the
// destination moves or the graph is rebuilt.
TEST_F(RouteSearcherTest, SearchesAgainOnlyForANewDestinationOrGraph) {
    // Each call uses a different start, so the first point of the path shows whether it was
    // searched afresh or reused. An empty answer or path makes at() throw, which fails the test.
    auto startOfAnswer = [&](Vector2 start, Vector2 end) {
        answers.clear();
        searcher.Request(start, end, Record(answers));
        EXPECT_TRUE(answers.empty());
        searcher.Tick();
        return answers.at(0).path.at(0);
    };
    EXPECT_EQ(startOfAnswer({0, 0}, {10, 0}), Vector3(0, 0, 0));
    EXPECT_EQ(startOfAnswer({1, 0}, {10, 0}), Vector3(0, 0, 0)) << "same destination";
    EXPECT_EQ(startOfAnswer({2, 0}, {9, 0}), Vector3(2, 0, 0)) << "new destination";
    // The points are the same as before; the rebuild alone must be enough to discard the kept
    // route.
    graph->Rebuild(points, 5.4f);
    EXPECT_EQ(startOfAnswer({3, 0}, {9, 0}), Vector3(3, 0, 0)) << "rebuilt graph";
    searcher.Cancel();
    EXPECT_EQ(startOfAnswer({4, 0}, {9, 0}), Vector3(4, 0, 0)) << "after a cancel";
}
