/*
 * Answers route requests in two steps: Request finds the path at once, and Tick hands it to the
 * callback later. One answer waits at a time, so a new request replaces an undelivered one, whose
 * callback is then not called. The last searched answer, even a failed one, is kept and used again
 * for the same end while the graph's generation stays the same.
 */
#include "engine/nav/RouteSearcher.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

RouteSearcher::RouteSearcher(std::shared_ptr<const PathGraph> graph) : graph_(std::move(graph)) {}

RouteRequest RouteSearcher::Request(Vector2 start, Vector2 end, Callback onDone) {
    RouteResult result;
    if (const RouteResult* known = RememberedFor(end)) {
        result = *known;
    } else {
        result = Search(start, end);
        if (graph_) remembered_ = Remembered{end, graph_->Generation(), result};
    }
    // Set after remembering, so a reused answer still gets an id of its own.
    result.request = RouteRequest{++lastId_};
    pending_ = Pending{std::move(result), std::move(onDone)};
    return pending_->result.request;
}

// Dropping the remembered answer too makes the next request search again.
void RouteSearcher::Cancel() {
    pending_.reset();
    remembered_.reset();
}

void RouteSearcher::Tick() {
    if (!pending_) return;
    // Taken out before the call, so the answer goes out once even if the callback throws.
    Pending due = std::move(*pending_);
    // Cleared before the callback, so a Request made inside it stays pending.
    pending_.reset();
    if (due.onDone) due.onDone(due.result);
}

const RouteResult* RouteSearcher::RememberedFor(Vector2 end) const {
    if (!remembered_ || !graph_) return nullptr;
    if (remembered_->end != end || remembered_->generation != graph_->Generation()) return nullptr;
    return &remembered_->result;
}

RouteResult RouteSearcher::Search(Vector2 start, Vector2 end) const {
    RouteResult result;
    if (!graph_) {
        Log::Error("RouteSearcher: no path graph to search");
        return result;
    }
    std::optional<int> from = graph_->NearestPoint(start);
    std::optional<int> to = graph_->NearestPoint(end);
    if (!from || !to) return result;
    std::vector<int> route = graph_->ShortestRoute(*from, *to);
    if (route.empty()) return result;

    result.succeeded = true;
    // A route through points 3 and 5 becomes start, 3, 5, end: four entries.
    result.path.reserve(route.size() + 2);
    result.path.emplace_back(start);
    for (int i : route) result.path.emplace_back(graph_->Point(i));
    result.path.emplace_back(end);
    return result;
}

}  // namespace engine
