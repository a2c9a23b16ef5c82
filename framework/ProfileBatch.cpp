/*
 * Registers the batch as the application's one running batch for its lifetime. Commit hands the
 * gathered writes to the application in a single write.
 */
#include "framework/ProfileBatch.h"

#include "framework/WinApp.h"

#include <cstdio>
#include <cstdlib>

CProfileBatch::CProfileBatch(const CWinApp& app) : m_app(app) {
    // A second batch while one lives aborts the process.
    if (m_app.m_pProfileBatch != nullptr) {
        std::fputs("CProfileBatch: settings batches do not nest\n", stderr);
        std::abort();
    }
    m_app.m_pProfileBatch = this;
}

CProfileBatch::~CProfileBatch() {
    m_app.m_pProfileBatch = nullptr;
}

bool CProfileBatch::Commit() {
    std::vector<ProfileChange> changes;
    // Swapping empties the batch first, so a later Commit has nothing to write and reports true.
    changes.swap(m_changes);
    return m_app.WriteProfileChanges(changes);
}
