/*
 * Reads just enough of an export for a dialog: the first kLines lines as text and the header's
 * field names. It uses the same CExportReader, with default settings, and the same failure tests
 * as CListConversion (BeforeHeader and EndFailure), so the preview reports the problems the
 * conversion's reading would find.
 */
#include "list/ListPreview.h"

#include "list/ExportReader.h"
#include "system/FileReader.h"

ListPreview PreviewList(const CString& path) {
    ListPreview preview;
    CFileReader file(path);
    if (!file.IsOpen()) {
        preview.problem = CListConversion::Failure::Unreadable;
        return preview;
    }
    if (file.Size() == 0) {
        preview.problem = CListConversion::Failure::Empty;
        return preview;
    }
    CExportReader reader(file, {});
    ExportLine line;
    while ((preview.lines.size() < ListPreview::kLines || !reader.Columns()) && reader.Next(line)) {
        // Only lines before the header are checked; the first binary or otherwise failing line
        // ends the preview with that problem.
        if (!reader.Columns()) {
            preview.problem = CListConversion::BeforeHeader(line);
            if (preview.problem != CListConversion::Failure::None) {
                return preview;
            }
        }
        if (preview.lines.size() < ListPreview::kLines) {
            preview.lines.push_back(ExportText(line.bytes));
        }
        if (line.header) {
            for (std::size_t i = 0; i < line.fields.size(); ++i) {
                preview.names.push_back(ExportText(line.Field(i)));
            }
        }
    }
    preview.columns = reader.Columns();
    // A read that stopped early (Unreadable, TooLong) is reported before a missing header is.
    preview.problem = CListConversion::EndFailure(reader);
    if (preview.problem == CListConversion::Failure::None && !preview.columns) {
        preview.problem = CListConversion::Failure::NoHeader;
    }
    return preview;
}
