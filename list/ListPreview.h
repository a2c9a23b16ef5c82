#pragma once

#include "base/String.h"
#include "list/ExportColumns.h"
#include "list/ListConversion.h"

#include <optional>
#include <vector>

// The first lines of an export and its header's names, for a dialog to show
// before the conversion, with the columns found by the names' lists.
struct ListPreview {
    static constexpr std::size_t kLines = 12;

    // None, or Unreadable, Empty, Binary, TooLong, NoHeader: as the
    // conversion says.
    CListConversion::Failure problem = CListConversion::Failure::None;
    std::vector<CString> lines; // the first lines, as UTF-8 text
    std::vector<CString> names; // the header's fields, as UTF-8 text
    std::optional<ExportColumns> columns;
};

ListPreview PreviewList(const CString& path);
