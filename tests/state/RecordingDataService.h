/*
 * Stands in for the save store's data service: writes land in a vector owned by the test and loads
 * fail as if no file existed. The nested guard swaps the service in and later puts the earlier one
 * back, so the vector must outlive the guard.
 */
#pragma once
// A data service that keeps every record written, with the real time of the write, and installs
// itself as the store's service while it lives.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "game/state/Saves.h"

namespace fleet::testing {

class RecordingDataService : public IDataService {
public:
    struct Write {
        double realTime;
        std::string path;
        // A full copy, so changes made to the live record after the write do not reach it.
        AllSaves record;
    };

    class Installed {
    public:
        explicit Installed(std::vector<Write>& writes)
            : previous_(std::exchange(Saves::DataService, std::make_unique<RecordingDataService>(writes))) {}
        ~Installed() { Saves::DataService = std::move(previous_); }
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;

    private:
        std::unique_ptr<IDataService> previous_;
    };

    explicit RecordingDataService(std::vector<Write>& writes) : writes_(writes) {}
    bool SaveData(const std::string& path, const AllSaves& record, bool) override {
        writes_.push_back({engine::Time::unscaledTimeAsDouble(), path, record});
        return true;
    }
    // Play-time records are accepted but not kept, so they never add to the write count.
    bool SaveData(const std::string&, const SectorsVisited&, bool) override { return true; }

protected:
    void Load(const std::string& path, bool, AllSaves&) override { throw FileNotFoundError(path); }
    void Load(const std::string& path, bool, SectorsVisited&) override { throw FileNotFoundError(path); }

private:
    std::vector<Write>& writes_;
};

}  // namespace fleet::testing
