#pragma once

#include "profile/IniDocument.h"
#include "profile/ProfileFile.h"

#include <optional>
#include <vector>

class CWinApp;

// Groups the application's settings accesses made while it lives. Reads come
// from one reading of the file (they do not see the batch's own writes);
// writes are kept until Commit, which makes them in one locked rewrite, in
// the order they were made, so that they reach the file together or not at
// all. Writes not committed are dropped. Batches do not nest.
class CProfileBatch {
public:
    explicit CProfileBatch(const CWinApp& app);
    CProfileBatch(const CProfileBatch&) = delete;
    CProfileBatch& operator=(const CProfileBatch&) = delete;
    ~CProfileBatch();

    // True when every write of the batch reached the file.
    bool Commit();

private:
    friend class CWinApp;

    const CWinApp& m_app;
    std::optional<CIniDocument> m_document; // read at the batch's first read
    std::vector<ProfileChange> m_changes;
};
