/*
 * Cuts a text into lines and each line into cells with two nested scans, copying each cell into
 * its own string so that the grid does not depend on the input text.
 */
#include "foundation/config/CSVReader.h"

#include <string>
#include <vector>

TwoDimGrid CSVReader::SplitCsvGrid(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t lineStart = 0;
    while (true) {
        const std::size_t lineEnd = text.find('\n', lineStart);
        std::string_view line = text.substr(lineStart, lineEnd == std::string_view::npos ? std::string_view::npos
                                                                                           : lineEnd - lineStart);
        while (!line.empty() && line.front() == '\r') line.remove_prefix(1);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        auto& cells = rows.emplace_back();
        std::size_t cellStart = 0;
        while (true) {
            const std::size_t comma = line.find(',', cellStart);
            if (comma == std::string_view::npos) {
                // The rest of the line is a cell even when empty, so "1," gives two cells.
                cells.emplace_back(line.substr(cellStart));
                break;
            }
            cells.emplace_back(line.substr(cellStart, comma - cellStart));
            cellStart = comma + 1;
        }

        // Tested after the row is stored, so an empty text still gives one row with one empty
        // cell.
        if (lineEnd == std::string_view::npos) break;
        lineStart = lineEnd + 1;
    }
    return TwoDimGrid(std::move(rows));
}
