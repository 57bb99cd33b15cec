#pragma once
// Asks a path graph for routes and answers through a callback on a later Tick, the way a
// background search would. One searcher keeps at most one request open: a newer one replaces it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/PathGraph.h"

namespace engine {

// Names one request of one searcher; an empty request names none.
struct RouteRequest {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RouteRequest&) const = default;
};

struct RouteResult {
    RouteRequest request;
    bool succeeded = false;
    // start, the point nearest the start, the points passed, the point nearest the end, end.
    std::vector<Vector3> path;
};

class RouteSearcher {
public:
    using Callback = std::function<void(const RouteResult&)>;

    explicit RouteSearcher(std::shared_ptr<const PathGraph> graph);

    // Replaces any open request; its callback is then never called.
    RouteRequest Request(Vector2 start, Vector2 end, Callback onDone);
    // Drops the open request and the remembered route, so the next request searches afresh.
    void Cancel();
    // Delivers the open request's answer; a request made from inside the callback waits for the
    // next Tick.
    void Tick();

    bool IsPending() const { return pending_.has_value(); }
    RouteRequest CurrentRequest() const { return pending_ ? pending_->result.request : RouteRequest{}; }

private:
    struct Pending {
        RouteResult result;
        Callback onDone;
    };
    // The last answer, reused while the destination and the graph stay the same.
    struct Remembered {
        Vector2 end;
        std::uint64_t generation;
        RouteResult result;
    };

    RouteResult Search(Vector2 start, Vector2 end) const;
    const RouteResult* RememberedFor(Vector2 end) const;

    std::shared_ptr<const PathGraph> graph_;
    std::optional<Pending> pending_;
    std::optional<Remembered> remembered_;
    std::uint64_t lastId_ = 0;
};

}  // namespace engine
