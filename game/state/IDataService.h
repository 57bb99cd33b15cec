#pragma once
// Writes records as JSON text to files under the persistent data folder and reads them back. Every
// path is relative to that folder. The encrypted flag is accepted and has no effect.
#include <stdexcept>
#include <string>

#include "game/state/AllSaves.h"
#include "game/state/SectorsVisited.h"

namespace fleet {

// LoadData of a file that is not there.
class FileNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// LoadData of a file that exists but cannot be read (a parse or shape error is a SaveFormatError).
class DataLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IDataService {
public:
    virtual ~IDataService() = default;

    // Replaces the file at RelativePath by the record's text; false (logged) when that failed, in
    // which case the previous file is left as it was.
    virtual bool SaveData(const std::string& RelativePath, const AllSaves& Data, bool Encrypted) = 0;
    virtual bool SaveData(const std::string& RelativePath, const SectorsVisited& Data, bool Encrypted) = 0;

    // The record read from RelativePath. Throws FileNotFoundError, DataLoadError or SaveFormatError,
    // each logged first.
    template <class T>
    T LoadData(const std::string& RelativePath, bool Encrypted) {
        T record;
        Load(RelativePath, Encrypted, record);
        return record;
    }

protected:
    virtual void Load(const std::string& RelativePath, bool Encrypted, AllSaves& out) = 0;
    virtual void Load(const std::string& RelativePath, bool Encrypted, SectorsVisited& out) = 0;
};

}  // namespace fleet
