#pragma once
// The data service: plain compact JSON files, each written by one atomic replace.
#include <filesystem>

#include "game/state/IDataService.h"

namespace fleet {

class JsonDataService : public IDataService {
public:
    bool SaveData(const std::string& RelativePath, const AllSaves& Data, bool Encrypted) override;
    bool SaveData(const std::string& RelativePath, const SectorsVisited& Data, bool Encrypted) override;

    // The persistent data folder joined with a relative path.
    static std::filesystem::path FullPath(const std::string& RelativePath);
    // The whole text of a save file; throws DataLoadError when it cannot be read or is larger than
    // any save could be.
    static std::string ReadSaveText(const std::filesystem::path& full);

protected:
    void Load(const std::string& RelativePath, bool Encrypted, AllSaves& out) override;
    void Load(const std::string& RelativePath, bool Encrypted, SectorsVisited& out) override;
};

}  // namespace fleet
