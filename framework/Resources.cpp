/*
 * Holds the installed resource table and answers lookups through its function pointers. Until a
 * table is installed, every lookup finds nothing.
 */
#include "framework/Resources.h"

namespace {

// Only the table's address is kept, so the installed table must outlive every lookup; a later
// install replaces it.
const ResourceTable* g_resources = nullptr;

} // namespace

void InstallResources(const ResourceTable& table) {
    g_resources = &table;
}

const DialogTemplate* FindDialogTemplate(unsigned id) {
    return g_resources != nullptr ? g_resources->dialogTemplate(id) : nullptr;
}

const char* FindStringResource(unsigned id) {
    return g_resources != nullptr ? g_resources->string(id) : nullptr;
}

std::span<const IconPicture> FindIconPictures(unsigned id) {
    return g_resources != nullptr ? g_resources->iconPictures(id) : std::span<const IconPicture>();
}
